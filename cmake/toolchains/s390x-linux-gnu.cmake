# Cross-builds the toolkit-free core for s390x Linux with Debian's cross compiler;
# the tests run under qemu-user.
set(PLOREX_CROSS_TRIPLE s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux-gnu.cmake)
