#!/usr/bin/env bash
# An idle game in a window should use under 1% of a core: starts the game at
# its first question under Xvfb and measures its CPU time for ten seconds.
# Usage: window_idle_cpu.sh BUILD_DIR (a release or bench build)
set -euo pipefail
build=${1:-build/bench}
world=$(mktemp -d)
trap 'kill "${game:-}" "${server:-}" 2>/dev/null || true; rm -rf "$world"' EXIT
printf '3000\r\n' > "$world/config.omb"
{ for _ in $(seq 94); do printf '1\r\n'; done; for i in $(seq 94); do printf 'label %s\r\n' "$i"; done; } > "$world/OMBRAK.DAT"

exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r _ server <&3
read -r display <&3
DISPLAY=":$display" "$build/bin/ombrak" --window --data "$world" &
game=$!
sleep 2
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
hz=$(getconf CLK_TCK)
percent=$(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.2f", 100 * t / hz / 10 }')
echo "idle game in a window: ${percent}% of a core"
awk -v p="$percent" 'BEGIN { exit !(p < 1) }'
