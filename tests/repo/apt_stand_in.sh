#!/usr/bin/env bash
# Run inside a sandbox whose /etc and /var are private (overlays): points APT
# at a local stand-in of this system's Debian mirror alone, and lets APT read
# the sample product repository, which is not signed.
#
#   apt_stand_in.sh MIRROR_DIR
#
# The sandbox has only loopback, so the machine's own mirrors cannot be reached.
# The stand-in is one suite named after this release (its codename, the version
# of /etc/debian_version) with the sections main, contrib and non-free, so that
# the installer's check of the APT sources finds the running release. It goes
# into /etc/apt/sources.list; sources.list.d is emptied.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mirror=${1:?usage: apt_stand_in.sh MIRROR_DIR}
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
version=$(cat /etc/debian_version)
rm -rf "$mirror"
mkdir -p "$mirror"
/usr/bin/python3 "$here/make_repo.py" --system-suite "$mirror" "$codename" "$version" \
    main contrib non-free
rm -f /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources
echo "deb [trusted=yes] file:$mirror $codename main contrib non-free" >/etc/apt/sources.list
# The machine's hooks after an index refresh (AppStream, PackageKit) take
# seconds each time and have nothing to do with the stand-in.
printf '%s\n' 'Acquire::AllowInsecureRepositories "true";' '#clear APT::Update::Post-Invoke-Success;' \
    >/etc/apt/apt.conf.d/99yarrowby-sample-repo
