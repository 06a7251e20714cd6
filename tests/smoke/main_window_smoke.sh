#!/usr/bin/env bash
# Starts the real program on a virtual display, finds its main window by its
# caption, and quits it through File > Exit with the keyboard.
# Usage: main_window_smoke.sh <bin folder>
set -euo pipefail
if [[ ${1:-} != --on-display ]]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --on-display "$@"
fi
bin=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# An installation of its own: the program, its data and a dataset table.
mkdir -p "$work/inst/bin" "$work/inst/share" "$work/user"
cp "$bin/ombra" "$work/inst/bin/"
mkdir -p "$work/inst/share/ombra"
find "$bin/../share/ombra" -maxdepth 1 -type f -exec cp {} "$work/inst/share/ombra/" \;
printf 'Transit Title,Date,Folder,LE\r\nVenus 2004,2004/6/8,Venus04,LEtrv040608.dir\r\n' \
  >"$work/inst/share/ombra/Datasets.csv"

run() {
  cd "$work/user"
  "$work/inst/bin/ombra" >"$work/ombra.log" 2>&1 &
  pid=$!
  window=""
  for _ in $(seq 1 100); do
    window=$(xdotool search --name "^Kova Exercise - Ombra$" 2>/dev/null | head -1 || true)
    [[ -n "$window" ]] && break
    sleep 0.1
  done
  if [[ -z "$window" ]]; then
    echo "no window captioned 'Kova Exercise - Ombra' appeared"; cat "$work/ombra.log"; kill $pid; exit 1
  fi
  echo "found the main window ($window)"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --window "$window" alt+f
  sleep 0.3
  xdotool key x
  for _ in $(seq 1 50); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 $pid 2>/dev/null; then
    echo "the program did not quit through File > Exit"; kill $pid; exit 1
  fi
  wait $pid
  echo "quit through File > Exit"
  [[ -d "$work/user/Users/TRNSIT" ]] || { echo "no work folder Users/TRNSIT/ in the user folder"; exit 1; }
}

run
