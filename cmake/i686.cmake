# The 32-bit i686 configuration: a program for processors without SSE, its
# floating point on the x87 unit only, linked against Debian's i386 libraries.
# Loaded as the toolchain file when TETHERSHIP_I686 is on (or given by hand:
# cmake -DCMAKE_TOOLCHAIN_FILE=cmake/i686.cmake).
#
# A kernel without 32-bit support cannot run these programs itself: CMake runs
# them through qemu-i386 (Debian's qemu-user), which emulates the x87 unit.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_CXX_FLAGS_INIT "-m32 -march=i686 -mno-mmx -mno-sse -mno-sse2 -mfpmath=387")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
find_program(TETHERSHIP_QEMU_I386 qemu-i386)
if(TETHERSHIP_QEMU_I386)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${TETHERSHIP_QEMU_I386}")
endif()
