#!/bin/sh
# Makes a game data folder for the replay suite in $1: the shipped data, with
# a map list that offers every shipped map (boss maps too) on the title screen.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
mkdir -p "$dir/maps"
for entry in "$root"/gamedata/*; do
  name=$(basename "$entry")
  [ "$name" = maps ] || ln -sfn "$entry" "$dir/$name"
done
for map in "$root"/gamedata/maps/*; do
  [ "$(basename "$map")" = maplist ] || ln -sfn "$map" "$dir/maps/"
done
cp "$root/tests/replays/maplist" "$dir/maps/maplist"
