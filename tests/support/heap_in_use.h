// The bytes the C library's allocator has handed out and not taken back,
// for tests that check memory is given back: one implementation for each
// system's allocator (posix/, windows/).
#pragma once

#include <cstddef>

namespace test_support {

std::size_t HeapInUse();

}  // namespace test_support
