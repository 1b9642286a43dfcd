#!/usr/bin/env bash
# The window host's present at 640x480 into a 1920x1080 full screen, on a virtual X server
# (the renderer is whatever SDL picks there), and the CPU Quorvane uses while the pointer moves
# over its window without a pause (on the render path it picks there; render_cost.sh compares
# the paths). Uses the release build (QUORVANE_BUILD overrides it).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${QUORVANE_BUILD:-$root/build/release}"
bench="$build/bench/window/present_bench"
quorvane="$build/apps/quorvane/quorvane"
for program in "$bench" "$quorvane"; do
  if [ ! -x "$program" ]; then
    echo "present: $program is not built" >&2
    exit 1
  fi
done

source "$root/bench/virtual_display.bash"
start_virtual_display 1920x1080

"$bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

# Pointer motion: Quorvane in its pick loop at the scale that fits, the pointer moved across
# the picture 1000 times as fast as xdotool goes.
(cd "$work" && exec "$quorvane" >/dev/null) &
program=$!
window="$(timeout 20 xdotool search --sync --onlyvisible --name Quorvane | head -n 1)"
sleep 2
cpu() { awk '{ print $14 + $15 }' "/proc/$program/stat"; }
hz="$(getconf CLK_TCK)"
before="$(cpu)"
start="$(date +%s%N)"
for i in $(seq 1000); do
  xdotool mousemove --window "$window" $((100 + i % 400)) $((100 + i % 300))
done
end="$(date +%s%N)"
after="$(cpu)"
echo "pointer motion: $(awk -v t=$((after - before)) -v hz="$hz" -v ns=$((end - start)) \
  'BEGIN { printf "%.1f", t / hz / (ns / 1e9) * 100 }') % of one core over $(( (end - start) / 1000000 )) ms"
# Through the keyboard focus: a key sent to the window itself would outlive the window.
xdotool windowfocus --sync "$window" key alt+q || true
