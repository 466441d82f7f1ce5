#!/usr/bin/env bash
# Runs the installer against the sample product repository, as root, in a
# sandbox that leaves this machine as it is.
#
#   scripts/run-sample.sh [--reset] [INSTALLER OPTION...]
#
# Installs the build dependencies, builds the installer in Release, makes the
# sample repository (tests/fixtures/repo) and serves it on 127.0.0.1, then runs
# `yarrowby` in batch mode inside private mount, IPC, PID and network
# namespaces. There, /usr, /opt, /etc, /var and the home directory are overlays
# whose changes are kept under build/sample-run/layers, and /tmp is a fresh
# tmpfs: what the installation changes (the dpkg database, APT's sources and
# lists, the installed files) stays in those layers, so a second run sees the
# first one's installation and reports that everything is installed. --reset
# throws the layers away first. The sandbox has only loopback, so the machine's
# Debian mirrors are replaced there by a local stand-in that carries this
# system's release, and APT accepts the sample repository, which is not signed.
#
# Without options the installer installs the latest Tavik release with its
# "typical" installation type, or, once Tavik is installed in the sandbox,
# upgrades the installed components (so a second run finds nothing to do);
# options given here replace that choice, the products source is always the
# sample repository. An installer that detaches (a batch installation with
# --enable-xml-output) is waited for, and its end is shown from its status
# report. The run's log is copied to build/sample-run/yarrowby3.log.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
state=$top/build/sample-run
repo=$top/build/sample-repo
binary=$top/build/release/src/program/yarrowby

inside() {
    local home dir topfd
    home=$(getent passwd "$(id -u)" | cut -d: -f6)
    local dirs=(/usr /opt /etc /var "$home")
    for dir in "${dirs[@]}"; do
        mkdir -p "$state/layers/${dir//\//_}/upper" "$state/layers/${dir//\//_}/work"
    done
    # The tree may lie under a directory that the mounts below cover: it is
    # reached through a descriptor opened now, and bound back in the end.
    exec {topfd}<"$top"
    local layers=/tmp/.sample-layers
    mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs /tmp
    mkdir "$layers"
    mount --no-canonicalize --bind "/proc/self/fd/$topfd/build/sample-run/layers" "$layers"
    for dir in "${dirs[@]}"; do
        local layer=$layers/${dir//\//_}
        mount -t overlay overlay \
            -o "lowerdir=$dir,upperdir=$layer/upper,workdir=$layer/work" "$dir"
    done
    mkdir -p "$top"
    mount --no-canonicalize --bind "/proc/self/fd/$topfd" "$top"
    exec {topfd}<&-
    cd "$top"
    ip link set lo up

    bash tests/repo/apt_stand_in.sh /var/lib/yarrowby-sample/debian

    /usr/bin/python3 tests/repo/serve_repo.py --dir "$repo" --url-file /tmp/sample-repo.urls >/dev/null &
    local tries=0
    until [ -s /tmp/sample-repo.urls ]; do
        tries=$((tries + 1))
        [ "$tries" -lt 100 ] || { echo "run-sample.sh: the repository server did not start" >&2; exit 1; }
        sleep 0.1
    done
    local url
    url=$(awk '$1 == "http" { print $2 }' /tmp/sample-repo.urls)
    echo "Sample repository: $url"

    local args=("$@")
    if [ "${#args[@]}" -eq 0 ]; then
        # An installed release offers no installation types: once Tavik is
        # there, the run upgrades what is installed instead.
        if dpkg-query -W -f '${db:Status-Abbrev}' tavik-core 2>/dev/null | grep -q '^ii'; then
            args=(--select-product-id tavik --select-release-latest --upgrade-installed-components)
        else
            args=(--select-product-id tavik --select-release-latest --installation-type typical)
        fi
    fi
    local status=0
    (set -x; "$binary" --source "${url}products.inf3" "${args[@]}") || status=$?
    # A batch installation that reports in XML detaches and goes on in the
    # background; so may any other mode. While an installer holds the
    # single-instance lock, wait for it, then show how it ended.
    if installer_running; then
        echo
        echo "The installer goes on in the background; waiting for it to end..."
        local shown="" line
        while installer_running; do
            line=$("$binary" --query-status 2>/dev/null | grep '^Overall progress' || true)
            if [ -n "$line" ] && [ "$line" != "$shown" ]; then
                echo "  $line"
                shown=$line
            fi
            sleep 2
        done
        local result
        result=$("$binary" --query-status 2>&1 || true)
        echo "$result"
        if grep -q '^Yarrowby failed' <<<"$result"; then status=1; fi
    fi
    [ ! -f /tmp/yarrowby3.log ] || cp /tmp/yarrowby3.log "$state/yarrowby3.log"
    echo
    echo "Vellomark packages in the sandbox's dpkg database:"
    dpkg-query -W -f '${db:Status-Abbrev} ${Package} ${Version}\n' |
        awk '$2 ~ /^(tavik|webloom|ozrin|vm-)/ { print "  " $0; n++ } END { if (!n) print "  (none)" }'
    exit "$status"
}

# Whether an installer holds byte 0 of its lock file, the single-instance lock.
installer_running() {
    python3 - <<'PY'
import fcntl, sys
try:
    lock = open("/tmp/zdn-installer.lock", "rb+")
except OSError:
    sys.exit(1)
try:
    fcntl.lockf(lock, fcntl.LOCK_EX | fcntl.LOCK_NB, 1, 0, 0)
except OSError:
    sys.exit(0)
sys.exit(1)
PY
}

if [ "${1:-}" = --inside ]; then
    shift
    inside "$@"
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "run-sample.sh: run it as root: the sandbox needs private namespaces" >&2
    exit 1
fi
if [ "${1:-}" = --reset ]; then
    shift
    rm -rf "$state"
fi
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" --target yarrowby
/usr/bin/python3 tests/repo/make_repo.py --out "$repo" >/dev/null
mkdir -p "$state"
# The PID namespace ends every process started inside (the repository server,
# the installer's status server) when the run ends.
exec unshare --mount --ipc --net --pid --fork --mount-proc --propagation private \
    bash "$top/scripts/run-sample.sh" --inside "$@"
