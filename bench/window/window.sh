#!/usr/bin/env bash
# Times what the user waits for in the real window at N = 1000: the program
# runs in a private Xvfb server and is driven with xdotool, as a user would
# drive it from the keyboard and the mouse. Each figure runs from just before
# the key press or click until the window is idle again: the program, started
# with LINSYS_IDLE_PROBE, writes a line each time its event loop is about to
# wait after handling input or painting, and the last such line before the
# probe falls quiet ends the figure. Measured:
#   new     OK in the New dialog (random data) until the grid is shown;
#   solve   F9 until the information box is shown (solve to box), plus the
#           box's Return until the roots page is shown; the time the bench
#           takes to press Return is not counted;
#   vectors the show-vectors button with "Все корни" until the diagram is drawn;
#   display OK in the display parameters dialog after a change to polar
#           coordinates in degrees, until the grid is redrawn.
# Every round starts the program afresh; the last line gives the medians.
# Usage: window.sh path/to/linsys [rounds [screenshot.png]]; the screenshot
# shows the window of the last round after the display change.
set -euo pipefail
LINSYS="$1"
rounds="${2:-3}"
screenshot="${3:-}"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "window: $tool is missing, not measured"; exit 0; }
done

wait_seconds=60
source "$(dirname "$0")/../../scripts/xvfb_session.sh"
probe="$work/idle.log"

now() { date +%s%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b - a) / 1e9 }'; }
# Parks the pointer outside the window, where it starts no hover painting or
# tool tip.
park_pointer() { xdotool mousemove 1275 1019; }
# Prints the time of the last probe line written after $1 by an event loop
# whose level matches the pattern $2, once the probe has written nothing for
# 0.8 s; fails after two minutes.
wait_idle() {
  local since="$1" level="$2" count last=-1 quiet=0 found
  for _ in $(seq 2400); do
    count="$(wc -l <"$probe")"
    if [ "$count" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0; last="$count"; fi
    found="$(awk -v since="$since" -v level="$level" \
      '$1 == "idle" && $2 + 0 > since + 0 && $4 ~ level { t = $2 } END { if (t != "") print t }' "$probe")"
    if [ -n "$found" ] && [ "$quiet" -ge 16 ]; then
      echo "$found"
      return 0
    fi
    sleep 0.05
  done
  return 1
}
# Waits until the probe has written nothing for 0.8 s.
settle() { wait_idle 0 . >/dev/null || true; }
# Gives the xdotool arguments after the first once the window is idle, and
# prints the seconds until an event loop whose level matches $1 is idle
# again; false when it is not.
timed() {
  local level="$1" start end
  shift
  park_pointer
  settle
  start="$(now)"
  xdotool "$@"
  park_pointer
  end="$(wait_idle "$start" "$level")" || return 1
  seconds "$start" "$end"
}

measure_round() {
  : >"$probe"
  LINSYS_IDLE_PROBE="$probe" start_program
  [ -n "$main_window" ] || fail "the main window did not appear"
  focus "$main_window"

  # New: 1000 equations with random data. The count is typed so that every
  # intermediate text is a valid count (5, 50, 500, 100, 1000).
  xdotool key ctrl+n
  dialog="$(wait_window "Параметры для новой системы уравнений")"
  [ -n "$dialog" ] || fail "the New dialog did not open"
  focus "$dialog"
  xdotool key End type 00
  xdotool key Home shift+Right type 1
  xdotool key End type 0
  xdotool mousemove --window "$dialog" 30 115 click 1  # "Сформировать случайную систему ..."
  new_s="$(timed '^1$' key Return)" || fail "no idle window after New"
  wait_gone "Параметры для новой системы уравнений" || fail "the New dialog stayed open"

  # Solve: F9 until the box is shown, then the box's Return until the roots
  # page is shown.
  focus "$main_window"
  box_s="$(timed '^[2-9]$' key F9)" || fail "no idle box after the solve"
  box="$(wait_window "^Информация$")"
  [ -n "$box" ] || fail "no information box after the solve"
  focus "$box"
  after_box_s="$(timed '^1$' key Return)" || fail "no idle window after the box"
  solve_s="$(awk -v a="$box_s" -v b="$after_box_s" 'BEGIN { printf "%.3f", a + b }')"
  wait_gone "^Информация$" || fail "the information box stayed open"

  # Vectors: the show button of the roots page's tool bar, the third button
  # from the left under the roots grid.
  focus "$main_window"
  eval "$(xdotool getwindowgeometry --shell "$main_window")"
  vectors_s="$(timed '^1$' mousemove --window "$main_window" 82 $((HEIGHT - 40)) click 1)" ||
    fail "no idle window after showing the vectors"

  # Display: back to the system's page, the parameters button, polar
  # coordinates and degrees picked from the keyboard, then OK.
  xdotool mousemove --window "$main_window" 80 87 click 1  # the "Система уравнений" tab
  xdotool mousemove --window "$main_window" 17 129 click 1  # the display parameters button
  params="$(wait_window "Параметры просмотра данных")"
  [ -n "$params" ] || fail "the display parameters dialog did not open"
  focus "$params"
  xdotool mousemove --window "$params" 88 95 click 1
  sleep 0.5
  xdotool key Down Return  # "Полярные коорд."
  sleep 0.5
  xdotool mousemove --window "$params" 239 147 click 1
  sleep 0.5
  xdotool key Down Return  # "Градусы"
  focus "$params"
  display_s="$(timed '^1$' key Return)" || fail "no idle window after the display change"
  wait_gone "Параметры просмотра данных" || fail "the display parameters dialog stayed open"
  [ -z "$screenshot" ] || import -window "$main_window" "$screenshot"

  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

news=() solves=() boxes=() vectors=() displays=()
for round in $(seq "$rounds"); do
  measure_round
  echo "  round $round: new $new_s s, solve to box $box_s s, solve $solve_s s (box to roots page $after_box_s s)," \
       "vectors $vectors_s s, display $display_s s"
  news+=("$new_s") solves+=("$solve_s") boxes+=("$box_s") vectors+=("$vectors_s") displays+=("$display_s")
done
echo "window N=1000: new $(median "${news[@]}") s, solve $(median "${solves[@]}") s," \
     "vectors $(median "${vectors[@]}") s, display $(median "${displays[@]}") s" \
     "(solve to box $(median "${boxes[@]}") s)"
