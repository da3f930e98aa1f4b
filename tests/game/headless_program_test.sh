#!/usr/bin/env bash
# The program's own contract: the screen on standard output, exit statuses,
# a trace only when asked for.
set -u
ombrak=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '1000\r\n' > config.omb
{ for i in $(seq 94); do printf '1\r\n'; done; for i in $(seq 94); do printf 'label\r\n'; done; } > OMBRAK.DAT
failed=0
check() { if ! eval "$2"; then echo "FAILED: $1"; failed=1; fi; }

printf 'n' | "$ombrak" --headless - --data . > out.txt; status=$?
check "keys ran out: status 3" '[ $status -eq 3 ]'
check "25 lines" '[ "$(wc -l < out.txt)" -eq 25 ]'
check "the question" 'grep -qx "Are you playing a saved game <y/n>:n" out.txt'
check "no trace without --screens" '[ "$(ls)" = "$(printf "OMBRAK.DAT\nconfig.omb\nout.txt")" ]'

printf 'nBob{enter}' > keys
"$ombrak" --headless keys --data . --screens trace.txt > out.txt; status=$?
check "fatal error: status 1" '[ $status -eq 1 ]'
check "file not found shown" 'grep -qx "File not found" out.txt'
check "trace has the pause" 'grep -qx "=== pause 1" trace.txt'

printf '{nokey}' > bad
"$ombrak" --headless bad --data . > out.txt 2> err.txt; status=$?
check "bad key file: status 2" '[ $status -eq 2 ]'
check "bad key file: message" 'grep -q "unknown key {nokey}" err.txt'
exit $failed
