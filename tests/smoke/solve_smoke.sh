#!/usr/bin/env bash
# Drives the real program in a real X window, from the keyboard where a
# student can: a new random system from the New dialog, Solve with F9, the
# information box, the roots page, two marks from the grid's pop-up menu, the
# marked view at the free-term scale 0,1. Leaves screenshots of the New
# dialog (new-system.png) and of the roots page with its vectors
# (roots-marked.png) in the given folder.
LINSYS="$1"
shots="$2"
source "$(dirname "$0")/../../scripts/xvfb_session.sh"
mkdir -p "$shots"

# Pixels of exactly the given colour in a picture.
count_colour() {
  convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format "%[fx:round(mean*w*h)]" info:
}
# Takes screenshots of the window until the picture has more than the given
# number of pixels of each colour; false after 10 s.
shoot_until() {
  local window="$1" file="$2" least="$3"
  shift 3
  for _ in $(seq 100); do
    import -window "$window" "$file"
    local found=1
    for colour in "$@"; do
      [ "$(count_colour "$file" "$colour")" -gt "$least" ] || { found=0; break; }
    done
    [ "$found" = 1 ] && return 0
    sleep 0.1
  done
  return 1
}

start_program
[ -n "$main_window" ] || fail "the main window did not appear"

focus "$main_window"
xdotool key ctrl+n
dialog="$(wait_window "Параметры для новой системы уравнений")"
[ -n "$dialog" ] || fail "the New dialog did not open"
focus "$dialog"
# The size box has the keyboard; Tab leads to "Сформировать случайную систему ...".
xdotool key Tab space
shoot_until "$dialog" "$shots/new-system.png" 0 "rgb(255,255,255)" || fail "the New dialog was not drawn"
xdotool key Return
wait_gone "Параметры для новой системы уравнений" || fail "the New dialog stayed open"

focus "$main_window"
xdotool key F9
box="$(wait_window "^Информация$")"
[ -n "$box" ] || fail "no information box after the solve"
focus "$box"
xdotool key Return
wait_gone "^Информация$" || fail "the information box stayed open"
focus "$main_window"

caption="$(xdotool getwindowname "$main_window")"
[ "$caption" = " v.1.04. Система линейных уравнений файл : (отсутствует)" ] || fail "caption is '$caption'"

# The roots page shows the vector panel's light grey picture.
shoot_until "$main_window" "$shots/roots.png" 50000 "rgb(200,200,200)" || fail "the roots page is not shown"

# A click in the roots grid gives it the keyboard; the first row's root and
# free term are marked from its pop-up menu, the second row's root too. The
# pointer waits on the diagram, away from the menus it could otherwise pick in.
eval "$(xdotool getwindowgeometry --shell "$main_window")"
xdotool mousemove --window "$main_window" 150 $((HEIGHT / 2)) click 1
xdotool mousemove --window "$main_window" $((WIDTH - 60)) $((HEIGHT / 2))
xdotool key ctrl+Home Menu Down Return Menu Down Down Down Return Down Menu Down Return
# The vectors strip lies under the grid, over the status bar. A click gives
# the view box the keyboard (Escape closes the list it opens); "Отмеченное"
# is the item below, Tab leads to the scale box and "0,1" is below its "1";
# back to the show button.
xdotool mousemove --window "$main_window" 150 $((HEIGHT - 40)) click 1
xdotool mousemove --window "$main_window" $((WIDTH - 60)) $((HEIGHT / 2))
xdotool key Escape Down Tab Down shift+Tab shift+Tab space
# Roots in blue, free terms in red: a free term at a tenth may be little
# more than its end dot.
shoot_until "$main_window" "$shots/roots-marked.png" 5 "rgb(0,0,255)" "rgb(255,0,0)" \
  || fail "no marked vectors on the roots page"
echo "PASS: solved from the keyboard, marked vectors shown; screenshots in $shots"
