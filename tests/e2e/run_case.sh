#!/bin/bash
# run_case.sh PLAY CHECK SCRIPT [PROGRAM ARGUMENTS...]
#
# Runs one play script through the headless runner in a scratch directory named after the
# script, then the picture checks of its '#check: DUMP OPERATION...' lines. Other header lines:
#   #exit: N        the runner's expected exit code (default 0)
#   #output: TEXT   a text the program's standard output must contain
#   #error: TEXT    a line the run's standard error must hold, whole
#   #same: A B      files A and B written by the run are equal byte for byte
#   #differ: A B    files A and B written by the run differ
#   #bytes: F REF   file F written by the run equals REF (beside the script) byte for byte
#   #absent: GLOB   the run wrote no file matching GLOB (names beginning with a dot too)
#   #stress         run the script a second time with QUORVANE_IRQ_STRESS=1 and require the
#                   same dumps
set -u
play=$1 check=$2 script=$3
shift 3
name=$(basename "$script" .play)
work=${E2E_WORK:-$PWD}/$name
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 2

want_exit=$(sed -n 's/^#exit: *//p' "$script" | tail -n 1)
want_exit=${want_exit:-0}

run() {  # run DIR [ENV...]
  local dir=$1
  shift
  mkdir -p "$dir"
  (cd "$dir" && env "$@" "$play" "$script" -- "${args[@]}" >stdout.txt 2>stderr.txt)
  local code=$?
  cat "$dir/stdout.txt"
  cat "$dir/stderr.txt" >&2
  if [ "$code" != "$want_exit" ]; then
    echo "run_case: $name: exit code $code, wanted $want_exit" >&2
    return 1
  fi
  # A failed expect names the script; with a wanted non-zero exit the code alone cannot tell.
  if grep -q "$(basename "$script")" "$dir/stderr.txt"; then
    echo "run_case: $name: the runner reported a failed expectation" >&2
    return 1
  fi
  while IFS= read -r text; do
    if ! grep -qF -- "$text" "$dir/stdout.txt"; then
      echo "run_case: $name: output lacks \"$text\"" >&2
      return 1
    fi
  done < <(sed -n 's/^#output: *//p' "$script")
  while IFS= read -r text; do
    if ! grep -qxF -- "$text" "$dir/stderr.txt"; then
      echo "run_case: $name: standard error lacks the line \"$text\"" >&2
      return 1
    fi
  done < <(sed -n 's/^#error: *//p' "$script")
  while IFS= read -r line; do
    eval "set -- $line"
    (cd "$dir" && "$check" "$@") || return 1
  done < <(sed -n 's/^#check: *//p' "$script")
  local a b
  while read -r a b; do
    cmp "$dir/$a" "$dir/$b" || { echo "run_case: $name: $a and $b differ" >&2; return 1; }
  done < <(sed -n 's/^#same: *//p' "$script")
  while read -r a b; do
    if cmp -s "$dir/$a" "$dir/$b"; then echo "run_case: $name: $a equals $b" >&2; return 1; fi
  done < <(sed -n 's/^#differ: *//p' "$script")
  while read -r a b; do
    cmp "$dir/$a" "$(dirname "$script")/$b" || { echo "run_case: $name: $a is not $b" >&2; return 1; }
  done < <(sed -n 's/^#bytes: *//p' "$script")
  # A name typed as empty would save as ".vec": the pattern must see names that begin with a dot
  # (compgen -G does not, whatever dotglob says).
  while read -r a; do
    if (shopt -s nullglob dotglob; found=("$dir"/$a); [ -e "${found[0]:-}" ]); then echo "run_case: $name: wrote $a" >&2; return 1; fi
  done < <(sed -n 's/^#absent: *//p' "$script")
}

args=("$@")
run plain || exit 1
if grep -q '^#stress' "$script"; then
  run stress QUORVANE_IRQ_STRESS=1 || exit 1
  for dump in plain/*.pgm; do
    [ -e "$dump" ] || continue
    if ! cmp -s "$dump" "stress/$(basename "$dump")"; then
      echo "run_case: $name: $(basename "$dump") differs under interrupt stress" >&2
      exit 1
    fi
  done
fi
exit 0
