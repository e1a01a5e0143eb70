# Cross build for Debian i386: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i386.cmake
# -DTARN_SYSROOT=ROOT, ROOT made by scripts/cross-sysroot i386 ROOT.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TARN_CROSS_TRIPLET i686-linux-gnu)
set(TARN_MULTIARCH i386-linux-gnu)
set(TARN_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
