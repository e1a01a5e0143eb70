# Shared by the cross toolchain files: Debian's cross compiler for
# TARN_CROSS_TRIPLET, the libraries from a root made by scripts/cross-sysroot
# (TARN_SYSROOT), and qemu-user to run what the build runs (the music
# generator, test discovery, the tests themselves).
if(NOT TARN_SYSROOT)
  set(TARN_SYSROOT "$ENV{TARN_SYSROOT}")
endif()
if(NOT TARN_SYSROOT OR NOT EXISTS "${TARN_SYSROOT}/usr/include")
  message(FATAL_ERROR "set TARN_SYSROOT to a root made by scripts/cross-sysroot")
endif()
# Try-compiles see the same root.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARN_SYSROOT TARN_CROSS_TRIPLET TARN_QEMU)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${TARN_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${TARN_CROSS_TRIPLET}-g++)
set(CMAKE_SYSROOT "${TARN_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH "${TARN_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TARN_QEMU} -L "${TARN_SYSROOT}")

# pkg-config reads the root's .pc files and prefixes their paths with it.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${TARN_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${TARN_SYSROOT}/usr/lib/${TARN_MULTIARCH}/pkgconfig:${TARN_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
