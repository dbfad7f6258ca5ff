# Cross build of the 32-bit Windows program and its tests with Debian's mingw-w64.
#
# Two thread models are in play. The posix model, used here, brings winpthreads, whose code
# imports functions that Windows 2000 and XP lack (GetTickCount64 among them); its libstdc++
# also has std::mutex, which GoogleTest and the e2e driver need. The win32 model imports
# nothing newer than Windows 2000, but GCC 12's libstdc++ lacks std::mutex and std::thread
# there. The program needs no threads, so the executable that ships is built with the win32
# model, in a nested build of its own under <build>/product (toolchain-i686-w64-mingw32-
# product.cmake) and copied to <build>/bin/wlanutil.exe; everything else here (the Windows
# tests, the simulator DLL, the e2e driver) is built with the posix model.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(WLANUTIL_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${WLANUTIL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${WLANUTIL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${WLANUTIL_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${WLANUTIL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(WLANUTIL_PRODUCT_TOOLCHAIN ${CMAKE_CURRENT_LIST_DIR}/toolchain-i686-w64-mingw32-product.cmake)
find_program(WINE_EXECUTABLE wine)
if(WINE_EXECUTABLE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_EXECUTABLE})
endif()
