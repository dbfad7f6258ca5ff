# A 64-bit cross build of the same sources, for running the Windows tests under 64-bit Wine on
# machines whose kernel cannot execute 32-bit code. Not a product build: wlanutil.exe ships as
# the 32-bit program of toolchain-i686-w64-mingw32.cmake.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(WLANUTIL_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${WLANUTIL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WLANUTIL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${WLANUTIL_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${WLANUTIL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(WLANUTIL_WIN64_TEST_BUILD ON CACHE BOOL
  "A 64-bit build of the same sources for the Windows tests (not a product build)")
# Debian keeps the 64-bit loader out of PATH. The wine script in PATH prefers the 32-bit one,
# which such a machine cannot execute, so name wine64 itself.
find_program(WINE64_EXECUTABLE wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(WINE64_EXECUTABLE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE64_EXECUTABLE})
endif()
