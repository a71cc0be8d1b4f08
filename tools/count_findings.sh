#!/bin/sh
# The findings that quorin-import gives on the published-like files in
# the repository (data/*.tab and tests/import/files/*), counted by level,
# for each importer named: to compare one build's findings with another's.
# Usage: tools/count_findings.sh [QUORIN_IMPORT...]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
[ $# -gt 0 ] || set -- "$top/build/quorin-import"
printf '%-40s %6s %8s %6s %6s\n' importer notes warnings errors lines
for import in "$@"; do
  said=$(for f in "$top"/data/*.tab "$top"/tests/import/files/*; do
    "$import" "$f" 2>&1 >/dev/null || true
  done)
  count() { printf '%s\n' "$said" | grep -c ": $1: " || true; }
  printf '%-40s %6s %8s %6s %6s\n' "$import" "$(count note)" \
    "$(count warning)" "$(count error)" \
    "$(printf '%s\n' "$said" | grep -c '^[^ ]*:[0-9]*:[0-9]*: ' || true)"
done
