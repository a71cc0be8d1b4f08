#!/bin/sh
# Writes the seed corpora: for map_fuzzer the samples and a few hostile
# inputs, each in both modes, framed as it reads them (mode byte, two
# length bytes, template or prologue, standard input); for check_fuzzer
# the same inputs as they are, and lines with the mistakes that
# quorin-check finds.
# Usage: make_corpus.sh DATA_DIR OUT_DIR CHECK_OUT_DIR
set -eu
data=$1
out=$2
check_out=$3
mkdir -p "$out" "$check_out"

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

printf '#version: 2\n#Version:2\n# Version: 2\n#Version: two\n 3 4 Blank Column     A788899-C\n3 4 No Zero          A788899-C\n0103 Gamma               A788899-C N\n0101Early           A788899-C\n0105\tTab\n0106 Epsilon            A788899-C n Ag             Qn r gp\n0101 Again              A788899-C\n3341 Far                A788899-C\n0107 Ro\303\251 Thing          A788899-C\n0108 aaaaaaaaaaaaaaaaa\303\251 A788899-C\n0108 Short\r\n     \n' > "$tmp/mistakes"
printf '\357\273\277#Version: 2\nTamsin Bright      0503 A9A6A87-E A Hi Cx           12  Qn R\n' > "$tmp/bom"
for case in v3 v3fail vbad fields corners bytes long empty mistakes bom; do
  cp "$tmp/$case" "$check_out/$case"
done
cp "$data/sample.sec" "$data/sample2.sec" "$check_out"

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
