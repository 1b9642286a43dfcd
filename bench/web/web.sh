#!/usr/bin/env bash
# The web page beside the native programs, in one run: the orbit of (200, 228) at limit 65536
# with trace lines in headless chromium against quorvane-play (the bar: at most 2x), the idle
# page's CPU (chromium with the page minus chromium with a blank page; the bar: under 1 % of a
# core) and the size of the module (the .wasm and its script; the bar: under 2 MiB). Speed is
# also given beside quorvane-play built with the software 80-bit type (build/soft-extended).
# Uses the release build and build/web (scripts/web builds it).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${QUORVANE_BUILD:-$root/build/release}"
# The second yardstick: quorvane-play with the software 80-bit type, as the page has it.
soft="$root/build/soft-extended"
if [ ! -f "$soft/build.ninja" ]; then
  cmake -S "$root" -B "$soft" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANE_SOFT_EXTENDED=ON >/dev/null
fi
cmake --build "$soft" --target quorvane-play >/dev/null
export QUORVANE_PLAY_SOFT="$soft/apps/quorvane-play/quorvane-play"
exec node "$root/bench/web/web_bench.mjs" --source "$root" --web "$root/build/web" \
  --tools "$root/build/web-tools" --play "$build/apps/quorvane-play/quorvane-play" \
  --work "$build/bench/web"
