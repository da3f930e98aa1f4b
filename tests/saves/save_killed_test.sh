#!/usr/bin/env bash
# A game killed with SIGKILL while it saves, again and again: the saved game
# left behind is always whole and loads, the old one or the new one.
# Usage: save_killed_test.sh OMBRAK [TIMES]
set -u
ombrak=$(realpath "$1")
times=${2:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/small_world.sh"
make_small_world "$work/world"
play="$work/play"
mkdir "$play"
cd "$play"
run() { "$ombrak" --headless "$1" --data "$work/world" > out.txt 2>&1; }

# The two saves a killed game switches between: A here, B one step left.
printf 'nCrash{enter}{right}S' > make_a
run make_a
cp Crash.osv "$work/a.osv"
printf 'yCrash{enter}{left}S' > make_b
run make_b
cp Crash.osv "$work/b.osv"
if cmp -s "$work/a.osv" "$work/b.osv"; then echo "FAILED: the two saves do not differ"; exit 1; fi

# Saving back and forth as fast as the game can, from A.
{ printf 'yCrash{enter}'; for _ in $(seq 40); do printf '{left}S{right}S'; done; } > saving
cp "$work/a.osv" Crash.osv
microseconds_of() { local start; start=$(date +%s%N); run "$1"; echo $(( ($(date +%s%N) - start) / 1000 )); }
printf 'yCrash{enter}' > load
cp "$work/a.osv" Crash.osv
loading=$(microseconds_of load)
took=$(microseconds_of saving)
if ! cmp -s Crash.osv "$work/a.osv"; then echo "FAILED: the full run did not end on A"; exit 1; fi

loads() {  # whether the saved game loads: the map and its status lines come up
  run load
  grep -q '^Level: 1 ' out.txt
}
# One worker's share of the kills, in a folder of its own; its counts go to
# the file "counts" there. How long a load and a whole run take is measured
# there too, again now and then: the other workers and whatever else runs on
# the machine make both slower than they were alone. Where the machine's load
# changed too much for enough kills to come while saving, it goes on killing,
# up to four times its share.
kill_loop() {
  local folder=$1 count=$2 runs=0 killed=0 mid_save=0 failed=0 game wait_us loading took
  mkdir -p "$folder"
  cp saving load "$folder/"
  cd "$folder"
  RANDOM=$3
  while [ "$runs" -lt "$count" ] || { [ "$mid_save" -lt $((count / 10)) ] && [ "$runs" -lt $((count * 4)) ]; }; do
    if [ $((runs % 25)) -eq 0 ]; then
      cp "$work/a.osv" Crash.osv
      loading=$(microseconds_of load)
      took=$(microseconds_of saving)
      [ "$took" -gt $((loading + 1000)) ] || took=$((loading + 1000))
    fi
    runs=$((runs + 1))
    cp "$work/a.osv" Crash.osv
    "$ombrak" --headless saving --data "$work/world" > /dev/null 2>&1 &
    game=$!
    # A moment anywhere in the saving, after the load (a kill before it shows nothing).
    wait_us=$(( loading + (RANDOM * 32768 + RANDOM) % (took - loading) ))
    sleep "$(printf '%d.%06d' $((wait_us / 1000000)) $((wait_us % 1000000)))"
    kill -KILL "$game" 2>/dev/null
    { wait "$game"; } 2>/dev/null
    [ $? -eq 137 ] && killed=$((killed + 1))
    # A kill between the new file's making and its rename leaves it behind.
    compgen -G '.ombrak-*.tmp' > /dev/null && mid_save=$((mid_save + 1))
    if ! cmp -s Crash.osv "$work/a.osv" && ! cmp -s Crash.osv "$work/b.osv"; then
      echo "FAILED: a kill after ${wait_us} us left a save that is neither the old nor the new one"
      failed=1
    elif ! loads; then
      echo "FAILED: a kill after ${wait_us} us left a save that does not load:"; cat out.txt; failed=1
    fi
    rm -f .ombrak-*.tmp
  done
  echo "$runs $killed $mid_save $failed" > counts
}
workers=4
for w in $(seq $workers); do
  kill_loop "$work/worker$w" $((times / workers)) "$w" &
done
wait
read -r runs killed mid_save failed < <(cat "$work"/worker*/counts |
  awk '{ r += $1; k += $2; m += $3; f += $4 } END { print r, k, m, (f > 0 ? 1 : 0) }')
echo "$killed of $runs runs were killed while running, $mid_save of them while saving (a whole run alone takes ${took} us)"
if [ "$mid_save" -lt $((times / 10)) ]; then echo "FAILED: too few kills came while saving to show anything"; failed=1; fi
exit "$failed"
