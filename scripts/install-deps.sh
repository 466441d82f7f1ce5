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
    librpm-dev rpm gpg dnf zypper
    zlib1g-dev libxml2-dev createrepo-c nginx
    libapt-pkg-dev libsolv-dev libsolvext-dev
    libpam0g-dev libpam-wrapper
    libcivetweb-dev libjs-prototype
    nodejs chromium fonts-wqy-microhei
    dpkg-dev apt fakeroot bmake
    python3 python3-pyftpdlib python3-pexpect
    util-linux iproute2 procps gzip locales
    clang libclang-rt-14-dev clang-format clang-tidy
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

# The locales the tests run the installer under, compiled into a private folder
# that the tests name by LOCPATH; the machine's own locale store is left alone.
locale_dir="$(cd "$(dirname "$0")/.." && pwd)/build/locales"
mkdir -p "$locale_dir"
for name in de_DE.UTF-8 es_ES.UTF-8 fr_FR.UTF-8 it_IT.UTF-8 ja_JP.UTF-8 nl_NL.UTF-8 \
            ru_RU.UTF-8 zh_CN.UTF-8 zh_TW.UTF-8 en_US.UTF-8 en_US; do
    if [ ! -e "$locale_dir/$name/LC_CTYPE" ]; then
        case "$name" in
            *.UTF-8) localedef -i "${name%.UTF-8}" -f UTF-8 "$locale_dir/$name" ;;
            *) localedef -i "$name" -f ISO-8859-1 "$locale_dir/$name" ;;
        esac
    fi
    # The C library's own spelling of the same locale ("de_DE.utf8"), which the
    # catalogue must not take for a supported name.
    case "$name" in
        *.UTF-8) ln -sfn "$name" "$locale_dir/${name%.UTF-8}.utf8" ;;
    esac
done

# The browser tests' npm packages, pinned by their lock file; the browser
# itself is the system's chromium. npm's download cache and logs go to
# build/npm-cache unless the user gave npm a cache of their own.
web_tests="$(dirname "$0")/../tests/web"
if [ -f "$web_tests/package-lock.json" ] &&
    ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.installed-lock.json" 2>/dev/null; then
    if [ -z "${npm_config_cache:-}${NPM_CONFIG_CACHE:-}" ] &&
        ! grep -qs '^[[:space:]]*cache[[:space:]]*=' "$HOME/.npmrc" /etc/npmrc /usr/etc/npmrc; then
        export npm_config_cache="$(cd "$(dirname "$0")/.." && pwd)/build/npm-cache"
    fi
    (cd "$web_tests" && npm ci --no-audit --no-fund --no-update-notifier --loglevel=error >/dev/null &&
        cp package-lock.json node_modules/.installed-lock.json)
fi
