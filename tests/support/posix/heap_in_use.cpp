#include "tests/support/heap_in_use.h"

#include <malloc.h>

namespace test_support {

// Large blocks of their own mappings included.
std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace test_support
