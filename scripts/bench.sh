#!/usr/bin/env bash
# Measures the compiler's own work per source line on three generated programs for the 18F8722, each
# of 4,000 statement lines after its declarations: one with a handful of variables, one with 1,500
# BYTE variables (5,504 lines in all), and one with 900 labels. kambrix runs with a stand-in gpasm on
# the PATH that does nothing, so that only its own work is counted.
#
# With valgrind installed the figure is the instructions kambrix executes per source line, counted
# by callgrind: the count does not move with the machine's load, so a change that makes the compiler
# slower shows at once (the README's layout section gives the figure of the 1,500-variable program).
# Without valgrind it is the processor time per line, the best of RUNS runs. gpasm's own time on the
# .ASM is given for comparison.
#
# Then the whole compile, gpasm included, on programs of `V = V + W * 3` lines over 100 WORD
# variables at 1,000, 2,000 and 4,000 lines (4,000 such lines fill 128,010 of the 18F8722's 131,072
# bytes), measured in one run (the machine may be shared, so the figures that count are the
# ratios): the whole compile against gpasm alone on the same .ASM (case-sensitive, as kambrix runs
# it), the compiler's own work against the whole, and each size against the one half as long. The
# whole compile must stay within 1.5 times gpasm alone, and doubling the program must at most
# double it.
#   [BENCH_DIR=folder] [BENCH_TIME=1] scripts/bench.sh [KAMBRIX] [RUNS]
# Without KAMBRIX the Release build in build-bench/ is made (or brought up to date) and used.
# BENCH_TIME=1 times the runs even when valgrind is installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${2:-5}
if [ -n "${1:-}" ]; then
  kambrix=$(realpath "$1")
else
  cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAMBRIX_TESTS=OFF >/dev/null
  cmake --build "$root/build-bench" >/dev/null
  kambrix=$root/build-bench/kambrix
fi
gpasm=$(command -v gpasm)
counted=0
if [ -z "${BENCH_TIME:-}" ] && command -v valgrind >/dev/null; then counted=1; fi
# BENCH_DIR keeps the programs and their outputs there (for a profiler); otherwise a temporary folder.
if [ -n "${BENCH_DIR:-}" ]; then
  work=$BENCH_DIR
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

# The stand-in assembler: kambrix then reports an assembler error, after all of its own work.
mkdir -p "$work/stand-in"
printf '#!/bin/sh\nexit 0\n' >"$work/stand-in/gpasm"
chmod +x "$work/stand-in/gpasm"

# A program of `vars` BYTE variables and about `statements` lines after them: blocks of
# assignments, an IF/ELSE and a FOR loop, each block touching variables spread over the whole set.
# With `labels` the first blocks each start with a label and jump to one of the labels before.
generate() {
  local vars=$1 statements=$2 labels=$3
  awk -v vars="$vars" -v statements="$statements" -v labels="$labels" 'BEGIN {
    print "DEVICE 18F8722"
    print "DIM I AS BYTE"
    for (v = 0; v < vars; v++) printf "DIM V%d AS BYTE\n", v
    n = 0
    k = 0
    while (n < statements - 1) {
      a = k % vars; b = (k * 7 + 3) % vars; d = (k * 13 + 5) % vars
      if (k < labels) {
        printf "L%d:\n", k
        printf "IF V%d = V%d THEN GOTO L%d\n", a, d, (k * 31) % (k + 1)
        n += 2
      }
      k++
      printf "V%d = V%d + %d\n", a, b, k % 200
      printf "V%d = V%d - V%d\n", d, a, b
      printf "IF V%d > V%d THEN\n", a, d
      printf "V%d = V%d + 1\n", b, b
      print "ELSE"
      printf "V%d = V%d - 1\n", b, d
      print "ENDIF"
      print "FOR I = 1 TO 10"
      printf "V%d = V%d + I\n", d, d
      print "NEXT"
      n += 10
    }
    print "FINISH:"
    print "GOTO FINISH"
  }'
}

# CPU seconds (user + system, the processes it starts included) that the command takes, the best
# of `runs` runs: CPU time rather than wall time, so that other work on the machine matters less.
best_time() {
  local best="" t
  for ((r = 0; r < runs; r++)); do
    t=$( { TIMEFORMAT='%U %S'; time "$@" >/dev/null 2>&1; } 2>&1 | awk '{printf "%.6f", $1 + $2}')
    best=$(echo "$t $best" | awk '{t = $1; if ($2 != "" && $2 < t) t = $2; printf "%.6f", t}')
  done
  echo "$best"
}

# The instructions the command executes, as callgrind counts them (its children are not followed).
instructions() {
  local out
  out=$(mktemp)
  valgrind --tool=callgrind --callgrind-out-file="$out" "$@" >/dev/null 2>&1 || true
  awk '/^(summary|totals):/ {print $2; exit}' "$out"
  rm -f "$out"
}

if [ "$counted" -eq 1 ]; then
  printf "%-26s %6s %16s %12s %12s\n" "program" "lines" "kambrix instr." "instr./line" "gpasm cpu s"
else
  printf "%-26s %6s %14s %12s %9s\n" "program" "lines" "kambrix cpu s" "gpasm cpu s" "us/line"
fi
for shape in "few 8 0" "many 1500 0" "labels 8 900"; do
  set -- $shape
  name=$1
  vars=$2
  labels=$3
  mkdir -p "$work/$name"
  program="$work/$name/BENCH.BAS"
  generate "$vars" 4000 "$labels" >"$program"
  lines=$(wc -l <"$program")
  (cd "$work/$name" && "$kambrix" BENCH.BAS -q -m >/dev/null 2>&1) || true
  if [ ! -s "$work/$name/BENCH.HEX" ]; then
    echo "$name: kambrix did not produce BENCH.HEX:" >&2
    head -n 5 "$work/$name/BENCH.TVR" >&2 || true
    exit 1
  fi
  assembler=$(cd "$work/$name" && best_time "$gpasm" -k -w 2 -e OFF -f BENCH.ASM)
  if [ "$counted" -eq 1 ]; then
    own=$(cd "$work/$name" && PATH="$work/stand-in:$PATH" instructions "$kambrix" BENCH.BAS -q -m)
    echo "$vars $labels $lines $own $assembler" |
      awk '{printf "%-26s %6d %16d %12.0f %12.3f\n", $1 " variables, " $2 " labels", $3, $4, $4 / $3, $5}'
  else
    own=$(cd "$work/$name" && PATH="$work/stand-in:$PATH" best_time "$kambrix" BENCH.BAS -q -m)
    echo "$vars $labels $lines $own $assembler" |
      awk '{printf "%-26s %6d %14.3f %12.3f %9.1f\n", $1 " variables, " $2 " labels", $3, $4, $5, $4 * 1e6 / $3}'
  fi
done

# The whole compile as a user waits for it, against gpasm alone and against the program half as long.
whole_program() {
  awk -v lines="$1" 'BEGIN {
    print "DEVICE 18F8722"
    for (v = 0; v < 100; v++) printf "DIM V%d AS WORD\n", v
    for (k = 0; k < lines; k++) printf "V%d = V%d + V%d * 3\n", k % 100, (k * 7 + 3) % 100, (k * 13 + 5) % 100
    print "STOP"
  }'
}
echo
printf "%-12s %12s %12s %14s %14s %16s %14s\n" "BASIC lines" "whole cpu s" "gpasm cpu s" "kambrix cpu s" "whole / gpasm" "kambrix / whole" "whole / half"
previous=""
for lines in 1000 2000 4000; do
  folder="$work/whole$lines"
  mkdir -p "$folder"
  whole_program "$lines" >"$folder/WHOLE.BAS"
  whole=$(cd "$folder" && best_time "$kambrix" WHOLE.BAS -q -m)
  if [ ! -s "$folder/WHOLE.HEX" ]; then
    echo "whole$lines: kambrix did not produce WHOLE.HEX:" >&2
    head -n 5 "$folder/WHOLE.TVR" >&2 || true
    exit 1
  fi
  alone=$(cd "$folder" && best_time "$gpasm" -k -w 2 -e OFF -f WHOLE.ASM)
  own=$(cd "$folder" && PATH="$work/stand-in:$PATH" best_time "$kambrix" WHOLE.BAS -q -m)
  echo "$lines $whole $alone $own ${previous:-0}" |
    awk '{half = $5 > 0 ? sprintf("%14.2f", $2 / $5) : sprintf("%14s", "-")
          printf "%-12d %12.3f %12.3f %14.3f %14.2f %16.2f %s\n", $1, $2, $3, $4, $2 / $3, $4 / $2, half}'
  previous=$whole
done
