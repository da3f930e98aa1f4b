#!/usr/bin/env bash
# Builds the bench preset, runs every benchmark and prints one table: each
# figure beside its target, and "meets" or by how much it misses.
# Usage: benchmarks/report.sh [IDLE_SECONDS] [MUSIC_SECONDS]   (10 seconds of
# each idle place, 30 seconds of each theme after its first loop)
# Needs Xvfb, xdotool and tmux for the window and terminal figures, PulseAudio
# for the music's, and the web build (cmake --build --preset web) for the page's.
set -euo pipefail
cd "$(dirname "$0")/.."
idle_seconds=${1:-10}
music_seconds=${2:-30}
cmake --preset bench > /dev/null
cmake --build --preset bench -j6 > /dev/null
bin=build/bench/bin
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

# Each benchmark program once, as JSON.
run_json() {  # PROGRAM [FILTER]
  local program=$1 filter=${2:-.}
  "$bin/$program" --benchmark_format=json --benchmark_filter="$filter" > "$results/$program.json" 2> /dev/null || true
}
run_json game_benchmarks
run_json item_benchmarks
run_json combat_benchmarks
run_json terminal_bytes_bench
run_json recording_benchmarks
run_json bench_music_player
run_json bench_music_driver BM_DriverPlayingOneSecond
xvfb-run -a "$bin/window_latency_bench" --benchmark_format=json > "$results/window_latency_bench.json" 2> /dev/null || true

# A value of a benchmark's JSON: FIELD of the run NAME (times in the run's unit).
pick() {  # PROGRAM NAME FIELD
  awk -v want="$2" -v field="$3" '
    $1 == "\"name\":" { gsub(/[",]/, "", $2); name = $2 }
    name == want && $1 == "\"" field "\":" { gsub(/[",]/, "", $2); print $2; exit }
  ' "$results/$1.json"
}
# A run's time in microseconds, whatever unit it reports.
micros() {  # PROGRAM NAME [cpu_time|real_time]
  local value unit
  value=$(pick "$1" "$2" "${3:-cpu_time}")
  unit=$(pick "$1" "$2" time_unit)
  [ -z "$value" ] && return 0
  awk -v v="$value" -v u="$unit" 'BEGIN { f = (u == "ns") ? 0.001 : (u == "ms") ? 1000 : (u == "s") ? 1e6 : 1; printf "%.4g", v * f }'
}
# The largest of several figures (for "an item command": the slowest command).
largest() { printf '%s\n' "$@" | awk 'NF { if (max == "" || $1 > max) max = $1 } END { print max }'; }

row() {  # WHAT VALUE UNIT TARGET (lower is better)
  local what=$1 value=$2 unit=$3 target=$4 verdict
  if [ -z "$value" ]; then
    verdict="not measured"
    value="-"
  else
    value=$(awk -v v="$value" 'BEGIN { printf "%.4g", v }')
    verdict=$(awk -v v="$value" -v t="$target" 'BEGIN {
      if (v <= t) print "meets"; else printf "misses by %.0f%%", 100 * (v - t) / t }')
  fi
  printf '| %-50s | %10s | %-6s | %8s | %-16s |\n' "$what" "$value" "$unit" "$target" "$verdict"
}

idle() {  # BACKEND PLACE
  bash benchmarks/presentation/idle_cpu.sh "$bin/.." "$1" "$2" "$idle_seconds" 2> /dev/null || true
}

item_commands=(inventory_list wield_and_unwield wear_and_remove drop_and_get drop_list quaff_nothing eat use_candle
  use_list open_door zen heal_spell spell_list)
item_figures=()
for name in "${item_commands[@]}"; do item_figures+=("$(micros item_benchmarks "$name/iterations:100000/process_time")"); done
shop_figures=()
for name in doctor bank clerk; do shop_figures+=("$(micros game_benchmarks "shop_scene_redraw/$name")"); done
exchange=$(pick combat_benchmarks fight_exchange us_per_exchange)
driver_ms=$(pick bench_music_driver BM_DriverPlayingOneSecond/repeats:3_mean cpu_time)

echo "| figure | value | unit | target | verdict |"
echo "|---|---:|---|---:|---|"
row "start-up to the first question" "$(micros game_benchmarks start_up)" us 10000
row "a surface turn" "$(micros game_benchmarks surface_turn)" us 10
row "a full redraw (the same map again)" "$(micros game_benchmarks full_map_drawing)" us 50
row "a full redraw (every cell new)" "$(micros game_benchmarks full_map_drawing_all_new)" us 50
row "an item command (the slowest of ${#item_commands[@]})" "$(largest "${item_figures[@]}")" us 100
row "a level change" "$(micros game_benchmarks level_change/process_time)" us 500
row "a fight exchange" "${exchange:+$(awk -v v="$exchange" 'BEGIN { printf "%.4g", v }')}" us 1000
row "a shop redraw (the slowest of three)" "$(largest "${shop_figures[@]}")" us 2000
for backend in window terminal; do
  row "idle at the first question, $backend" "$(idle "$backend" question)" "% core" 0.1
  row "idle at the map, $backend" "$(idle "$backend" map)" "% core" 0.1
  row "idle at the map on a labelled cell, $backend" "$(idle "$backend" label)" "% core" 0.1
  row "idle in a shop, $backend" "$(idle "$backend" shop)" "% core" 0.1
  row "idle in the dungeon with five monsters, $backend" "$(idle "$backend" dungeon)" "% core" 2
done
latency=key_to_present/iterations:100/manual_time
row "key to presented frame, window (mean)" "$(pick window_latency_bench "$latency" real_time)" ms 16.7
row "key to presented frame, window (slowest of 100)" "$(pick window_latency_bench "$latency" slowest_ms)" ms 16.7
row "terminal bytes of one changed cell" "$(pick terminal_bytes_bench one_cell_change bytes)" bytes 40
row "terminal bytes of a turn (two cells)" "$(pick terminal_bytes_bench shipped_surface_turn bytes)" bytes 80
row "terminal bytes of a full screen / its characters" "$(pick terminal_bytes_bench shipped_world1_screen ratio_to_characters | awk 'NF { printf "%.2f", $1 }')" ratio 2.5
pixels=()
pixel_bytes=()
line_bytes=()
for scene in doctor fight; do
  for way in kitty sixel; do
    for columns in 80 160; do
      name="picture_scene_in_pixels/${scene}_$way/$columns/process_time"
      pixels+=("$(micros terminal_bytes_bench "$name")")
      pixel_bytes+=("$(pick terminal_bytes_bench "$name" bytes)")
      line_bytes+=("$(pick terminal_bytes_bench "$name" line_change_bytes)")
    done
  done
done
row "a picture scene in kitty graphics or sixels (slowest)" "$(largest "${pixels[@]}")" us 20000
row "terminal bytes of such a picture scene (largest)" "$(largest "${pixel_bytes[@]}")" bytes 98304
row "terminal bytes of a text line changed on it (largest)" "$(largest "${line_bytes[@]}")" bytes 200
row "a theme player's start to exit (median)" "$(pick bench_music_player BM_PlayerWithDriver/repeats:5/real_time_median real_time)" ms 5
row "synthesizing a busy theme live (its first passes)" "${driver_ms:+$(awk -v v="$driver_ms" 'BEGIN { printf "%.2f", v / 10 }')}" "% core" 3

# Each theme as a player hears it: the driver playing into a null sink.
field() { awk -v n="$2" 'NF >= n && $n != "-" { print $n }' <<< "$1"; }
rss=() changes=()
for theme in 1 2 3 4 5 6 7; do
  figures=$(bash benchmarks/music/null_sink.sh "$bin/.." "$theme" "$music_seconds" 2> /dev/null | tail -n 1 || true)
  row "theme $theme into a null sink: the driver's CPU" "$(field "$figures" 1)" "% core" 0.5
  row "theme $theme into a null sink: the server's extra CPU" "$(field "$figures" 2)" "% core" 1
  row "theme $theme into a null sink: the driver's wake-ups" "$(field "$figures" 3)" "/s" 20
  rss+=("$(field "$figures" 4)")
  # Silence reached after asking for it, less the fade that leads to it.
  changes+=("$(field "$figures" 5 | awk 'NF { print $1 - 30 }')")
done
row "the driver's memory while playing (the most of 7 themes)" "$(largest "${rss[@]}")" MB 64
row "a change of song heard after its request (slowest of 7)" "$(largest "${changes[@]}")" ms 50

replay_rate=$(pick recording_benchmarks replaying_a_game/process_time keys_per_second)
row "recording live play, per key" "$(micros recording_benchmarks recording_a_key/process_time)" us 5
row "replaying headless, per key (100,000 keys a second)" "${replay_rate:+$(awk -v v="$replay_rate" 'BEGIN { printf "%.4g", 1e6 / v }')}" us 10

# The web page on a phone's viewport, when the page is built (cmake --preset web).
page_figures="$results/page_figures"
if [ -f build/web/ombrak.js ] && [ -x /usr/bin/chromium ]; then
  page=$(node benchmarks/web/page_bench.mjs build/web "$idle_seconds" --figures "$page_figures" 2> /dev/null || true)
fi
page_figure() { [ -f "$page_figures" ] && awk -v want="$1" '$1 == want { print $2 }' "$page_figures"; true; }
row "the page's download before music, phone" "$(page_figure phone_download_mb)" MB 0.4
row "the page's load to title, phone (CPU slowed 4x)" "$(page_figure phone_title_ms)" ms 1000
row "a tap to the changed screen, phone (median)" "$(page_figure phone_tap_median_ms)" ms 16.7
row "a tap to the changed screen, phone (most frames)" "$(page_figure phone_tap_most_frames)" frames 1
# The page on the map, the whole browser's CPU.
page_cpu() { awk -v what="$1" 'index($0, "idle, " what ":") { sub(/.*whole browser /, ""); sub(/%.*/, ""); print; exit }' <<< "${page:-}"; }
row "the page on the map, music off (whole browser)" "$(page_cpu "on the map, music off")" "% core" 0.5
row "the page on the map with music (whole browser)" "$(page_cpu "on the map with music playing")" "% core" 1
