#!/usr/bin/env bash
# The driver as a player hears it: a PulseAudio server of its own with a null
# sink (which takes sound at real-time speed), the driver started as the game
# starts it, and one theme played. After the song's first loop it measures,
# for SECONDS: the driver's CPU (all its threads), the server's CPU above its
# idle cost, the wake-ups of the driver's threads, and the driver's resident
# memory. Then it asks for silence and measures how long the sink still hears
# the song.
# Prints one line: "<driver %core> <server extra %core> <wake-ups/s> <RSS MB> <change ms>".
# Usage: null_sink.sh BUILD_DIR THEME [SECONDS]   (THEME 1-7, as tune1-tune7)
set -euo pipefail
build=$(realpath "$1")
theme=$2
seconds=${3:-30}
bin=$build/bin
work=$(mktemp -d)
cleanup() {
  [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/run" "$work/home" "$work/world" "$work/quiet"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home PULSE_RUNTIME_PATH=$work/run/pulse
cp -r "$build/share/ombrak/." "$work/world/"

pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit \
  -L "module-null-sink sink_name=bench" -L module-native-protocol-unix > "$work/pulse.log" 2>&1 &
server=$!
for _ in $(seq 100); do pactl info > /dev/null 2>&1 && break; sleep 0.1; done
pactl info > /dev/null

ticks() { awk '{ sub(/^.*\) /, ""); split($0, f, " "); print f[12] + f[13] }' "/proc/$1/stat"; }
switches() {  # every thread of the process: voluntary and forced context switches
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ { n += $2 } END { print n + 0 }'
}
now() { date +%s.%N; }
hz=$(getconf CLK_TCK)

# The server's own cost with nothing playing.
idle_seconds=5
s0=$(ticks "$server"); t0=$(now)
sleep "$idle_seconds"
s1=$(ticks "$server"); t1=$(now)
server_idle=$(awk -v a="$s0" -v b="$s1" -v t0="$t0" -v t1="$t1" -v hz="$hz" 'BEGIN { print (b - a) / hz / (t1 - t0) }')

# A stand-in for the game: the driver serves it until it ends.
( cd "$work/world" && "$bin/sbmidi" && exec sleep 100000 ) &
game=$!
driver=
for _ in $(seq 100); do
  # The driver writes its process id into its lock file once it serves.
  driver=$(cat "$XDG_RUNTIME_DIR/ombrak/sbmidi.lock" 2>/dev/null || true)
  [ -n "$driver" ] && [ -S "$XDG_RUNTIME_DIR/ombrak/sbmidi.sock" ] && break
  sleep 0.05
done
[ -n "$driver" ]
(cd "$work/world" && "$bin/tune$theme")

# The first loop: as long as the longest song of the theme lasts.
loop=0
for song in "$work"/world/*.mid; do
  "$bin/sbmidi" --render "$song" "$work/song.wav" > /dev/null 2>&1 || continue
  loop=$(awk -v now="$loop" -v bytes="$(stat -c %s "$work/song.wav")" 'BEGIN {
    s = (bytes - 44) / 4 / 44100; print (s > now) ? s : now }')
done
sleep "$(awk -v l="$loop" 'BEGIN { print (l > 60 ? 60 : l) + 1 }')"

d0=$(ticks "$driver"); s0=$(ticks "$server"); w0=$(switches "$driver"); t0=$(now)
sleep "$seconds"
d1=$(ticks "$driver"); s1=$(ticks "$server"); w1=$(switches "$driver"); t1=$(now)
rss=$(awk '/VmRSS/ { print $2 / 1024 }' "/proc/$driver/status")

# Silence asked for: how long the sink's monitor still carries the song.
change=$(
  timeout 5 parec -d bench.monitor --raw --format=s16le --rate=44100 --channels=2 --latency-msec=5 2> /dev/null |
    python3 -c '
import sys, time, struct, subprocess
out = sys.stdin.buffer
out.read(44100 * 4 // 2)  # let the recording settle
asked = time.monotonic()
subprocess.run([sys.argv[1]], cwd=sys.argv[2])
while True:
    block = out.read(441 * 4)
    if len(block) < 441 * 4: print(""); break
    peak = max(abs(v) for v in struct.unpack("<%dh" % (len(block) // 2), block))
    if peak < 16: print("%.0f" % ((time.monotonic() - asked) * 1000)); break
' "$bin/tune$theme" "$work/quiet" || true)

awk -v d0="$d0" -v d1="$d1" -v s0="$s0" -v s1="$s1" -v w0="$w0" -v w1="$w1" -v t0="$t0" -v t1="$t1" \
    -v hz="$hz" -v idle="$server_idle" -v rss="$rss" -v change="${change:--}" 'BEGIN {
  t = t1 - t0
  printf "%.3f %.3f %.1f %.1f %s\n", 100 * (d1 - d0) / hz / t, 100 * ((s1 - s0) / hz / t - idle), (w1 - w0) / t, rss, change
}'
