#!/bin/bash
# play_usage.sh PLAY
#
# The usage of quorvane-play: asked for (--help, -h) on standard output with exit code 0; for a
# command line it cannot run, on standard error with exit code 2.
set -u
play=$1
failed=0
# ARGUMENTS | exit code | where the usage goes
while IFS='|' read -r arguments code stream; do
  read -ra words <<<"$arguments"
  "$play" "${words[@]}" >out.txt 2>err.txt
  got=$?
  if [ "$got" != "$code" ] || ! grep -q '^usage: quorvane-play SCRIPT' "$stream.txt"; then
    echo "play_usage: '$arguments' gave exit code $got (wanted $code) and no usage on $stream" >&2
    failed=1
  fi
  other=$([ "$stream" = out ] && echo err || echo out)
  if [ -s "$other.txt" ]; then
    echo "play_usage: '$arguments' wrote to std$other too" >&2
    failed=1
  fi
done <<'CASES'
--help|0|out
-h|0|out
|2|err
a.play b.play|2|err
CASES
exit $failed
