#!/usr/bin/env bash
# The web page beside the native programs, in one run: the orbit of (200, 228) at limit 65536
# with trace lines in headless chromium against quorvane-play (the bar: at most 2x), the idle
# page's CPU (chromium with the page minus chromium with a blank page; the bar: under 1 % of a
# core) and the size of the module (the .wasm and its script; the bar: under 2 MiB).
# Uses the release build and build/web (scripts/web builds it).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${QUORVANE_BUILD:-$root/build/release}"
exec node "$root/bench/web/web_bench.mjs" --source "$root" --web "$root/build/web" \
  --tools "$root/build/web-tools" --play "$build/apps/quorvane-play/quorvane-play" \
  --work "$build/bench/web"
