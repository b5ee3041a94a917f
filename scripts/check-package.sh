#!/usr/bin/env bash
# Builds the Debian package from a configured build folder, unpacks it into a fresh root and checks
# what a family would install: the menu entry and the software-centre description validate, every
# icon size is there, and the installed binary, started outside the source tree, reads the content
# of its own prefix and draws a frame of the main room.
#   scripts/check-package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

rm -f "$build"/pethouse_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/pethouse_*.deb)
dpkg-deb -f "$deb" Depends
dpkg -x "$deb" "$root"

desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
for n in 16 24 32 48 64 128 256; do
  test -s "$root/usr/share/icons/hicolor/${n}x${n}/apps/pethouse.png" || { echo "no ${n}x${n} icon"; exit 1; }
done

cd /
installed=$("$root/usr/bin/pethouse" --check-content)
echo "$installed"
case "$installed" in
  *"0 errors in $root/usr/share/pethouse/assets") ;;
  *) echo "the installed game did not read its own content"; exit 1 ;;
esac
SDL_AUDIODRIVER=dummy "$root/usr/bin/pethouse" --headless --scene MainRoom --frames 3 --ads never \
  --data-dir "$root/data" --screenshot 2:"$root/main-room.png" >/dev/null 2>&1
test -s "$root/main-room.png" || { echo "the installed game drew no frame of the main room"; exit 1; }
echo "package $(basename "$deb"): installed and run from $root"
