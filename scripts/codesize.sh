#!/usr/bin/env bash
# The size of the code kambrix writes for everyday statements, and the time of a DWORD's decimal text.
#
# scripts/codesize/ holds one folder per part (16F877A, 18F452, 16F505): BASE.BAS declares the
# variables every program of the folder shares (some of them AT an address in the part's second RAM
# bank) and ends in END; S01.BAS .. S26.BAS are BASE with one everyday statement added (S19 adds a
# subroutine after the END; S05 and the DWORD are absent on the 16F505, whose core has no DWORD);
# BANKJOIN.BAS is an IF/ELSE with a loop and INCs on variables of the second bank. A statement's cost
# is the words of its program less the words of BASE (the result file's code size; bytes / 2 on the
# 18F452). The totals are the sums over S01 .. S26.
#
# Then the instruction cycles of `STRN DTEXT = STR$(DEC D)` for DWORD values of D on a 16F877A at
# 4 MHz, measured in gpsim between two labels around the statement, with the text it wrote (which
# must be D's digits).
#   scripts/codesize.sh [KAMBRIX]
# Without KAMBRIX: build/kambrix (scripts/example.sh builds it), else build-test/kambrix.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -n "${1:-}" ]; then
  kambrix=$(realpath "$1")
elif [ -x "$root/build/kambrix" ]; then
  kambrix=$root/build/kambrix
elif [ -x "$root/build-test/kambrix" ]; then
  kambrix=$root/build-test/kambrix
else
  echo "No kambrix found: build one (scripts/example.sh) or name it: scripts/codesize.sh KAMBRIX" >&2
  exit 3
fi
parts=(16F877A 18F452 16F505)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/scripts/codesize/." "$work/"

# The words of a program of a part's folder; empty when it did not compile.
words() {
  local part=$1 name=$2
  (cd "$work/$part" && "$kambrix" "$name.BAS" -q -m >/dev/null 2>&1) || true
  awk -F, -v part="$part" 'NR == 1 && $1 == part { print (part ~ /^18/) ? $2 / 2 : $2 }' "$work/$part/$name.TVR" 2>/dev/null
}

# The statement a program adds to BASE: its first line that BASE lacks ("..." when it adds more).
statement() {
  local file
  for part in "${parts[@]}"; do
    file="$root/scripts/codesize/$part/$1.BAS"
    [ -e "$file" ] || continue
    awk 'NR == FNR { base[$0] = 1; next } !($0 in base) { added[++n] = $0 }
         END { text = added[1]; if (n > 1) text = text " ..."; print substr(text, 1, 34) }' \
      "$root/scripts/codesize/$part/BASE.BAS" "$file"
    return
  done
}

declare -A base total
failed=0
for part in "${parts[@]}"; do
  base[$part]=$(words "$part" BASE)
  total[$part]=0
  if [ -z "${base[$part]}" ]; then
    echo "$part: BASE.BAS did not compile" >&2
    failed=1
  fi
done

printf "%-4s %-36s" "" "statement (words over BASE)"
for part in "${parts[@]}"; do printf " %8s" "$part"; done
printf "\n"
for n in $(seq -w 1 26); do
  name=S$n
  printf "%-4s %-36s" "$name" "$(statement "$name")"
  for part in "${parts[@]}"; do
    if [ ! -e "$work/$part/$name.BAS" ]; then
      printf " %8s" "-"
      continue
    fi
    w=$(words "$part" "$name")
    if [ -z "$w" ] || [ -z "${base[$part]}" ]; then
      printf " %8s" "ERROR"
      failed=1
      continue
    fi
    printf " %8d" $((w - base[$part]))
    total[$part]=$((total[$part] + w - base[$part]))
  done
  printf "\n"
done
printf "%-41s" "total S01..S26"
for part in "${parts[@]}"; do printf " %8d" "${total[$part]}"; done
printf "\n%-41s" "BANKJOIN"
for part in "${parts[@]}"; do
  w=$(words "$part" BANKJOIN)
  if [ -n "$w" ] && [ -n "${base[$part]}" ]; then printf " %8d" $((w - base[$part])); else printf " %8s" "ERROR"; failed=1; fi
done
printf "\n%-41s" "BASE (words)"
for part in "${parts[@]}"; do printf " %8s" "${base[$part]:-ERROR}"; done
printf "\n\n"

if ! command -v gpsim >/dev/null; then
  echo "gpsim is not installed: the cycles of STR\$(DEC D) are not measured"
  exit "$failed"
fi

# The address of a label from the listing's symbol table, as gpsim takes it.
label_address() {
  awk -v name="$2" 'index($0, "SYMBOL TABLE") { table = 1; next } table && $1 == name { print "0x" $2; exit }' "$1"
}

printf "STRN DTEXT = STR\$(DEC D), DWORD D, 16F877A at 4 MHz\n"
printf "%12s %10s  %s\n" "D" "cycles" "text written"
mkdir -p "$work/dec"
for value in 0 9 65535 1234567890 4000000000 4294967295; do
  cat >"$work/dec/DEC.BAS" <<EOF
DEVICE 16F877A
CONFIG XT_OSC, WDT_OFF, LVP_OFF
DIM D AS DWORD
DIM DTEXT[11] AS BYTE
D = $value
TSTART:
STRN DTEXT = STR\$(DEC D)
TSTOP:
END
EOF
  rm -f "$work/dec/DEC.cod"
  (cd "$work/dec" && "$kambrix" DEC.BAS -q -m >/dev/null 2>&1) || true
  if [ ! -s "$work/dec/DEC.cod" ]; then
    printf "%12s %10s\n" "$value" "ERROR"
    failed=1
    continue
  fi
  start=$(label_address "$work/dec/DEC.lst" TSTART)
  stop=$(label_address "$work/dec/DEC.lst" TSTOP)
  text=$(label_address "$work/dec/DEC.lst" DTEXT)
  cat >"$work/dec/run.stc" <<EOF
load DEC.cod
frequency 4000000
break c 5000000
break e $start
run
cycles
break e $stop
run
cycles
ramData[$text:$((text + 10))]
quit
EOF
  out=$(cd "$work/dec" && timeout 60 gpsim -i -c run.stc </dev/null 2>&1 | tr -d '\000')
  # gpsim answers `cycles` with "N = 0x...", after its prompt.
  cycles=$(echo "$out" | awk 'match($0, /[0-9]+ = 0x[0-9A-Fa-f]+$/) { split(substr($0, RSTART), n, " "); c[++k] = n[1] }
    END { if (k == 2) print c[2] - c[1] }')
  written=$(echo "$out" | awk -F'= [$]' 'function hex(t,  n, i) { for (i = 1; i <= length(t); i++) n = n * 16 + index("0123456789abcdef", tolower(substr(t, i, 1))) - 1; return n }
    /ramData\[/ { v = hex($2); if (v == 0) exit; printf "%c", v }')
  [ "$written" = "$value" ] || failed=1
  printf "%12s %10s  %s\n" "$value" "${cycles:-ERROR}" "$written"
done
exit "$failed"
