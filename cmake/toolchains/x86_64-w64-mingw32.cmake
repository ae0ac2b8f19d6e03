# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compiler (its POSIX
# threads flavour, which the C++ library's std::thread and std::mutex need);
# what it builds runs under Wine. The toolkit for Windows comes from
# scripts/build-qt-windows, whose prefix PLOREX_QT_WINDOWS names.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PLOREX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PLOREX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PLOREX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PLOREX_MINGW_TRIPLE}-windres)
# Tests run under Wine, with the runtime and toolkit DLLs found (scripts/wine-run).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../scripts/wine-run)

set(CMAKE_FIND_ROOT_PATH /usr/${PLOREX_MINGW_TRIPLE} ${PLOREX_QT_WINDOWS})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PLOREX_QT_WINDOWS)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The toolkit for Windows, with the host's own Qt tools (moc, rcc, uic,
# lrelease), which are of the same version.
if(PLOREX_QT_WINDOWS)
    list(APPEND CMAKE_PREFIX_PATH ${PLOREX_QT_WINDOWS})
    set(QT_HOST_PATH /usr)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake)
endif()
