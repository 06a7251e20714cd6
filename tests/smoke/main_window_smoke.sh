#!/usr/bin/env bash
# Starts the real program on a virtual display, finds its main window by its
# caption, and quits it through File > Exit with the keyboard.
# Usage: main_window_smoke.sh <bin folder>
set -euo pipefail
bin=$1
work=$(mktemp -d)
xvfb_pid=""
trap 'if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi; rm -rf "$work"' EXIT

# A virtual display of its own. Xvfb picks a free display number and writes
# it once it accepts clients (-displayfd), so runs at the same time cannot
# take the same number, and the program never starts before the server.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 300); do
  [[ -s "$work/display" ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  sleep 0.1
done
[[ -s "$work/display" ]] || { echo "Xvfb gave no display number"; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

# An installation of its own: the program, its data and a dataset table.
mkdir -p "$work/inst/bin" "$work/inst/share" "$work/user"
cp "$bin/ombra" "$work/inst/bin/"
mkdir -p "$work/inst/share/ombra"
find "$bin/../share/ombra" -maxdepth 1 -type f -exec cp {} "$work/inst/share/ombra/" \;
printf 'Transit Title,Date,Folder,LE\r\nVenus 2004,2004/6/8,Venus04,LEtrv040608.dir\r\n' \
  >"$work/inst/share/ombra/Datasets.csv"

# wait_for <what> <tenths of a second> <condition command>: polls the
# condition; the limit only ends a run that would otherwise hang, so a busy
# machine slows the test down without failing it.
wait_for() {
  local what=$1 limit=$2 condition=$3
  for ((i = 0; i < limit; ++i)); do
    "$condition" && return 0
    sleep 0.1
  done
  echo "timed out waiting for $what"; cat "$work/ombra.log"; kill "$pid" 2>/dev/null; exit 1
}
main_window_found() { [[ -n $(xdotool search --name "^Kova Exercise - Ombra$" 2>/dev/null) ]]; }
menu_open() { (($(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l) >= 2)); }
program_gone() { ! kill -0 "$pid" 2>/dev/null; }

run() {
  cd "$work/user"
  "$work/inst/bin/ombra" >"$work/ombra.log" 2>&1 &
  pid=$!
  wait_for "a window captioned 'Kova Exercise - Ombra'" 300 main_window_found
  window=$(xdotool search --name "^Kova Exercise - Ombra$" | head -1)
  echo "found the main window ($window)"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --window "$window" alt+f
  # The File menu is a second visible window of the program.
  wait_for "the File menu to open" 300 menu_open
  xdotool key x
  wait_for "the program to quit through File > Exit" 300 program_gone
  wait $pid
  echo "quit through File > Exit"
  [[ -d "$work/user/Users/TRNSIT" ]] || { echo "no work folder Users/TRNSIT/ in the user folder"; exit 1; }
}

run
