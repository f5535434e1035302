#!/usr/bin/env bash
# zra-reader --open FILE in a real X server: the main window comes up with the file's name in its
# title. Arguments: the program and the sample-sprite maker.
set -u
program=$1
sample=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$sample" "$work/walk.zra" 3 32 24 || exit 1
export ZRA_READER_NO_SETTINGS=1 QT_QPA_PLATFORM=xcb
# A display number of its own, so that two runs at once (two builds tested together) do not meet.
xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" bash -c '
  "$0" --open "$1" 2>/dev/null &
  pid=$!
  for _ in $(seq 150); do
    if xdotool search --name "^walk\.zra .* Varnek" >/dev/null 2>&1; then
      kill "$pid"
      exit 0
    fi
    sleep 0.1
  done
  echo "no window titled walk.zra came up" >&2
  kill "$pid"
  exit 1' "$program" "$work/walk.zra"
