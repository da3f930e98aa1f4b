#!/usr/bin/env bash
# The CPU an idle game uses, in a window (Xvfb) or a terminal (tmux): starts the
# game, brings it to a place with keys, then measures its CPU time while
# nobody presses anything. Prints one line: "<percent>".
# Usage: idle_cpu.sh BUILD_DIR window|terminal PLACE [SECONDS]   (IDLE_SHOW=1 shows the
# CPU counts and the terminal's screen on standard error)
#   PLACE: question  the first question of start-up
#          map       a new game on the map
#          label     a saved game standing on a cell with a label (a key),
#                    which the map's wait prints again five times a second
#          dungeon   a saved game on a dungeon level with five monsters moving
#          shop      inside the city's shop, at its question
set -euo pipefail
build=$(realpath "$1")
backend=$2
place=$3
seconds=${4:-10}
world=$(mktemp -d)
home=$(mktemp -d)
session="idle$$"
cleanup() {
  if [ "$backend" = terminal ]; then tmux -L "$session" kill-server 2>/dev/null || true; fi
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
  rm -rf "$world" "$home"
}
trap cleanup EXIT

cp -r "$build/share/ombrak/." "$world/"
printf '3000\r\n' > "$world/config.omb"
keys=()
case "$place" in
  question) ;;
  map) keys=(n Idle Enter) ;;
  label|dungeon|shop)
    # A small map of the place, reached by loading a saved game at row 10,
    # column 5: on a key, on the dungeon's floor, or left of the city's shop door.
    row() { printf '%s\r\n' "$1"; }
    wall=$(printf '%064d' 0 | tr 0 a)q
    floor="f$(printf '%062d' 0 | tr 0 .)fq"
    case "$place" in
      label) map=world1.map; depth=1 ;;
      dungeon) map=level1.map; depth=2 ;;
      shop) map=city.map; depth=0 ;;
    esac
    door=$floor
    [ "$place" = label ] && door="f...#$(printf '%058d' 0 | tr 0 .)fq"
    [ "$place" = shop ] && door="f....n$(printf '%057d' 0 | tr 0 .)fq"
    { row "$wall"; for r in $(seq 2 19); do if [ "$r" = 10 ]; then row "$door"; else row "$floor"; fi; done; row "$wall"; } > "$world/$map"
    {
      for _ in $(seq 94); do printf ' 1 \r\n'; done
      printf '%s\r\n' "$map"
      cat "$world/$map" | tr -d '\r' | while IFS= read -r line; do printf '%s\r\n' "$line"; done
      for value in 1 10 5 1 20 "$depth" 1 50 0 0 0 5 55 55 0 0 0 0 0 0 0; do printf ' %s \r\n' "$value"; done
    } > "$home/Idle.osv"
    keys=(y Idle Enter)
    [ "$place" = shop ] && keys+=(Right y)
    ;;
  *) echo "unknown place $place" >&2; exit 2 ;;
esac

if [ "$backend" = window ]; then
  exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null & echo "pid $!")
  read -r _ server <&3
  read -r display <&3
  (cd "$home" && DISPLAY=":$display" exec "$build/bin/ombrak" --window --data "$world" --saves "$home") &
  game=$!
  sleep 2
  for key in "${keys[@]}"; do
    case "$key" in
      Enter) DISPLAY=":$display" xdotool key Return ;;
      Right) DISPLAY=":$display" xdotool key Right ;;
      *) DISPLAY=":$display" xdotool type "$key" ;;
    esac
    sleep 1.2
  done
else
  tmux -L "$session" new-session -d -x 80 -y 25 -c "$home" \
    "TERM=xterm-256color COLORTERM=truecolor exec $build/bin/ombrak --terminal --data $world --saves $home"
  sleep 2
  game=$(tmux -L "$session" list-panes -F '#{pane_pid}')
  for key in "${keys[@]}"; do
    tmux -L "$session" send-keys "$key"
    sleep 1.2
  done
fi
sleep 2
# Nanoseconds on a CPU, summed over the game's threads (the scheduler's own
# account; the tick counts of /proc/PID/stat are too coarse for this).
cpu_ns() {
  for task in /proc/"$game"/task/*; do awk '/se.sum_exec_runtime/ { print $3 }' "$task/sched"; done |
    awk '{ sum += $1 } END { printf "%.0f", sum * 1e6 }'
}
before=$(cpu_ns)
sleep "$seconds"
after=$(cpu_ns)
[ -n "${IDLE_SHOW:-}" ] && echo "cpu ns $before -> $after" >&2
if [ "$backend" = terminal ] && [ -n "${IDLE_SHOW:-}" ]; then tmux -L "$session" capture-pane -p >&2; fi
awk -v t=$((after - before)) -v s="$seconds" 'BEGIN { printf "%.3f\n", 100 * t / 1e9 / s }'
