# Sourced by the scripts: installs the Debian packages the build needs when any is missing.
# One apt-get update at most, and only when something has to be installed.
varnelio_packages=(
  cmake ninja-build g++ pkg-config python3
  libjpeg62-turbo-dev libpng-dev libwebp-dev
  qt6-base-dev qt6-qpa-plugins fontconfig fonts-dejavu-core xvfb locales
  libgtest-dev libgmock-dev libbenchmark-dev libgif-dev python3-pil time
  chromium nodejs npm clang-format
  zlib1g-dev desktop-file-utils shared-mime-info libxml2-utils groff-base dpkg-dev file
)

varnelio_install_packages() {
  local missing=()
  local pkg
  for pkg in "${varnelio_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' && continue
    # NodeSource's nodejs bundles npm and conflicts with Debian's npm package.
    [ "$pkg" = npm ] && command -v npm >/dev/null 2>&1 && continue
    missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "missing packages: ${missing[*]} (run as root or install sudo)" >&2; return 1
    fi
  fi
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}
