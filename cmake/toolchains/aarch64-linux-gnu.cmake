# Cross-builds the toolkit-free core for aarch64 Linux with Debian's cross compiler;
# the tests run under qemu-user.
set(PLOREX_CROSS_TRIPLE aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
