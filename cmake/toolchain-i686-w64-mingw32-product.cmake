# The executable that ships, on its own: the win32 thread model of Debian's mingw-w64, whose
# runtime imports nothing newer than Windows 2000 (the posix model's winpthreads does). Only
# the program is built here: its tests need std::mutex, which this model's libstdc++ lacks in
# GCC 12, and are built by toolchain-i686-w64-mingw32.cmake, which nests this build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(WLANUTIL_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${WLANUTIL_MINGW_PREFIX}-gcc-win32)
set(CMAKE_CXX_COMPILER ${WLANUTIL_MINGW_PREFIX}-g++-win32)
set(CMAKE_RC_COMPILER ${WLANUTIL_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${WLANUTIL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(WLANUTIL_PRODUCT_ONLY ON CACHE BOOL "Build only the program that ships" FORCE)
