#!/usr/bin/env bash
# Idle cost and key latency of the window host, under a virtual X server: the CPU a program
# polling like the pick loop uses over ten seconds of waiting (the bar: under 2 % of one core),
# and the time from starting `xdotool key` to the program printing the key (an upper bound on
# the latency: it includes xdotool's own start-up, reported beside it).
# Uses the release build (QUORVANE_BUILD overrides the build directory).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${QUORVANE_BUILD:-$root/build/release}"
probe="$build/bench/idle/idle_probe"
if [ ! -x "$probe" ]; then
  echo "idle: $probe is not built (cmake --build $build --target idle_probe)" >&2
  exit 1
fi

source "$root/bench/virtual_display.bash"
start_virtual_display 1024x768

mkfifo "$work/out"
QUORVANE_SCALE=1 "$probe" >"$work/out" &
program=$!
exec 4<"$work/out"
window="$(timeout 20 xdotool search --sync --onlyvisible --name Quorvane | head -n 1)"
xdotool windowfocus "$window"
sleep 2  # let start-up settle

cpu() { awk '{ print $14 + $15 }' "/proc/$program/stat"; }
hz="$(getconf CLK_TCK)"
before="$(cpu)"
sleep 10
after="$(cpu)"
idle="$(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.2f", t / hz / 10 * 100 }')"

now() { date +%s%N; }
latencies=()
tool=()
for _ in $(seq 20); do
  start="$(now)"
  xdotool key a
  sent="$(now)"
  while read -r line <&4; do [ "${line#key}" != "$line" ] && break; done
  seen="$(now)"
  latencies+=($(( (seen - start) / 1000 )))
  tool+=($(( (sent - start) / 1000 )))
  sleep 0.1
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] / 1000 }'; }
maximum() { printf '%s\n' "$@" | sort -n | tail -n 1 | awk '{ printf "%.1f", $1 / 1000 }'; }

xdotool key alt+q
wait "$program" 2>/dev/null || true
program=""

verdict() { awk -v v="$1" 'BEGIN { exit !(v >= 2) }' && echo "OVER THE BAR" || echo "within the bar"; }
echo "idle CPU: $idle % of one core over 10 s ($(verdict "$idle"): < 2 %)"
echo "key latency: median $(median "${latencies[@]}") ms, max $(maximum "${latencies[@]}") ms" \
  "over 20 keys, from starting xdotool (xdotool itself: median $(median "${tool[@]}") ms)"

# Quorvane itself, waiting in its pick loop with the cursor shown, when it is built.
quorvane="$build/apps/quorvane/quorvane"
if [ -x "$quorvane" ]; then
  (cd "$work" && QUORVANE_SCALE=1 exec "$quorvane" >/dev/null) &
  program=$!
  window="$(timeout 20 xdotool search --sync --onlyvisible --name Quorvane | head -n 1)"
  xdotool windowfocus "$window"
  sleep 3
  before="$(cpu)"
  sleep 10
  after="$(cpu)"
  idle="$(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.2f", t / hz / 10 * 100 }')"
  xdotool key alt+q
  wait "$program" 2>/dev/null || true
  program=""
  echo "idle CPU of quorvane in its pick loop: $idle % of one core over 10 s ($(verdict "$idle"): < 2 %)"
fi
