# Sourced by the benchmark scripts.  Sets top, the source tree; programs,
# the scripts' arguments as absolute paths (build/quorin when there are
# none); and work, a scratch directory that holds the bundled template
# and prologue and is removed on exit.
top=$(cd "$(dirname "$0")/.." && pwd)
[ $# -gt 0 ] || set -- "$top/build/quorin"
programs=""
for p in "$@"; do
  programs="$programs $(realpath "$p")"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$top/data/quorin.hex" "$top/data/quorin.pro" "$work"
