#!/usr/bin/env bash
# The Debian package of this build: its control fields and files, an apt
# install that would go through on this machine, then a real install into a
# scratch root (the machine itself is not touched), a headless game of the
# installed program with the installed world, and a purge that leaves nothing.
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

(cd "$build" && cpack -G DEB -B "$work/out" > "$work/cpack.log" 2>&1) \
    || { cat "$work/cpack.log"; echo "FAILED: cpack -G DEB"; exit 1; }
deb=$(ls "$work"/out/ombrak_*.deb)
check "one package named ombrak_<version>_<arch>.deb" '[ -f "$deb" ] && [ "$(echo "$deb" | wc -w)" -eq 1 ]'
control() { dpkg-deb -f "$deb" "$1"; }
check "package name" '[ "$(control Package)" = ombrak ]'
check "version" '[ "$(control Version)" = 1.35 ]'
check "section games" '[ "$(control Section)" = games ]'
check "libraries found from the programs" 'control Depends | grep -q libsdl2 && control Depends | grep -q libfluidsynth3'
check "the soundfont named" 'control Depends | grep -q timgm6mb-soundfont'
dpkg-deb -c "$deb" | awk '{print $6}' > "$work/contents"
for file in ./usr/bin/ombrak ./usr/libexec/ombrak/sbmidi ./usr/share/ombrak/world1.map \
            ./usr/share/applications/ombrak.desktop ./usr/share/icons/hicolor/128x128/apps/ombrak.png \
            ./usr/share/man/man6/ombrak.6.gz ./usr/share/doc/ombrak/guide.txt ./usr/share/doc/ombrak/copyright; do
    check "packaged: $file" 'grep -qx "$file" "$work/contents"'
done
check "owned by root" '[ -z "$(dpkg-deb -c "$deb" | awk "\$2 != \"root/root\"")" ]'
check "apt would install it here" 'apt-get install --simulate --no-install-recommends "$deb" > "$work/apt.log" 2>&1 || { cat "$work/apt.log"; false; }'

# A scratch root with a dpkg database of its own; dpkg gives its files to
# root, which only root can do.
if [ "$(id -u)" -ne 0 ]; then
    echo "the scratch install needs root: skipped"
    [ $failed -eq 0 ] && exit 77
    exit $failed
fi
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/tmp"
: > "$root/var/lib/dpkg/status"
: > "$root/var/lib/dpkg/available"
scratch_dpkg() { dpkg --root="$root" --log=/dev/null --force-depends "$@"; }
check "installs" 'scratch_dpkg -i "$deb" > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; false; }'
check "dpkg lists its files" 'scratch_dpkg -L ombrak | grep -qx /usr/bin/ombrak'

mkdir "$work/player"
cd "$work/player"
printf 'nTester{enter}S' > keys
"$root/usr/bin/ombrak" --headless keys --saves "$work/player" > screen; status=$?
check "the installed game plays its installed world" '[ $status -eq 3 ] && grep -q "Hits:" screen'
check "and saves" '[ -f "$work/player/Tester.osv" ]'
cd "$work"

check "purges" 'scratch_dpkg --purge ombrak > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; false; }'
check "dpkg -L has nothing after removal" '! scratch_dpkg -L ombrak > /dev/null 2>&1'
check "no file left behind" '[ -z "$(find "$root/usr" -type f -o -type l 2>/dev/null)" ]'
exit $failed
