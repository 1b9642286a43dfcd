# Cross-building for arm64 with Debian's aarch64 compiler and the arm64 libraries of its
# multiarch archive; the programs run on the build machine under qemu-user. binfmt is not
# relied on: every run of an arm64 program names the emulator. The programs load the multiarch
# arm64 C library (/lib/ld-linux-aarch64.so.1 and its libc): the cross compiler's own copy under
# /usr/aarch64-linux-gnu can be of another release, and its loader with the other libc hangs
# every forked child, so the emulator gets no -L.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
# Libraries and their CMake packages of the target only; programs (scdoc, netpbm) of the host.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr/lib/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
