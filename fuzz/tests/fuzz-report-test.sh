#!/usr/bin/env bash
# fuzz-report-test.sh REPORT_SCRIPT: the end of a fuzz run fails on every
# kind of finding, says where the inputs are, and passes without one.
set -uo pipefail
source "$1"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# check WHAT FINDING_FILE EXPECTED_STATUS EXPECTED_FOLDER
check() {
  local what="$1" finding="$2" want="$3" folder="$4" work out status
  work="$(mktemp -d)"
  mkdir -p "$work/afl/s0/queue" "$work/build/corpus"
  printf 'execs_done        : 42\n' >"$work/afl/s0/fuzzer_stats"
  if [ -n "$finding" ]; then
    mkdir -p "$work/afl/$(dirname "$finding")"
    echo '<x/>' >"$work/afl/$finding"
  fi
  out="$(fuzz_report "$work/afl" "$work/build")"
  status=$?
  [ "$status" -eq "$want" ] || fail "$what: status $status, expected $want"$'\n'"$out"
  if [ -n "$folder" ]; then
    grep -qF "$work/build/$folder/" <<<"$out" || fail "$what: output does not name $folder/"$'\n'"$out"
    [ -n "$(ls -A "$work/build/$folder")" ] || fail "$what: nothing in $folder/"
  fi
  grep -q '^executions: 42,' <<<"$out" || fail "$what: no summary"$'\n'"$out"
  rm -rf "$work"
}

check "nothing found" "" 0 ""
check "hang while fuzzing" "s0/hangs/id:000000,src:000001,time:12,execs:99,op:havoc" 1 hangs
check "hang in the replay" "replay/hangs/id:1-id_000003" 1 hangs
check "crash" "s0/crashes/id:000000,sig:06,src:000002,op:flip1" 1 crashes
check "failed replay" "replay/replay/id:1-id_000004" 1 crashes

[ "$failures" -eq 0 ] && echo "all cases passed"
exit $((failures > 0))
