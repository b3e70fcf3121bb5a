# Cross build for 64-bit Windows with Debian's mingw-w64 packages:
#   cmake -S . -B build/windows --toolchain cmake/toolchains/mingw-w64-x86_64.cmake
# (or the "windows" preset). What the compiler brings along (libgcc,
# libstdc++, winpthreads) is linked statically, so the programs need no DLL
# beyond those every Windows has.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PELK_MINGW_TARGET x86_64-w64-mingw32)

# The posix thread model carries the whole C++ thread library; the win32 one
# is the fallback where only it is installed.
find_program(CMAKE_C_COMPILER NAMES ${PELK_MINGW_TARGET}-gcc-posix ${PELK_MINGW_TARGET}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${PELK_MINGW_TARGET}-g++-posix ${PELK_MINGW_TARGET}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${PELK_MINGW_TARGET}-windres)

# Headers, libraries and packages come from the target's tree (plus any root
# given with -DCMAKE_FIND_ROOT_PATH), never from the build machine's.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${PELK_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

# Lets ctest and test discovery run the built programs under Wine.
find_program(PELK_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(PELK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PELK_WINE})
endif()
