#!/usr/bin/env bash
# A fresh install into a temporary prefix: every file where it belongs, the
# desktop entry and the manual page valid, and the installed game playing
# its installed world from another folder with its saves where it is told.
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/ombrak > "$work/install.log" 2>&1 \
    || { cat "$work/install.log"; echo "FAILED: cmake --install"; exit 1; }
root="$work/stage/opt/ombrak"
for file in bin/ombrak libexec/ombrak/sbmidi libexec/ombrak/tune1 libexec/ombrak/tune7 \
            share/ombrak/world1.map share/ombrak/OMBRAK.DAT share/ombrak/viking.spr share/ombrak/country.mid \
            share/applications/ombrak.desktop share/icons/hicolor/256x256/apps/ombrak.png \
            share/icons/hicolor/32x32/apps/ombrak.png share/man/man6/ombrak.6.gz share/doc/ombrak/guide.txt; do
    check "installed: $file" '[ -s "$root/$file" ]'
done
check "no helper on the PATH" '[ "$(ls "$root/bin")" = ombrak ]'
check "the icon is a PNG of its size" '[ "$(od -An -tx1 -j12 -N12 "$root/share/icons/hicolor/64x64/apps/ombrak.png" | tr -d " \n")" = 494844520000004000000040 ]'
if command -v desktop-file-validate > /dev/null; then
    check "desktop entry valid" 'desktop-file-validate "$root/share/applications/ombrak.desktop"'
else
    echo "FAILED: desktop-file-validate is missing (scripts/install-deps.sh)"; failed=1
fi
check "manual page without warnings" \
    '[ -z "$(MANWIDTH=80 man -l --warnings "$root/share/man/man6/ombrak.6.gz" 2>&1 > /dev/null)" ]'

# Moved after installing, as a package manager's DESTDIR does: the game finds
# what it needs from its own place.
mkdir "$work/elsewhere" "$work/saves"
cd "$work/elsewhere"
printf 'nTester{enter}S' > keys
"$root/bin/ombrak" --headless keys --saves "$work/saves" --screens trace > screen; status=$?
check "the installed game plays until the keys run out" '[ $status -eq 3 ]'
check "it drew the installed world" 'grep -q "Hits:" screen'
check "its save went to the saves folder" '[ -f "$work/saves/Tester.osv" ]'
check "and nowhere else" '[ "$(ls)" = "$(printf "keys\nscreen\ntrace")" ]'
check "--version" '[ "$("$root/bin/ombrak" --version)" = "ombrak 1.35" ]'
"$root/bin/ombrak" --help > help; status=$?
check "--help on standard output, status 0" '[ $status -eq 0 ] && grep -q -- "--saves DIR" help'
"$root/bin/ombrak" --nonsense > out 2> err; status=$?
check "an unknown option: status 2, usage on standard error" '[ $status -eq 2 ] && [ ! -s out ] && grep -q usage: err'
exit $failed
