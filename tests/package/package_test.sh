#!/usr/bin/env bash
# Builds the Debian package from a build folder, looks inside it, and runs the game it
# holds from an unpacked copy: `--version`, then the main-menu play script on the
# packaged assets alone.
# usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build="$1"
src="$2"
want="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "cpack failed"; exit 1; }
deb="$(ls "$work"/out/raroru_*.deb)"

fail() { echo "package test: $*"; exit 1; }
contents="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/raroru ./usr/share/applications/raroru.desktop \
         ./usr/share/icons/hicolor/scalable/apps/raroru.svg \
         ./usr/share/metainfo/org.raroru.raroru.metainfo.xml \
         ./usr/share/raroru/art/ui/AppIcon.svg ./usr/share/raroru/sounds; do
  grep -q " $f" <<<"$contents" || fail "missing $f"
done
depends="$(dpkg-deb -f "$deb" Depends)"
for d in libsdl2 librsvg2 libcurl fonts-lato; do
  grep -q "$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = raroru ] || fail "wrong package name"

dpkg-deb -x "$deb" "$work/root"
version="$("$work/root/usr/bin/raroru" --version)"
[ "$version" = "raroru $want" ] || fail "--version printed: $version"
mkdir -p "$work/data" "$work/shots"
RARORU_ASSETS="$work/root/usr/share/raroru" SDL_AUDIODRIVER=dummy "$work/root/usr/bin/raroru" --headless --script "$src/tests/play/main_menu.play" \
  --data-dir "$work/data" --shots "$work/shots" --seed 1 ||
  fail "the packaged game did not play the main-menu script"
echo "package test: $(basename "$deb") holds the game and it plays"
