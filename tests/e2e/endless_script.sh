#!/bin/bash
# endless_script.sh PLAY
#
# A script that never ends, on a pipe, is refused once it passes the size a script may have:
# a script error (exit code 2) naming the line, where it used to be read on without end.
set -u
play=$1
line="# $(printf '%1000s' '' | tr ' ' x)"
message=$(yes "$line" | "$play" /dev/stdin 2>&1 >/dev/null)
code=$?
if [ "$code" != 2 ]; then
  echo "endless_script: exit code $code, wanted 2: $message" >&2
  exit 1
fi
# 268435456 bytes hold 267632 lines of 1003 bytes and a part of the next.
wanted="/dev/stdin:267633: the script is longer than 268435456 bytes (256 MiB)"
if [ "$message" != "$wanted" ]; then
  echo "endless_script: said \"$message\", wanted \"$wanted\"" >&2
  exit 1
fi
