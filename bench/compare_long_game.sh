#!/bin/bash
# Plays the long game of long_game.keys (a new character walking the stairs between the town and the
# first level and resting, some 35,000 game turns on seed 1) through the headless front end of two
# builds, checks that both end on the same screen, and prints the CPU time (user + system) of each:
# the least of several runs, as the machine may be busy. With --instructions it counts the
# instructions under callgrind instead, which gives the same count on every run.
#
# usage: bench/compare_long_game.sh [--instructions] [--runs=N] OLD-BUILD-DIR NEW-BUILD-DIR
# Each build directory holds a velmire program and its lib run tree, as build/ or build-bench/ do.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
runs=
count=time
while [ $# -gt 2 ]; do
    case "$1" in
    --instructions) count=instructions ;;
    --runs=*) runs=${1#--runs=} ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
[ $# -eq 2 ] || { grep '^# usage' "$0" | cut -c3- >&2; exit 2; }
[ -n "$runs" ] || { [ "$count" = instructions ] && runs=1 || runs=5; }

work=$(mktemp -d "${TMPDIR:-/tmp}/velmire-long-game-XXXXXX")
trap 'rm -rf "$work"' EXIT

# play BUILD NAME: one game on the build's own copy of its run tree, its screen in $work/NAME.screen;
# prints its cost.
play() {
    local build=$1 name=$2
    local args=(--frontend=headless --keys="$here/long_game.keys" --screen="$work/$name.screen"
                --lib="$work/$name.lib" --seed=1)
    if [ "$count" = instructions ]; then
        valgrind --tool=callgrind --callgrind-out-file=/dev/null "$build/velmire" "${args[@]}" 2>&1 |
            sed -n 's/.*Collected : //p'
    else
        local TIMEFORMAT='%3U %3S'
        { time "$build/velmire" "${args[@]}" 2>/dev/null; } 2>&1 | awk '{ printf "%.3f\n", $1 + $2 }'
    fi
}

best() { sort -g | head -1; }

# The copies of the run trees get their raw caches from a first game that is not counted.
for side in old:"$1" new:"$2"; do
    name=${side%%:*} build=${side#*:}
    cp -r "$build/lib" "$work/$name.lib"
    "$build/velmire" --frontend=headless --keys=/dev/null --screen="$work/$name.screen" --lib="$work/$name.lib"
done

old=$( for i in $(seq "$runs"); do play "$1" old; done | best )
new=$( for i in $(seq "$runs"); do play "$2" new; done | best )
[ "$count" = instructions ] && unit=instructions || unit="s of CPU"

if ! cmp -s "$work/old.screen" "$work/new.screen"; then
    echo "the final screens differ:"
    diff "$work/old.screen" "$work/new.screen" || true
    exit 1
fi
echo "same final screen"
echo "old: $old $unit"
echo "new: $new $unit"
awk -v o="$old" -v n="$new" 'BEGIN { if (o > 0) printf "new / old: %.3f\n", n / o }'
