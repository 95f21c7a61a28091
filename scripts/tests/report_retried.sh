#!/usr/bin/env bash
# report_retried on a ctest log: a test that failed and then passed is
# listed, one that failed both times or was skipped is not, and the output
# ends with ctest's closing lines.
set -euo pipefail
source "$(dirname "$0")/../lib/common.sh"
LOG="$(mktemp)"
trap 'rm -f "$LOG"' EXIT
cat > "$LOG" <<'LOG'
Test project /tmp/build
    Start 1: Suite.Flaky
    Start 2: Suite.Good
1/4 Test #2: Suite.Good .............................   Passed    0.01 sec
    Start 3: Suite.Broken
2/4 Test #1: Suite.Flaky ............................***Failed    0.02 sec
[  FAILED  ] Suite.Flaky
    Start 1: Suite.Flaky
3/4 Test #3: Suite.Broken ...........................***Failed    0.01 sec
    Start 3: Suite.Broken
    Test #1: Suite.Flaky ............................   Passed    0.02 sec
    Test #3: Suite.Broken ...........................***Exception: SegFault  0.01 sec
    Start 4: Suite.Screenshot
4/4 Test #4: Suite.Screenshot .......................***Skipped   0.00 sec

75% tests passed, 1 tests failed out of 4

Total Test time (real) =   0.05 sec

The following tests FAILED:
	  3 - Suite.Broken (SEGFAULT)
Errors while running CTest
LOG
got="$(report_retried "$LOG")"
want="
Passed only when run again (flaky):
  Suite.Flaky

75% tests passed, 1 tests failed out of 4

Total Test time (real) =   0.05 sec

The following tests FAILED:
	  3 - Suite.Broken (SEGFAULT)
Errors while running CTest"
if [ "$got" != "$want" ]; then
  echo "report_retried gave:"; printf '%s\n' "$got"; echo "wanted:"; printf '%s\n' "$want"
  exit 1
fi
# Without a retried test nothing is printed.
grep -v 'Test #1\|Start 1' "$LOG" > "$LOG.2"
got="$(report_retried "$LOG.2")"; rm -f "$LOG.2"
[ -z "$got" ] || { echo "printed without a retried test: $got"; exit 1; }
echo "report_retried: ok"
