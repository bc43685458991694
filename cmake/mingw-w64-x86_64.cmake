# Cross-building for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64). The POSIX
# thread model gives the C++ library its threads and mutexes; -static in the project links them
# in, so the program needs no DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(hw_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${hw_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${hw_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${hw_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${hw_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs built here run under Wine: quiet, and with its prefix (the Windows side's own files)
# inside the build folder rather than in the user's home.
find_program(HW_WINE NAMES wine NO_CMAKE_FIND_ROOT_PATH)
if(HW_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      env WINEDEBUG=-all WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix ${HW_WINE})
endif()
