#!/usr/bin/env bash
# Idle cost of the real program: Quorvane in its pick loop in the window host, under a virtual
# X server, after one orbit was drawn; the CPU it uses over ten seconds of waiting (the bar:
# under 2 % of one core). Uses the release build (QUORVANE_BUILD overrides the directory).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${QUORVANE_BUILD:-$root/build/release}" && pwd)"
program_path="$build/apps/quorvane/quorvane"
if [ ! -x "$program_path" ]; then
  echo "idle_program: $program_path is not built (cmake --build $build --target quorvane)" >&2
  exit 1
fi

work="$(mktemp -d)"
server=""
program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n 1 "$work/display")"

# Started in the scratch directory, so an F12 picture would land there.
(cd "$work" && QUORVANE_SCALE=1 QUORVANE_BOARD=vga exec "$program_path" >/dev/null 2>&1) &
program=$!
window="$(timeout 20 xdotool search --sync --onlyvisible --name Quorvane | head -n 1)"
xdotool windowfocus "$window"
sleep 1
# One orbit, so the loop waits as it does in use: after a point, with the status shown.
xdotool mousemove --window "$window" 200 228
sleep 0.2
xdotool click --repeat 2 --delay 60 1
sleep 2

cpu() { awk '{ print $14 + $15 }' "/proc/$program/stat"; }
hz="$(getconf CLK_TCK)"
before="$(cpu)"
sleep 10
after="$(cpu)"
awk -v t=$((after - before)) -v hz="$hz" \
  'BEGIN { printf "quorvane idle in the pick loop: %.2f %% of one core over 10 s\n", t / hz / 10 * 100 }'
