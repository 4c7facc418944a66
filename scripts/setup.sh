# Shared by scripts/run and scripts/test: installs what is missing, then configures and builds.
# Sourced, not run. Set QM_BUILD_DIR and QM_CMAKE_ARGS before calling qm_build.

QM_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QM_PACKAGES=(cmake g++ make pkg-config qt6-base-dev libgl-dev libsleef-dev libgtest-dev libbenchmark-dev
             fonts-dejavu-core xvfb xauth xdotool imagemagick python3 clang-format git shared-mime-info
             flam3-utils flam3-palette)

qm_install_packages() {
    local missing=() p
    for p in "${QM_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if ! command -v apt-get >/dev/null; then
        echo "quillmere: please install these packages: ${missing[*]}" >&2
        return 1
    fi
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "quillmere: installing ${missing[*]}" >&2
    "${sudo[@]}" apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

qm_build() {
    local dir=${QM_BUILD_DIR:-$QM_ROOT/build}
    cmake -S "$QM_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release ${QM_CMAKE_ARGS:-} >/dev/null &&
        cmake --build "$dir" -j"$(nproc)"
}
