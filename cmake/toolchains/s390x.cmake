# Cross build for Debian s390x: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/s390x.cmake
# -DTARN_SYSROOT=ROOT, ROOT made by scripts/cross-sysroot s390x ROOT.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(TARN_CROSS_TRIPLET s390x-linux-gnu)
set(TARN_MULTIARCH s390x-linux-gnu)
set(TARN_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
