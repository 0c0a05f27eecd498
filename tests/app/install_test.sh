#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that the desktop finds
# the program, its icons and its file type there.
set -euo pipefail
CMAKE="$1"
BUILD="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$CMAKE" --install "$BUILD" --prefix "$prefix" >/dev/null
share="$prefix/share"
[ -x "$prefix/bin/linsys" ] || fail "no program"
grep -qx 'Exec=linsys %f' "$share/applications/linsys.desktop" || fail "desktop entry without %f"
grep -qx 'MimeType=application/x-linsys-esm;' "$share/applications/linsys.desktop" || fail "desktop entry without the type"
for size in 16 32 48 64 128 256; do
  icon="$share/icons/hicolor/${size}x${size}/apps/linsys.png"
  [ -f "$icon" ] || fail "no $size px icon"
  head -c 24 "$icon" | tail -c 8 | od -An -tx1 | tr -d ' \n' | grep -qx "$(printf '%08x%08x' "$size" "$size")" \
    || fail "the $size px icon has another size"
done
grep -q '<svg' "$share/icons/hicolor/scalable/apps/linsys.svg" || fail "no scalable icon"
xml="$share/mime/packages/linsys.xml"
[ -f "$xml" ] || fail "no file type"
if command -v xmllint >/dev/null; then xmllint --noout "$xml" || fail "the file type is not well-formed"; fi
# The desktop's own database, built from the installed type alone.
if command -v update-mime-database >/dev/null; then
  update-mime-database "$share/mime" >/dev/null 2>&1 || fail "update-mime-database refused the type"
  grep -q 'application/x-linsys-esm:\*\.esm' "$share/mime/globs2" || fail "no glob in the database"
  grep -aq 'ESet Matrix Data' "$share/mime/magic" || fail "no magic in the database"
fi
echo "PASS: installed into $prefix"
