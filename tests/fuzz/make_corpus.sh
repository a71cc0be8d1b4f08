#!/bin/sh
# Writes the seed corpus: the samples and a few hostile inputs, each in
# both modes, framed as the fuzz target reads them (mode byte, two length
# bytes, template or prologue, standard input).
# Usage: make_corpus.sh DATA_DIR OUT_DIR
set -eu
data=$1
out=$2
mkdir -p "$out"

# frame MODE FILE INPUT NAME
frame() {
  size=$(wc -c < "$2")
  [ "$size" -le 65535 ] || { echo "$2 is too large" >&2; exit 1; }
  {
    printf "\\$(printf %03o "$1")"
    printf "\\$(printf %03o $((size % 256)))"
    printf "\\$(printf %03o $((size / 256)))"
    cat "$2" "$3"
  } > "$out/$4"
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
head -c 600 "$data/quorin.pro" > "$tmp/pro"
printf '#Version: 3\n# only a comment\n' > "$tmp/v3"
printf '#Version: 3\n0101 Alpha\n' > "$tmp/v3fail"
printf '#Version: \n#Version: 99999999999\n0101 X\n' > "$tmp/vbad"
printf '0101 Al\000pha\n-9-9 Minus\n0000 Zero\n9999 Far\n\t1\t2 Tabs\n+1-2 Signs\nab01 Letters\n' > "$tmp/fields"
printf '0101 Abcdefghijklmnopqr A788899-C A Ca Hi          Qn A GP\r\n0810 Abcdefghijklmnopqr X000000-0 B Cx              Qn R G \n' > "$tmp/corners"
printf '0101 \377\200\001\033(\\)   \377\377\377\377\377\377\377\377\377 \377 \377\377\377\377\377\377\377\377\377\377\377\377\377\377\377 \377\377 \377 \377\377\n' > "$tmp/bytes"
awk 'BEGIN { s = ""; for (i = 0; i < 500; i++) s = s "7"; print s; print "" }' > "$tmp/long"
: > "$tmp/empty"

for mode in 0 1; do
  file="$data/quorin.hex"
  [ $mode -eq 0 ] || file="$tmp/pro"
  frame $mode "$file" "$data/sample.sec" "sample1-$mode"
  frame $mode "$file" "$data/sample2.sec" "sample2-$mode"
  for case in v3 v3fail vbad fields corners bytes long empty; do
    frame $mode "$file" "$tmp/$case" "$case-$mode"
  done
  frame $mode "$tmp/empty" "$data/sample.sec" "nofile-$mode"
done
