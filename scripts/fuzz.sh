#!/usr/bin/env bash
# Fuzzes the compiler: builds the libFuzzer target with clang, AddressSanitizer and UBSan into
# build-fuzz/ (installing clang when it is missing, Debian), and runs it for the given seconds.
#   scripts/fuzz.sh [seconds] [libFuzzer options...]     e.g. scripts/fuzz.sh 900 -jobs=4 -workers=4
# The seed corpus is every test program plus the kept regression inputs; the dictionary is
# tests/fuzz/kambrix.dict. The growing corpus stays in build-fuzz/fuzz-corpus/ between runs.
# Every finding (crash, time-out, leak, out-of-memory) is copied into tests/fuzz/regressions/,
# from where the normal test command replays it: commit it with the fix.
# Set KAMBRIX_FUZZ_ASSEMBLE=1 to run the assembler on every input as well (much slower).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
[ $# -gt 0 ] && shift

if ! command -v clang++ >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: clang"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y clang
fi
# The rest of the build needs what the test build needs (gputils for the device files).
build="$root/build-fuzz"
CC=clang CXX=clang++ "$root/scripts/setup.sh" build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKAMBRIX_SANITIZE=ON -DKAMBRIX_FUZZ=ON -DKAMBRIX_TESTS=OFF

seeds="$build/fuzz-seeds"
corpus="$build/fuzz-corpus"
findings="$build/fuzz-findings"
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus" "$findings"
find "$root/tests/sim/programs" "$root/examples" "$root/tests/fuzz/regressions" -type f \
  \( -iname '*.bas' -o -iname '*.inc' -o -path '*/regressions/*' \) -exec cp -t "$seeds" {} +

status=0
(cd "$findings" && "$build/tests/fuzz/kambrix_fuzz" "$corpus" "$seeds" -dict="$root/tests/fuzz/kambrix.dict" \
  -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -max_len=65536 -artifact_prefix="$findings/" \
  -print_final_stats=1 "$@") || status=$?

kept=0
for finding in "$findings"/crash-* "$findings"/timeout-* "$findings"/leak-* "$findings"/oom-* "$findings"/slow-unit-*; do
  [ -f "$finding" ] || continue
  name=$(basename "$finding")
  target="$root/tests/fuzz/regressions/${name%%-*}-$(sha1sum "$finding" | cut -c1-12).bas"
  [ -f "$target" ] || { cp "$finding" "$target"; kept=$((kept + 1)); echo "Kept as a regression input: $target"; }
done
echo "Findings kept this run: $kept"
exit "$status"
