# Shared by the smoke tests and the window benchmark: starts a private Xvfb
# server, gives the helpers that drive the program in it with xdotool, and
# cleans up the server and the program on exit. Sourced; expects $LINSYS to be
# the program. $wait_seconds bounds every wait for a window (20 s unless set).
set -euo pipefail
wait_seconds="${wait_seconds:-20}"

work="$(mktemp -d)"
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

# The first visible window whose name matches, once it is there; nothing
# when none comes in time.
wait_window() { timeout "$wait_seconds" xdotool search --sync --onlyvisible --name "$1" | head -n 1; }

# Waits until no visible window has the name; false when one stays.
wait_gone() {
  for _ in $(seq $((wait_seconds * 10))); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# Gives a window the keyboard (there is no window manager to do it), and the
# server a moment to hand it over before the next key.
focus() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  sleep 0.3
}

start_program() {  # start_program [arguments of the program]
  "$LINSYS" "$@" >"$work/linsys.log" 2>&1 &
  app_pid=$!
  main_window="$(wait_window "Система линейных уравнений")"
}

fail() {
  echo "FAIL: $*"
  cat "$work/linsys.log" || true
  exit 1
}
