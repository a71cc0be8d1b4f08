#!/bin/sh
# Renders the sample maps, in both input formats, through Ghostscript:
# every one must end with status 0 and print no error.
# Usage: render_test.sh QUORIN DATA_DIR
set -u
quorin=$1
data=$2
if ! command -v gs >/dev/null 2>&1; then
  echo "gs not found: install ghostscript to run the render test"
  exit 77
fi
status=0
cd "$data" || exit 1
ps=$(mktemp) || exit 1
trap 'rm -f "$ps"' EXIT
for sample in sample.sec sample2.sec; do
  if ! "$quorin" -postscript < "$sample" > "$ps"; then
    echo "FAIL $sample: quorin failed"
    status=1
    continue
  fi
  log=$(gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage "$ps" 2>&1)
  code=$?
  if [ $code -ne 0 ] || [ -n "$log" ]; then
    echo "FAIL $sample: gs status $code"
    echo "$log"
    status=1
  else
    echo "ok $sample"
  fi
done
exit $status
