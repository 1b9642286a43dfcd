#!/usr/bin/env bash
# What the window costs on a display without a graphics processor: Quorvane under a virtual X
# server (whose GL is Mesa's software llvmpipe), each render path in the same run, the CPU time
# of the program and of the X server together per second of wall time (100 % = one core):
#   pointer circling   the pointer moved in circles over the window at scale 2 (1280x960),
#                      about 60 moves a second for 5 s, the program in its pick loop
#   paced orbit        an orbit unfolding at QUORVANE_PACE=20000 at scale 1, 5 s of it
#   idle               the pick loop waiting at scale 2, nothing moving, 5 s
# Paths: accelerated (the renderer's textures, the whole window drawn each picture), software
# (the window's surface, only the changed rows) and auto (what Quorvane picks here).
# Uses the release build (QUORVANE_BUILD overrides it); ROUNDS=N repeats each figure and gives
# the median (default 1).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${QUORVANE_BUILD:-$root/build/release}"
quorvane="$build/apps/quorvane/quorvane"
rounds="${ROUNDS:-1}"
if [ ! -x "$quorvane" ]; then
  echo "render_cost: $quorvane is not built" >&2
  exit 1
fi
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "render_cost: $tool is needed" >&2; exit 1; }
done

source "$root/bench/virtual_display.bash"
start_virtual_display 1920x1080

hz="$(getconf CLK_TCK)"
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
now() { date +%s%N; }

# start PATH SCALE [VARIABLE=VALUE...]: Quorvane in its pick loop; sets $program and $window.
start() {
  local path=$1 scale=$2
  shift 2
  (cd "$work" && exec env QUORVANE_RENDER="$path" QUORVANE_SCALE="$scale" "$@" "$quorvane" \
    >/dev/null 2>&1) &
  program=$!
  window="$(timeout 20 xdotool search --sync --onlyvisible --name Quorvane | head -n 1)"
  sleep 1.5  # start-up and the first pictures
}

stop() {
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  program=""
}

# measure COMMAND...: runs the command and prints the CPU percentage of the program and the
# server over its run: "TOTAL PROGRAM SERVER".
measure() {
  local p0 s0 t0 p1 s1 t1
  p0="$(ticks "$program")" s0="$(ticks "$server")" t0="$(now)"
  "$@"
  p1="$(ticks "$program")" s1="$(ticks "$server")" t1="$(now)"
  awk -v p=$((p1 - p0)) -v s=$((s1 - s0)) -v hz="$hz" -v ns=$((t1 - t0)) 'BEGIN {
    wall = ns / 1e9
    printf "%.2f %.2f %.2f\n", (p + s) / hz / wall * 100, p / hz / wall * 100, s / hz / wall * 100 }'
}

# 300 moves round a circle of radius 300 about the window's middle, 1/60 s apart, as one
# xdotool call (a call per move would cost more than the moves).
read -ra circle < <(awk 'BEGIN { for (i = 0; i < 300; ++i) { a = i * 2 * 3.14159265 / 60
  printf "mousemove --window WINDOW %d %d sleep 0.0167 ", 640 + 300 * cos(a), 480 + 300 * sin(a) }; print "" }')
circling() { xdotool "${circle[@]/#WINDOW/$window}"; }

pointer_figure() {
  start "$1" 2
  measure circling
  stop
}

orbit_figure() {
  start "$1" 1 QUORVANE_PACE=20000
  # A point of the set: its orbit takes about 8 s at this pace.
  xdotool mousemove --window "$window" 200 228 click --repeat 2 --delay 60 1
  sleep 0.5
  measure sleep 5
  stop
}

idle_figure() {
  start "$1" 2
  xdotool mousemove 5 5
  sleep 0.5
  measure sleep 5
  stop
}

# median FIGURE PATH: the figure's median line over the rounds.
median() {
  local i lines=()
  for i in $(seq "$rounds"); do lines+=("$("$1_figure" "$2")"); done
  printf '%s\n' "${lines[@]}" | sort -n | awk '{ v[NR] = $0 } END { print v[int((NR + 1) / 2)] }'
}

paths=(accelerated software auto)
printf '%-20s' "CPU, % of a core"
for path in "${paths[@]}"; do printf '%26s' "$path"; done
printf '\n'
for figure in pointer orbit idle; do
  case $figure in
    pointer) label="pointer circling" ;;
    orbit) label="paced orbit" ;;
    idle) label="idle" ;;
  esac
  printf '%-20s' "$label"
  for path in "${paths[@]}"; do
    read -r total own x < <(median "$figure" "$path")
    printf '%26s' "$(printf '%.1f (%.1f + X %.1f)' "$total" "$own" "$x")"
  done
  printf '\n'
done
echo "each: program + X server (program + X alone); accelerated is the texture path" \
  "(QUORVANE_RENDER=accelerated), software the window surface"
