#!/usr/bin/env bash
# Builds kambrix and its tests with AddressSanitizer and UBSan and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" build-test -DCMAKE_BUILD_TYPE=Debug -DKAMBRIX_SANITIZE=ON
cd "$root/build-test"
ctest --output-on-failure -j "$(nproc)" --timeout 600
