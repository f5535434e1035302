#!/usr/bin/env bash
# Sets up, builds from scratch and runs every test: first a normal build, then the whole suite
# again under AddressSanitizer and UndefinedBehaviorSanitizer (clang, with the fuzz targets
# replaying their corpora through libFuzzer).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/setup.sh

jobs="$(nproc)"

echo "== build (RelWithDebInfo, g++)"
rm -rf build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++
cmake --build build -j "$jobs"
(cd build && ctest -j "$jobs" --output-on-failure)

echo "== build (AddressSanitizer + UndefinedBehaviorSanitizer, clang)"
rm -rf build-asan
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DZRA_SANITIZE=ON -DZRA_FUZZ=ON -DZRA_BENCH=OFF
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest -j "$jobs" --output-on-failure)
