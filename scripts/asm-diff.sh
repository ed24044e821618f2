#!/usr/bin/env bash
# Compiles every BASIC program under tests/ and examples/ (and under any extra folders given) with a
# baseline kambrix and with this tree's, and compares the .ASM and .TVQ they write. A change meant
# to keep the output must show no difference here.
#   scripts/asm-diff.sh BASELINE_KAMBRIX [NEW_KAMBRIX] [EXTRA_FOLDER...]
# NEW_KAMBRIX defaults to build-test/kambrix. Exit status 1 when any output differs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
baseline=$(realpath "$1")
new=$(realpath "${2:-$root/build-test/kambrix}")
shift $(($# < 2 ? $# : 2))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each compiler works on its own copy, so that included files are found beside each program.
for side in old new; do
  mkdir -p "$work/$side"
  cp -r "$root/tests" "$root/examples" "$work/$side/"
  for extra in "$@"; do cp -r "$extra" "$work/$side/extra-$(basename "$extra")"; done
done

compile_all() {
  local compiler=$1 tree=$2
  find "$tree" -iname '*.bas' -print0 | sort -z | while IFS= read -r -d '' program; do
    (cd "$(dirname "$program")" && "$compiler" "$(basename "$program")" -q -m >/dev/null 2>&1) || true
  done
}
compile_all "$baseline" "$work/old"
compile_all "$new" "$work/new"

# The library file includes the support files by the INC folder beside each compiler, and the .ASM
# the library file by its name (a full path, for compilers built before that): those paths are no
# difference.
normalised() {
  sed -e "s#$(dirname "$2")/INC#INC#g" -e "s#$work/old/##g" -e "s#$work/new/##g" \
    -e 's#^\(\s*\#include "\)[^"]*/\([^/"]*\.TVQ" \)$#\1\2#' "$1"
}

count=0
differ=0
while IFS= read -r -d '' program; do
  relative=${program#"$work/old/"}
  stem=${relative%.*}
  for ext in ASM TVQ; do
    old="$work/old/$stem.$ext"
    fresh="$work/new/$stem.$ext"
    [ -e "$old" ] || [ -e "$fresh" ] || continue
    count=$((count + 1))
    if ! diff -q <(normalised "$old" "$baseline") <(normalised "$fresh" "$new") >/dev/null 2>&1; then
      differ=$((differ + 1))
      echo "DIFFERS: $stem.$ext"
      diff <(normalised "$old" "$baseline") <(normalised "$fresh" "$new") | head -n 20 || true
    fi
  done
done < <(find "$work/old" -iname '*.bas' -print0 | sort -z)

echo "$count files compared, $differ differ"
[ "$differ" -eq 0 ]
