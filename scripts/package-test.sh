#!/bin/sh
# Builds the Debian packages from this working tree, checks them with
# Debian's own checkers, unpacks them into a temporary root as a player's
# machine would hold them, and starts the unpacked game there, headless, to
# its title screen and out again.
#   scripts/package-test.sh          build, check, unpack and start
#   KEEP=DIR scripts/package-test.sh   also copy the built packages, the source
#                                      package and the .changes file to DIR
# The build works on a copy of the tracked and new (not ignored) files, in a
# temporary folder, so the tree itself is left as it was.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" package
start=$(date +%s)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "package-test: $*" >&2
    exit 1
}
step() {
    echo "== $* ($(( $(date +%s) - start )) s)"
}

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -SVersion)
source=$work/tethership-$version
mkdir "$source"
(cd "$root" && git ls-files -z --cached --others --exclude-standard) |
    tar -C "$root" --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -C "$source" -xf -

step "dpkg-buildpackage tethership $version"
(cd "$source" && DEB_BUILD_OPTIONS="parallel=2 ${DEB_BUILD_OPTIONS:-}" \
    dpkg-buildpackage -us -uc > "$work/build.log" 2>&1) || {
    tail -n 60 "$work/build.log"
    fail "the package build failed"
}
arch=$(dpkg --print-architecture)
game_deb=$work/tethership_${version}_$arch.deb
data_deb=$work/tethership-data_${version}_all.deb
[ -f "$game_deb" ] && [ -f "$data_deb" ] || fail "missing $game_deb or $data_deb"
ls -l "$work"/*.deb "$work"/*.dsc
for deb in "$game_deb" "$data_deb"; do
    echo "$(basename "$deb"): $(dpkg-deb -f "$deb" Architecture); Depends: $(dpkg-deb -f "$deb" Depends)"
done
if [ -n "${KEEP:-}" ]; then
    mkdir -p "$KEEP" && cp "$work"/*.deb "$work"/*.dsc "$work"/*.tar.* "$work"/*.changes \
        "$work"/*.buildinfo "$KEEP"/
fi

# The .changes file names the source package, every binary package and the
# build information: lintian checks them all. Informational, pedantic and
# experimental tags are shown; errors and warnings fail.
step "lintian (errors and warnings fail)"
lintian --display-info --pedantic --display-experimental --fail-on error,warning \
    "$work/tethership_${version}_$arch.changes"

step "unpack into a temporary root"
unpacked=$work/root
for deb in "$game_deb" "$data_deb"; do
    dpkg-deb -x "$deb" "$unpacked"
done
# Every file in one package only, the data wholly in the data package.
dpkg-deb -c "$game_deb" > "$work/game.list"
dpkg-deb -c "$data_deb" > "$work/data.list"
grep ' \./usr/share/games/' "$work/game.list" && fail "game data in the game package"
grep ' \./usr/share/games/tethership/maps/maplist$' "$work/data.list" > /dev/null ||
    fail "no map list in the data package"
grep -v ' \./usr/share/games/\| \./usr/share/doc/' "$work/data.list" | grep -v '/$' &&
    fail "more than game data in the data package"

step "desktop-file-validate, appstreamcli validate --no-net, man --warnings"
desktop-file-validate "$unpacked/usr/share/applications/tethership.desktop"
# --no-net: the screenshots' addresses are not fetched here.
appstreamcli validate --no-color --no-net --explain \
    "$unpacked/usr/share/metainfo/io.github.tethership.Tethership.metainfo.xml" > "$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli validate failed"; }
cat "$work/appstream.log"
grep -q '^[EW]: ' "$work/appstream.log" && fail "appstreamcli reports errors or warnings"
for page in "$unpacked"/usr/share/man/man6/*.6.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man --warnings on $(basename "$page"): $warnings"
    echo "$(basename "$page"): no warnings"
done

step "every path of the game that the man pages and the README name is installed"
{
    for page in "$unpacked"/usr/share/man/man6/*.6.gz; do
        LC_ALL=C.UTF-8 MANWIDTH=250 man -E UTF-8 -l "$page" 2>/dev/null | col -b
    done
    zcat -f "$unpacked"/usr/share/doc/tethership/README.md*
} | grep -o '/usr/[A-Za-z0-9_.+/-]*' | grep tethership | sed 's/[.,:;]*$//' | sort -u > "$work/named.list"
while read -r path; do
    [ -e "$unpacked$path" ] || fail "$path is named in a man page or the README but not installed"
done < "$work/named.list"
echo "$(wc -l < "$work/named.list") paths named, all installed"
readme=$(ls "$unpacked"/usr/share/doc/tethership/README.md*)
zcat -f "$readme" | grep -o '](\([^)]*\))' | sed 's/^](//; s/)$//' | grep -v '^[a-z]*:' |
    while read -r link; do
        [ -e "$unpacked/usr/share/doc/tethership/$link" ] || fail "the README links to $link, which is not installed"
    done

step "start the unpacked game"
launcher=$unpacked/usr/games/tethership
printed=$("$launcher" --version)
[ "$printed" = "tethership $version" ] || fail "--version printed \"$printed\""
echo "$printed"

# The game, started by the unpacked launcher from a folder without game data,
# must run the unpacked program in the unpacked data folder and wait on its
# title screen; SIGTERM becomes a quit event there, after which it ends with
# status 0 and has printed nothing. A failed start prints its message and
# ends with status 1.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$work"
"$launcher" > "$work/game.log" 2>&1 &
game=$!
waited=0
while [ "$(readlink "/proc/$game/exe" 2>/dev/null)" != "$unpacked/usr/lib/games/tethership/tethership" ]; do
    kill -0 "$game" 2>/dev/null || { cat "$work/game.log"; fail "the game ended at start-up"; }
    [ "$waited" -lt 100 ] || fail "the launcher did not start the unpacked program"
    sleep 0.1
    waited=$((waited + 1))
done
sleep 2
kill -0 "$game" 2>/dev/null || { cat "$work/game.log"; fail "the game ended by itself"; }
folder=$(readlink "/proc/$game/cwd")
[ "$folder" = "$unpacked/usr/share/games/tethership" ] || fail "the game runs in $folder"
kill -TERM "$game"
status=0
wait "$game" || status=$?
[ "$status" -eq 0 ] || { cat "$work/game.log"; fail "the game ended with status $status"; }
[ ! -s "$work/game.log" ] || { cat "$work/game.log"; fail "the game printed something"; }
echo "the unpacked game ran in $folder and quit on SIGTERM with status 0"

# The unpacked map checker reads the unpacked tuning file.
"$unpacked/usr/games/tethership-mapcheck" "$unpacked/usr/share/games/tethership/maps/first-light"

step "the packages pass"
