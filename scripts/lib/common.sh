# Shared by scripts/play and scripts/check: Debian packages installed when
# missing, and the build in build/.

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir="$repo_root/build"
jobs=$(nproc 2>/dev/null || echo 2)
CMAKE_ARGS=()   # extra cmake arguments for configure_and_build

say() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }
die() { printf 'error: %s\n' "$*" >&2; exit 1; }

# ensure_packages PACKAGE...: installs those that are not installed yet;
# apt-get update runs first, and only when something is missing.
ensure_packages() {
    local missing=() package
    if ! command -v dpkg-query >/dev/null; then
        say "not a Debian system: make sure these are installed: $*"
        return 0
    fi
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local run_as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || die "needs root to install: ${missing[*]} (no sudo found)"
        run_as_root=(sudo)
    fi
    say "installing ${missing[*]}"
    "${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q ||
        die "apt-get update failed"
    "${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${missing[@]}" ||
        die "could not install: ${missing[*]}"
}

# What configuring and building the whole project needs.
build_packages=(build-essential cmake pkg-config libsdl2-dev libopenmpt-dev libpng-dev
                libsdl2-ttf-dev libfontconfig-dev fonts-dejavu-core
                libgtest-dev libgmock-dev)

# configure_and_build DIR [TARGET...]: a Release build in DIR, every core
# busy; returns non-zero when configuring or building fails.
configure_and_build() {
    local dir=$1 target targets=()
    shift
    say "configuring $dir"
    if ! cmake -S "$repo_root" -B "$dir" -DCMAKE_BUILD_TYPE=Release "${CMAKE_ARGS[@]}" >/dev/null; then
        printf 'error: cmake could not configure %s\n' "$dir" >&2
        return 1
    fi
    for target in "$@"; do targets+=(--target "$target"); done
    say "building ${*:-everything} with $jobs jobs"
    if ! cmake --build "$dir" -j "$jobs" "${targets[@]}"; then
        printf 'error: the build in %s failed\n' "$dir" >&2
        return 1
    fi
}
