#!/usr/bin/env bash
# Checks a built Debian package: lintian finds no error, its desktop entry and metadata
# validate, and the game unpacked from it plays its first level with its own content.
#   packaging/check_package.sh build/package/piecewise_<version>_amd64.deb
set -euo pipefail
deb=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

lintian --fail-on error "$deb" 2>&1 | sed 's/^/lintian: /'
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
"$here/check_installed.sh" "$root/usr/games/piecewise" "$root/usr/share/piecewise/content"
echo "check_package: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB) is sound"
