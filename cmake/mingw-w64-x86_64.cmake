# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, whose libstdc++ has std::thread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(QUINDEL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUINDEL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUINDEL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUINDEL_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW root and from the prefixes the
# caller adds (Qt for Windows); programs run on the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${QUINDEL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
