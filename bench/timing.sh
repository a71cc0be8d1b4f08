# Sourced by the benchmark scripts: the time of a command on the clock,
# once and best of three.  A command that fails ends the script.
seconds() { # command... -> seconds of one run
  start=$(date +%s.%N)
  "$@" > /dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }'
}
best_of_three() { # command... -> seconds of the fastest run
  best=""
  for _ in 1 2 3; do
    t=$(seconds "$@")
    best=$(awk -v t="$t" -v b="$best" 'BEGIN { print (b == "" || t < b) ? t : b }')
  done
  echo "$best"
}
