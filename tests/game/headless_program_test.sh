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
# Key files: a regular file or standard input, at most 16 MiB.
refused() {  # what, then the command
  local what=$1; shift
  timeout 20 "$@" > out.txt 2> err.txt; status=$?
  check "$what: status 2" '[ $status -eq 2 ]'
  check "$what: message" 'grep -q "cannot read keys from" err.txt'
}
head -c $((16 * 1024 * 1024 + 1)) /dev/zero | tr '\0' '\n' > huge  # line ends: no keys
refused "a key file over 16 MiB" "$ombrak" --headless huge --data .
refused "over 16 MiB on standard input" sh -c '"$0" --headless - --data . < huge' "$ombrak"
refused "a device" "$ombrak" --headless /dev/zero --data .
mkdir keys.d
refused "a folder" "$ombrak" --headless keys.d --data .
mkfifo keys.fifo
refused "a FIFO" "$ombrak" --headless keys.fifo --data .
head -c $((16 * 1024 * 1024)) huge > largest
timeout 60 "$ombrak" --headless largest --data . > out.txt 2> err.txt; status=$?
check "a key file of 16 MiB is played" '[ $status -eq 3 ]'
rm -f huge largest

"$ombrak" --headless keys --data . --clock '' > out.txt 2> err.txt; status=$?
check "an empty clock: status 2" '[ $status -eq 2 ]'
check "an empty clock: message" 'grep -q -- "--clock takes seconds" err.txt'
exit $failed
