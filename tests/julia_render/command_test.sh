#!/bin/bash
# command_test.sh QUORVANE_JULIA
#
# quorvane-julia as a user runs it: a header saved by the program rendered to the default
# name, to a named file and to standard output (the same bytes); bad files and bad arguments
# refused with exit code 2, a message naming what is wrong and no picture; a picture that
# cannot be written exit code 1; the progress line only on a terminal and not with --quiet.
set -u
julia=$1
here=$(cd "$(dirname "$0")" && pwd)
saved=$here/../e2e/files/julia_100_300.img
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
failed=0
fail() { echo "command_test: $*" >&2; failed=1; }

# expect CODE TEXT ARGS...: the exit code and a text standard error must contain.
expect() {
  local code=$1 text=$2
  shift 2
  "$julia" "$@" >out.txt 2>err.txt
  local got=$?
  [ "$got" -eq "$code" ] || fail "$* exited with $got, not $code: $(cat err.txt)"
  grep -qF -- "$text" err.txt || fail "$*: standard error lacks \"$text\": $(cat err.txt)"
}

# The width and height in a PNG's header.
size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }

"$julia" --help >out.txt 2>err.txt || fail "--help exited with $?"
grep -q "^Usage: quorvane-julia FILE.img" out.txt || fail "--help printed no usage"

cp "$saved" saved.img
"$julia" saved.img 2>err.txt || fail "rendering the saved header exited with $?: $(cat err.txt)"
[ "$(size saved.png)" = 1600x1200 ] || fail "the default picture is $(size saved.png), not 1600x1200"
[ -s err.txt ] && fail "a render whose standard error is not a terminal printed: $(cat err.txt)"
"$julia" saved.img --size 320x240 --limit 300 --colors 16 -o small.png || fail "a named output failed"
[ "$(size small.png)" = 320x240 ] || fail "--size 320x240 gave $(size small.png)"
"$julia" saved.img --size 320x240 --limit 300 --colors 16 -o - | cat >piped.png
cmp -s small.png piped.png || fail "-o - wrote other bytes than the file"

# Bad files: nothing written, the file named.
printf 'short' >short.img
head -c 120 saved.img >unsigned.img && printf 'QUORVKIX' >>unsigned.img
{ cat saved.img; printf 'x'; } >long.img
expect 2 "short.img: is 5 bytes long; a Julia header is exactly 128" short.img
expect 2 "long.img: is 129 bytes long" long.img
expect 2 "unsigned.img: does not end in the signature QUORVKIT" unsigned.img
expect 2 "missing.img: cannot be read: No such file or directory" missing.img
mkdir folder.img
expect 2 "folder.img: cannot be read: Is a directory" folder.img
expect 2 "$(printf 'bad\\x1B[2Jname.img'): cannot be read" "$(printf 'bad\033[2Jname.img')"
for name in short long unsigned missing folder; do
  [ -e $name.png ] && fail "a refused $name.img left $name.png"
done
# A header whose limit field (offset 58) is 0 needs --limit.
{ head -c 58 saved.img; printf '\0\0'; tail -c +61 saved.img; } >nolimit.img
expect 2 "nolimit.img: holds the limit 0 at offset 58; give one with --limit" nolimit.img
"$julia" nolimit.img --limit 100 --size 64x48 || fail "--limit did not stand in for the header's"

# Bad arguments: the usage follows the message.
expect 2 "quorvane-julia: unknown option --bogus" saved.img --bogus
expect 2 "Usage: quorvane-julia" saved.img --bogus
expect 2 "quorvane-julia: no header file given"
expect 2 "--size 0x0: not WIDTHxHEIGHT" saved.img --size 0x0
expect 2 "--colors 8: not 16 or 256" saved.img --colors 8

# A picture that cannot be written.
expect 1 "no/such/folder.png: the picture could not be written: No such file or directory" saved.img --size 8x8 -o no/such/folder.png

# On a terminal: a progress line for a long render, none with --quiet; no picture to it.
python3 - "$julia" saved.img <<'PY' || failed=1
import os, pty, select, struct, subprocess, sys, time

def run(args, wait):
    """Output the program writes to a terminal within `wait` seconds, then ends it."""
    main, side = pty.openpty()
    proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=side, stderr=side)
    os.close(side)
    seen, end = b"", time.monotonic() + wait
    while time.monotonic() < end and b"rows" not in seen:
        ready, _, _ = select.select([main], [], [], 0.1)
        if ready:
            try:
                seen += os.read(main, 4096)
            except OSError:
                break
    proc.kill()
    proc.wait()
    os.close(main)
    return seen.decode(errors="replace")

julia, header = sys.argv[1], sys.argv[2]
# The rabbit's interior runs every start to the limit: minutes of work on one thread, and the
# line must come after about a second.
with open(header, "rb") as f:
    data = bytearray(f.read())
data[8:24] = struct.pack("<dd", -0.1226, 0.7449)
with open("rabbit.img", "wb") as f:
    f.write(data)
slow = [julia, "rabbit.img", "--exact", "--threads", "1", "--size", "4000x3000", "--limit", "2000000", "-o", "slow.png"]
seen = run(slow, 30)
if "quorvane-julia: " not in seen or " rows, about " not in seen:
    sys.exit("command_test: no progress line on a terminal: %r" % seen)
seen = run(slow + ["--quiet"], 2)
if seen:
    sys.exit("command_test: --quiet printed %r" % seen)
seen = run([julia, header, "-o", "-"], 10)
if "standard output is a terminal" not in seen:
    sys.exit("command_test: -o - wrote to a terminal: %r" % seen[:200])
PY

exit $failed
