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
# The install refreshes the desktop's caches itself: the type database and
# the table of programs by type.
if command -v update-mime-database >/dev/null; then
  grep -q 'application/x-linsys-esm:\*\.esm' "$share/mime/globs2" || fail "no glob in the type database"
  grep -aq 'ESet Matrix Data' "$share/mime/magic" || fail "no magic in the type database"
fi
if command -v update-desktop-database >/dev/null; then
  grep -qx 'application/x-linsys-esm=linsys.desktop;' "$share/applications/mimeinfo.cache" \
    || fail "the desktop's table of programs does not name linsys for the type"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$share/applications/linsys.desktop" || fail "the desktop entry is not valid"
fi
# As a GLib desktop sees it: a file named without ".esm" is known by its
# signature, and the installed program opens the type.
if command -v gio >/dev/null && command -v update-mime-database >/dev/null \
  && command -v update-desktop-database >/dev/null; then
  sample="$prefix/system-without-extension"
  printf '\x01\x00\x00\x00\x10ESet Matrix Data\x04 V1 ' >"$sample"
  head -c 64 /dev/zero >>"$sample"
  desktop() { env PATH="$prefix/bin:$PATH" XDG_DATA_HOME="$prefix/none" XDG_DATA_DIRS="$share:/usr/share" "$@"; }
  # Each answer is read whole before it is searched: grep -q leaves a pipe
  # early, and with pipefail the writer's broken pipe would fail the check.
  type="$(desktop gio info -a standard::content-type "$sample")"
  grep -q 'application/x-linsys-esm' <<<"$type" || fail "the desktop does not know the file by its signature"
  programs="$(desktop gio mime application/x-linsys-esm)"
  grep -q 'linsys.desktop' <<<"$programs" || fail "the desktop offers no program for the type"
fi
echo "PASS: installed into $prefix"
