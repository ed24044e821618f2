#!/usr/bin/env bash
# Builds kambrix and its tests with AddressSanitizer and UBSan and runs every test. Beside the tests
# it builds every target optimised (Release), warnings as errors: the optimiser's flow analysis finds
# warnings (a value that may be used uninitialised) that the unoptimised test build never sees.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" build-test -DCMAKE_BUILD_TYPE=Debug -DKAMBRIX_SANITIZE=ON

# The optimised build runs at a lower priority while the tests run, on the processors they leave
# idle; its output is shown when it fails.
mkdir -p "$root/build-rel"
release_log="$root/build-rel/build-output.log"
nice -n 10 "$root/scripts/setup.sh" build-rel -DCMAKE_BUILD_TYPE=Release -DKAMBRIX_WERROR=ON > "$release_log" 2>&1 &
release=$!

status=0
(cd "$root/build-test" && ctest --output-on-failure -j "$(nproc)" --timeout 600) || status=$?
if ! wait "$release"; then
  cat "$release_log"
  echo "The optimised (Release) build failed; its output is above and in $release_log"
  status=1
fi
exit "$status"
