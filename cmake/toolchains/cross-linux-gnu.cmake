# The part every cross toolchain shares: Debian's cross compiler for
# PLOREX_CROSS_TRIPLE, its libraries under /usr/<triple>, and qemu-user to run
# what it builds. Programs are linked statically, so that qemu needs no
# library path of the target.
string(REGEX REPLACE "-.*" "" PLOREX_CROSS_ARCH "${PLOREX_CROSS_TRIPLE}")

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${PLOREX_CROSS_ARCH})
set(CMAKE_C_COMPILER ${PLOREX_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${PLOREX_CROSS_TRIPLE}-g++)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${PLOREX_CROSS_ARCH})

set(CMAKE_FIND_ROOT_PATH /usr/${PLOREX_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
