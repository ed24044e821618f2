#!/usr/bin/env bash
# Builds kambrix and compiles the example program to a HEX file in build/examples/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" build -DCMAKE_BUILD_TYPE=Release -DKAMBRIX_TESTS=OFF
mkdir -p "$root/build/examples"
cp "$root/examples/"*.BAS "$root/build/examples/"
program=${1:-BLINK.BAS}
"$root/build/kambrix" "$root/build/examples/$program" -q
echo "Compiled: $root/build/examples/${program%.*}.HEX"
head -n 3 "$root/build/examples/${program%.*}.TVR"
