#include "tests/support/heap_in_use.h"

#include <malloc.h>
#include <windows.h>

namespace test_support {

// The busy blocks of the C library's heap, large ones included.
std::size_t HeapInUse() {
    const HANDLE heap = reinterpret_cast<HANDLE>(_get_heap_handle());
    std::size_t inUse = 0;
    PROCESS_HEAP_ENTRY entry = {};
    HeapLock(heap);
    while (HeapWalk(heap, &entry)) {
        if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) {
            inUse += entry.cbData;
        }
    }
    HeapUnlock(heap);
    return inUse;
}

}  // namespace test_support
