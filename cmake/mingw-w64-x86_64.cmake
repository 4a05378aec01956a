# Cross-compiling for 64-bit Windows with Debian's mingw-w64:
#   cmake -B build-windows --toolchain cmake/mingw-w64-x86_64.cmake
# The "posix" thread model: GoogleTest needs std::mutex, which GCC 12 has
# only there (its winpthread runtime is linked in like the rest).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(UZU15_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${UZU15_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${UZU15_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${UZU15_MINGW_TRIPLE}-windres)

# Libraries and headers come from the mingw-w64 tree only; programs (the
# build's own tools) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${UZU15_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe that needs no DLL beyond Windows' own: libstdc++, libgcc and the
# mingw-w64 runtime are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
