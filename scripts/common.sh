# Shared by ./run and ./test: install what is missing, then configure and build.
set -euo pipefail

PACKAGES=(cmake g++ make libbullet-dev librecast-dev nlohmann-json3-dev libsqlite3-dev libglm-dev
  libsdl2-dev libimgui-dev libstb-dev libfmt-dev libgtest-dev libbenchmark-dev xvfb xauth
  libgl1-mesa-dri libpng-dev pkg-config ccache libtinygltf-dev fonts-dejavu-core)

install_missing_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

build_jobs() { nproc 2>/dev/null || echo 2; }

# build_tree DIR [cmake options...]
build_tree() {
  local dir=$1; shift
  cmake -S "$ROOT" -B "$ROOT/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$ROOT/$dir" -j "$(build_jobs)"
}
