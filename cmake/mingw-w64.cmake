# Cross-builds the standard-library layers for 64-bit Windows with Debian's
# MinGW-w64 (the posix thread model, which std::thread needs), linked
# statically so that the tests run under wine without any DLL beside them:
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DZUP_CORE_ONLY=ON
# scripts/check-windows does that and runs the tests.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZUP_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZUP_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZUP_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZUP_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZUP_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest runs the programs through wine where it is installed.
find_program(ZUP_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(ZUP_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZUP_WINE})
endif()
