#!/bin/bash
# record_replay.sh QUORVANE QUORVANE_PLAY
#
# A live session in the window under a virtual X server, driven with xdotool and recorded with
# QUORVANE_RECORD: a double click at limit 256, multi-point mode and limit 4096, a second
# orbit slowed by the pace with a picture saved (F12) while it is drawn and Esc after it, a
# third orbit with its picture once it is done, a vector chain of single clicks ended by a
# double click with a picture of its walk, and Alt-Q. quorvane-play then replays the
# recording, and every picture it saves must equal the live one pixel for pixel. A second
# session killed in the middle must leave a script that is valid up to its last line.
set -u
quorvane=$1 play=$2
work=$(mktemp -d)
server="" program=""
cleanup() {
  [ -n "$program" ] && kill -9 "$program" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "record_replay: $*" >&2; exit 1; }

Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
server=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
unset WAYLAND_DISPLAY QUORVANE_BOARD QUORVANE_VIDEO_KB QUORVANE_MOUSE QUORVANE_IRQ_STRESS

# start NAME [ENV...]: runs quorvane in $work/NAME recording NAME.play; sets $window.
start() {
  local name=$1
  shift
  mkdir -p "$work/$name"
  (cd "$work/$name" && exec env QUORVANE_SCALE=1 QUORVANE_RECORD=session.play "$@" \
    "$quorvane" >stdout.txt 2>stderr.txt) &
  program=$!
  # A window that goes away during a search ends xdotool with BadWindow: search again.
  window=
  for _ in $(seq 400); do
    window=$(timeout 5 xdotool search --onlyvisible --name Quorvane 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.05
  done
  [ -n "$window" ] || fail "no window appeared"
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
}
at() { xdotool mousemove --window "$window" "$1" "$2"; }

start live QUORVANE_PACE=at
sleep 0.5
at 200 228
sleep 0.3
xdotool click --repeat 2 --delay 60 1
sleep 1.5
xdotool key F2 KP_Add KP_Add KP_Add KP_Add
sleep 0.3
at 205 230
sleep 0.3
xdotool click --repeat 2 --delay 60 1
sleep 0.4
xdotool key F12
sleep 0.2
xdotool key Escape
sleep 0.5
xdotool key ctrl+F12 ctrl+F12 ctrl+F12
at 250 200
sleep 0.3
xdotool click --repeat 2 --delay 60 1
sleep 3
xdotool key F12
sleep 0.5
# A vector chain: two single clicks, then a double click that ends it and starts the walk.
at 150 300
sleep 0.3
xdotool click 1
sleep 0.6
at 165 290
sleep 0.6
xdotool click 1
sleep 0.6
at 175 300
sleep 0.3
xdotool click --repeat 2 --delay 60 1
sleep 3
xdotool key F12
sleep 0.5
# Alt-Q, again every two seconds while the program runs on (a key typed while it waits for a
# second click is lost to that wait); after half a minute it is a failure.
for attempt in $(seq 15); do
  xdotool key alt+q
  for _ in $(seq 20); do kill -0 "$program" 2>/dev/null || break 2; sleep 0.1; done
done
kill -0 "$program" 2>/dev/null && fail "the live session did not end after Alt-Q"
wait "$program"
code=$?
program=""
[ $code -eq 0 ] || fail "the live session ended with $code: $(cat "$work/live/stderr.txt")"

recording=$work/live/session.play
[ "$(ls "$work"/live/quorvane-*.png 2>/dev/null | wc -l)" -eq 3 ] || fail "the live session saved no three pictures"
[ "$(grep -c '^screenshot ' "$recording")" -eq 3 ] || fail "the recording names no three pictures"
[ "$(grep -v '^#' "$recording" | tail -n 1)" = "key Alt-Q" ] || fail "the recording does not end with Alt-Q"

mkdir "$work/replay"
(cd "$work/replay" && "$play" "$recording" >stdout.txt 2>stderr.txt) ||
  fail "the replay failed: $(cat "$work/replay/stderr.txt")"
for picture in "$work"/live/quorvane-*.png; do
  name=$(basename "$picture")
  cmp -s "$picture" "$work/replay/$name" || fail "$name of the replay differs from the live one"
done

# Killed in the middle: every line written is complete, and the script replays.
start killed
at 200 228
sleep 0.3
xdotool click --repeat 2 --delay 60 1
sleep 0.5
xdotool key F6
sleep 0.2
kill -9 "$program"
wait "$program" 2>/dev/null
program=""
[ "$(tail -c 1 "$work/killed/session.play" | od -An -c | tr -d ' ')" = '\n' ] ||
  fail "the killed session's recording ends inside a line"
(cd "$work/killed" && "$play" session.play >replay.txt 2>&1) ||
  fail "the killed session's recording does not replay: $(cat "$work/killed/replay.txt")"
echo "record_replay: live and replayed pictures are equal"
