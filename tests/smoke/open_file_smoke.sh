#!/usr/bin/env bash
# The real program started as the desktop starts it for a file: `linsys
# FILE.esm` opens the file with the Open command's messages, a damaged file
# with its error boxes; arguments it does not know are refused in words.
LINSYS="$1"
source "$(dirname "$0")/../../scripts/xvfb_session.sh"

# The caption is set once the load's last box is closed: wait for it.
expect_caption() {
  local caption=""
  for _ in $(seq 100); do
    caption="$(xdotool getwindowname "$main_window")"
    [ "$caption" = "$1" ] && return 0
    sleep 0.1
  done
  fail "caption is '$caption'"
}
# Closes the box of that title with Enter; fails when none appears. Without a
# window manager a busy machine may let the key reach the box before it has
# the keyboard, so the key is given again until the box goes.
answer_box() {
  local box
  box="$(wait_window "$1")"
  [ -n "$box" ] || fail "no box '$1'"
  for _ in $(seq 10); do
    # The box may close between these calls; only its staying open fails.
    xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key Return 2>/dev/null || true
    for _ in $(seq 20); do
      xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -qx "$box" || return 0
      sleep 0.1
    done
  done
  fail "the box '$1' stayed open"
}
record() {  # record <id> <row> <col>: a header (1) or an all-zero body record (2)
  if [ "$1" = 1 ]; then
    printf '\x01\x00\x00\x00\x10ESet Matrix Data\x04 V1 \x00\x00\x02\x00\x00\x00\x03\x00\x00\x00'
    head -c 20 /dev/zero
  else
    printf "\\x02\\x00\\x00\\x00\\x0$2\\x00\\x00\\x00\\x0$3\\x00\\x00\\x00"
    head -c 44 /dev/zero
  fi
}

# Anything but one file is refused before a window opens.
if "$LINSYS" --bogus 2>"$work/refused"; then fail "--bogus was taken"; fi
grep -q 'неизвестный параметр "--bogus"' "$work/refused" || fail "no message for --bogus: $(cat "$work/refused")"
"$LINSYS" --help | grep -q 'linsys \[ФАЙЛ.esm\]' || fail "no usage for --help"

good="$work/задача.esm"
{ record 1; for k in 0 1; do for i in 0 1 2; do record 2 $k $i; done; done; } >"$good"
[ "$(stat -c %s "$good")" = 392 ] || fail "the test file has $(stat -c %s "$good") bytes"
start_program "$good"
[ -n "$main_window" ] || fail "the main window did not appear"
answer_box "^Информация$"
expect_caption " v.1.04. Система линейных уравнений файл : задача.esm"
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true

damaged="$work/damaged.esm"
head -c 56 /dev/zero | tr '\0' '\7' >"$damaged"
start_program "$damaged"
[ -n "$main_window" ] || fail "the main window did not appear for the damaged file"
for _ in 1 2 3; do answer_box "^Ошибка$"; done
expect_caption " v.1.04. Система линейных уравнений файл : (отсутствует)"
echo "PASS: a named file opens, a damaged one gives the Open command's errors"
