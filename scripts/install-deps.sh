#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libsdl2-dev libepoxy-dev libgtk-3-dev libpng-dev zlib1g-dev
  libdecor-0-plugin-1-cairo  # SDL's window decorations on Wayland, without which it cannot be moved or closed
  libgl1-mesa-dri xvfb xauth xdotool libx11-dev x11-utils
  openbox  # for the tests: a window manager that frames the window
  locales
  e2fsprogs acl strace  # for the tests: an ext2 image, access lists, traced system calls
  fusefat exfat-fuse exfatprogs dosfstools  # and FAT and exFAT images mounted through FUSE
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}"
  sudo_cmd=()
  ((EUID == 0)) || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
