#!/usr/bin/env bash
# The window host's pace under a virtual X server: at three settings, the operations a second
# pace_probe reaches (from the time between its "start" and "end" lines) against the set value,
# and the CPU the slowest pace of the keys (220 operations a second) costs (the goal: under 2 %
# of a core): while the program draws, so that a picture is presented 60 times a second, and
# while it only reads the clock, the pacing alone. Uses the release build (QUORVANE_BUILD
# overrides it).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${QUORVANE_BUILD:-$root/build/release}"
probe="$build/bench/pace/pace_probe"
if [ ! -x "$probe" ]; then
  echo "pace: $probe is not built (cmake --build $build --target pace_probe)" >&2
  exit 1
fi

source "$root/bench/virtual_display.bash"
start_virtual_display 1024x768

hz="$(getconf CLK_TCK)"
now() { date +%s%N; }

# measure PACE OPERATIONS [bios]: prints the reached rate, the error and the CPU share of one
# core.
measure() {
  local pace=$1 operations=$2 kind=${3:-}
  local out="$work/out.$pace$kind"
  mkfifo "$out"
  QUORVANE_SCALE=1 QUORVANE_PACE="$pace" "$probe" "$operations" $kind >"$out" 2>/dev/null &
  program=$!
  local start="" end="" cpu0=0 cpu1=0 line
  while read -r line; do
    case "$line" in
      start) start="$(now)"; cpu0="$(awk '{ print $14 + $15 }' "/proc/$program/stat")" ;;
      end) end="$(now)"; cpu1="$(awk '{ print $14 + $15 }' "/proc/$program/stat")"; break ;;
    esac
  done <"$out"
  wait "$program" 2>/dev/null || true
  program=""
  awk -v pace="$pace" -v kind="${kind:-drawing}" -v n="$operations" -v ns=$((end - start)) -v t=$((cpu1 - cpu0)) -v hz="$hz" \
    'BEGIN { s = ns / 1e9; rate = n / s;
             printf "pace %-8s %-8s reached %10.0f ops/s (%+.2f %%) over %.1f s, CPU %.2f %% of a core\n",
                    pace, kind, rate, (rate / pace - 1) * 100, s, t / hz / s * 100 }'
}

# About ten seconds at each pace.
measure 220 2200
measure 220 2200 bios
measure 10000 100000
measure 1388889 13888890
