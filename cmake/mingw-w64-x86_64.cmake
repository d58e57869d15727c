# Cross build for 64-bit Windows with the MinGW-w64 compilers of the POSIX threading model
# (on Debian: g++-mingw-w64-x86-64-posix and mingw-w64). Used by the "windows" presets:
#   cmake --workflow --preset windows
# The test executables run through Wine when it is installed (wine, wine64 on Debian).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(QUENRIL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUENRIL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUENRIL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QUENRIL_MINGW_TRIPLET}-windres)

# Libraries, headers and packages come from the target's tree only; programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${QUENRIL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The GCC and C++ runtimes and winpthread are linked in, so that Quenril.dll and the test executables need no
# runtime DLL beside them. -static-libgcc and -static-libstdc++ alone would still import libwinpthread-1.dll,
# which libstdc++ of the POSIX threading model uses; -static makes the driver take its archive too.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")

# ctest runs the Windows executables through Wine.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(QUENRIL_WINE wine)
  if(QUENRIL_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QUENRIL_WINE})
  endif()
endif()
