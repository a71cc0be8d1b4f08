#!/bin/sh
# quorin-atlas beside the shell script that it replaced (commit 64a4d3e,
# run with the same quorin and quorin-import beside it), side by side in
# one run: the bundled sector (1,280 systems, 21 pages) and 10,000
# generated systems, best of three, start to end.
# Usage: bench/atlas_program.sh [BUILD_DIR]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/script"
cp "$build/quorin" "$build/quorin-import" "$work/script/"
git -C "$top" show 64a4d3e:src/atlas/quorin-atlas.in |
  sed "s|@QUORIN_DATADIR@|$top/data|" > "$work/script/quorin-atlas"
chmod +x "$work/script/quorin-atlas"
python3 "$top/tools/make_sector.py" 10000 7 1 99 99 > "$work/large.sec"
cd "$work"
# shellcheck disable=SC1091
. "$top/bench/timing.sh"
printf '%-28s %10s %10s\n' input script program
for input in "$top/data/sector.sec" "$work/large.sec"; do
  s=$(best_of_three "$work/script/quorin-atlas" -o s.pdf "$input")
  p=$(best_of_three "$build/quorin-atlas" -o p.pdf "$input")
  printf '%-28s %10s %10s\n' "$(basename "$input")" "$s" "$p"
done
