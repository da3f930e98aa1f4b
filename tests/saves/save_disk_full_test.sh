#!/usr/bin/env bash
# Saving on a full file system: the old saved game stays whole, no scrap is
# left beside it, and the message line says the disk is full. The full file
# system is a small tmpfs in a mount namespace of the test's own (unshare -rm,
# no root needed); where the system allows no such namespace the test is skipped.
# Usage: save_disk_full_test.sh OMBRAK
set -u
ombrak=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! unshare -rm true 2>/dev/null; then
  echo "SKIPPED: no mount namespace to be had (unshare -rm)"
  exit 77
fi
. "$(dirname "$0")/small_world.sh"
make_small_world "$work/world"
mkdir "$work/play"
cd "$work/play"
printf 'nFull{enter}{right}S' > "$work/make_old"
"$ombrak" --headless "$work/make_old" --data "$work/world" > /dev/null 2>&1
cp Full.osv "$work/old.osv"
printf 'yFull{enter}{left}S' > "$work/save_again"

export ombrak work
unshare -rm bash -c '
  set -u
  mount -t tmpfs -o size=64k tmpfs "$work/play" || exit 2
  cd "$work/play"
  cp "$work/old.osv" Full.osv
  dd if=/dev/zero of=filler bs=1k 2>/dev/null  # until the file system is full
  "$ombrak" --headless "$work/save_again" --data "$work/world" --screens "$work/trace.txt" > "$work/out.txt" 2>&1
  echo $? > "$work/status"
  cp Full.osv "$work/after.osv"
  ls -A > "$work/files"
'
failed=0
check() { if ! eval "$2"; then echo "FAILED: $1"; failed=1; fi; }
check "the game went on to the end of its keys" '[ "$(cat "$work/status")" = 3 ]'
check "the message line says so" 'grep -q "^Disk full" "$work/trace.txt"'
check "the old save is whole" 'cmp -s "$work/old.osv" "$work/after.osv"'
check "nothing else is left in the folder" '[ "$(cat "$work/files" | tr "\n" " ")" = "Full.osv filler " ]'
[ $failed -eq 0 ] || { echo "--- screens:"; cat "$work/trace.txt"; }
exit $failed
