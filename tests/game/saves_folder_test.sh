#!/usr/bin/env bash
# Where saved games go: the current folder for headless play, --saves DIR
# when asked, the player's data folder in a real terminal; a folder that
# cannot be used is said at start-up and saving answers with a message.
set -u
ombrak=$1
work=$(mktemp -d)
trap 'tmux -L "ombrak-saves-$$" kill-server 2>/dev/null; chmod -R u+w "$work"; rm -rf "$work"' EXIT
mkdir "$work/world" "$work/play"
cd "$work/world"
printf '1000\r\n' > config.omb
{ for i in $(seq 94); do printf '1\r\n'; done; for i in $(seq 94); do printf 'label\r\n'; done; } > OMBRAK.DAT
{ printf 'b%sdq\r\n' "$(printf 'a%.0s' $(seq 62))"
  for i in $(seq 18); do printf 'f%sfq\r\n' "$(printf '.%.0s' $(seq 62))"; done
  printf 'c%seq\r\n' "$(printf 'a%.0s' $(seq 62))"; } > world1.map
cd "$work/play"
failed=0
check() { if ! eval "$2"; then echo "FAILED: $1"; failed=1; fi; }
world="$work/world"

printf 'nTester{enter}S' > save_keys
printf 'yTester{enter}' > load_keys

"$ombrak" --headless save_keys --data "$world" > out.txt
check "headless saves in the current folder" '[ -f Tester.osv ]'
"$ombrak" --headless load_keys --data "$world" --saves . --screens trace.txt > out.txt
check "an old save loads with --saves ." 'grep -q "Loading game...Done." trace.txt'

"$ombrak" --headless save_keys --data "$world" --saves "$work/kept/deep" > out.txt
check "--saves makes the folder and saves there" '[ -f "$work/kept/deep/Tester.osv" ]'
check "the folder it made is private" '[ "$(stat -c %a "$work/kept/deep")" = 700 ]'

touch "$work/a-file"
rm -f Tester.osv
printf 'xnTester{enter}S' > blocked_keys
: > no_keys
logs=$(mktemp -d)
touch "$logs/mark"
sleep 0.01
"$ombrak" --headless no_keys --data "$world" --saves "$work/a-file" > "$logs/out" 2> /dev/null
check "a file in its place is said on the screen before the title" 'grep -q "Saved games cannot be kept in this folder:" "$logs/out"'
"$ombrak" --headless blocked_keys --data "$world" --saves "$work/a-file" --screens "$logs/trace" > "$logs/out" 2> "$logs/err"
check "and on standard error" 'grep -q "saved games cannot be kept in $work/a-file (Not a directory)" "$logs/err"'
check "saving answers with the message" 'grep -q "Cannot save: the saves folder cannot be written." "$logs/trace"'
check "nothing is written anywhere else" '[ -z "$(find "$work" -newer "$logs/mark")" ]'
rm -rf "$logs"

if [ "$(id -u)" -ne 0 ]; then
    mkdir "$work/read-only" && chmod 500 "$work/read-only"
    "$ombrak" --headless save_keys --data "$world" --saves "$work/read-only" --screens trace.txt > out.txt 2> err.txt
    check "a read-only folder is said" 'grep -q "Permission denied" err.txt'
    check "and nothing is saved in it" '[ -z "$(ls -A "$work/read-only")" ]'
fi

# A real terminal keeps saves in the player's data folder. Its own tmux server,
# and each key typed once the screen asks for it: a slow start under load
# must not lose or reorder keys.
if command -v tmux > /dev/null; then
    session="ombrak-saves-$$"
    tmux_of() { tmux -L "$session" -f /dev/null "$@"; }
    shows() {
        local _
        for _ in $(seq 150); do
            tmux_of capture-pane -p -t "$session" 2>/dev/null | grep -qF "$1" && return 0
            sleep 0.2
        done
        echo "the terminal never showed: $1"; return 1
    }
    tmux_of new-session -d -s "$session" -x 80 -y 25 \
        "env XDG_DATA_HOME='$work/data' TERM=xterm-256color '$ombrak' --terminal --no-music --data '$world'"
    shows "Are you playing a saved game <y/n>:" && tmux_of send-keys -t "$session" n
    shows "Enter your character's name:" && tmux_of send-keys -t "$session" T e s t e r Enter
    shows "Level: 1" && tmux_of send-keys -t "$session" S
    for i in $(seq 150); do [ -f "$work/data/ombrak/Tester.osv" ] && break; sleep 0.2; done
    check "terminal play saves in \$XDG_DATA_HOME/ombrak" '[ -f "$work/data/ombrak/Tester.osv" ]'
    check "which it made private" '[ "$(stat -c %a "$work/data/ombrak")" = 700 ]'
    tmux_of kill-server 2>/dev/null

    # It keeps the game's recording there too, the one before beside it;
    # --no-record keeps none.
    kept="$work/data/ombrak"
    check "terminal play keeps last-game.keys" '[ "$(head -c 17 "$kept/last-game.keys")" = "ombrak-recording " ]'
    cp "$kept/last-game.keys" "$work/first.keys"
    start_again() {
        tmux_of new-session -d -s "$session" -x 80 -y 25 \
            "env XDG_DATA_HOME='$work/data' TERM=xterm-256color '$ombrak' --terminal --no-music --data '$world' $1"
        shows "Are you playing a saved game <y/n>:"
        tmux_of kill-server 2>/dev/null
    }
    start_again ""
    check "the game before is kept as last-game-1.keys" 'cmp -s "$kept/last-game-1.keys" "$work/first.keys"'
    cp "$kept/last-game.keys" "$work/second.keys"
    start_again --no-record
    check "--no-record keeps no recording" 'cmp -s "$kept/last-game.keys" "$work/second.keys" && cmp -s "$kept/last-game-1.keys" "$work/first.keys"'
fi
exit $failed
