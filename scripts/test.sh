#!/usr/bin/env bash
# Builds kambrix and its tests with AddressSanitizer and UBSan and runs every test. Beside them it
# builds the compiler optimised (Release), warnings as errors: the optimiser's flow analysis finds
# warnings (a value that may be used uninitialised) that the unoptimised test build never sees. The
# tests are left out of that build: they are compiled with warnings as errors in the test build, and
# their optimised compile, twice the compiler's, took the processors the tests run on.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Once, before the two builds start side by side: two package installs at once would contend for the lock.
"$root/scripts/setup.sh" --packages

# The optimised build starts at once, at a lower priority: it takes the processors that the test
# build's last few units and then the tests leave idle. Its output is shown when it fails.
mkdir -p "$root/build-rel"
release_log="$root/build-rel/build-output.log"
# Job control gives it a process group of its own, which a failed test build ends with the run; a
# session of its own (setsid) would not do, as the scheduler shares the processors equally between
# sessions whatever their priority.
set -m
nice -n 10 "$root/scripts/setup.sh" build-rel -DCMAKE_BUILD_TYPE=Release -DKAMBRIX_WERROR=ON -DKAMBRIX_TESTS=OFF > "$release_log" 2>&1 &
release=$!
set +m
trap 'kill -- "-$release" 2>/dev/null || true' EXIT

"$root/scripts/setup.sh" build-test -DCMAKE_BUILD_TYPE=Debug -DKAMBRIX_SANITIZE=ON

status=0
(cd "$root/build-test" && ctest --output-on-failure -j "$(nproc)" --timeout 600) || status=$?
if ! wait "$release"; then
  cat "$release_log"
  echo "The optimised (Release) build failed; its output is above and in $release_log"
  status=1
fi
trap - EXIT
exit "$status"
