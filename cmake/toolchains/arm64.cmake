# Cross build for Debian arm64: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm64.cmake
# -DTARN_SYSROOT=ROOT, ROOT made by scripts/cross-sysroot arm64 ROOT.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TARN_CROSS_TRIPLET aarch64-linux-gnu)
set(TARN_MULTIARCH aarch64-linux-gnu)
set(TARN_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
