#!/usr/bin/env bash
# Installs every package that building and testing the installer needs.
# Idempotent: packages already present are left alone, and apt-get runs only when
# something is missing.
set -euo pipefail

packages=(
    build-essential g++ cmake ninja-build pkg-config ccache
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    libtinyxml-dev libboost-dev libboost-regex-dev
    libcurl4-openssl-dev libssl-dev openssl curl ca-certificates
    librpm-dev rpm gpg
    zlib1g-dev libxml2-dev createrepo-c nginx
    libapt-pkg-dev libsolv-dev libsolvext-dev
    libpam0g-dev libpam-wrapper
    libcivetweb-dev libjs-prototype
    dpkg-dev apt fakeroot
    python3 python3-pyftpdlib
    util-linux iproute2 procps gzip locales
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
