#!/usr/bin/env bash
# Builds the program, makes a sample sprite with the tests' generator and saves pictures of the
# real windows, drawn by the X server under Xvfb, and an animated GIF made by the program, into docs/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/setup.sh >&2
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target zra-sample zra-screens zra-reader >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
build/tests/zra-sample "$work/sample.zra" 8 96 128
mkdir -p docs
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/zra-screens "$work/sample.zra" docs
# The animation in README: the program's own GIF of a sample that sways through a whole cycle.
build/tests/zra-sample "$work/sway.zra" 13 96 128
build/app/zra-reader --gif=100 "$work/sway.zra" docs/animation.gif
ls docs/*.png docs/*.gif
