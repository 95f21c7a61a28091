# The end of a fuzz run, sourced by scripts/fuzz.
#
# fuzz_report OUT BUILD: copies the inputs that crashed, ran into the time
# limit (hangs) or failed their replay from the afl-fuzz output folder OUT
# (OUT/*/crashes, OUT/*/hangs, OUT/*/replay) into BUILD/crashes, BUILD/hangs
# and BUILD/replay, prints the counts and where the inputs are, and returns
# 1 when there is any: a hang is a finding like a crash.

fuzz_collect() {  # fuzz_collect OUT BUILD KIND: copies, prints the count
  local n=0 f
  mkdir -p "$2/$3"
  for f in "$1"/*/"$3"/id:*; do
    [ -f "$f" ] || continue
    cp "$f" "$2/$3/$(basename "$(dirname "$(dirname "$f")")")-$(basename "$f" | tr ':,' '__')"
    n=$((n + 1))
  done
  echo "$n"
}

fuzz_report() {
  local out="$1" build="$2" execs=0 s n crashes hangs failed corpus=0 status=0
  for s in "$out"/*/fuzzer_stats; do
    [ -f "$s" ] || continue
    n=$(sed -n 's/^execs_done *: *//p' "$s")
    execs=$((execs + ${n:-0}))
  done
  [ -d "$build/corpus" ] && corpus=$(find "$build/corpus" -type f | wc -l)
  crashes=$(fuzz_collect "$out" "$build" crashes)
  hangs=$(fuzz_collect "$out" "$build" hangs)
  failed=$(fuzz_collect "$out" "$build" replay)
  echo "executions: $execs, corpus: $corpus files, crashes: $crashes, hangs: $hangs, failed replays: $failed"
  if [ "$failed" -gt 0 ]; then
    cp "$build"/replay/* "$build/crashes/"
    crashes=$((crashes + failed))
  fi
  if [ "$crashes" -gt 0 ]; then
    echo "crashing inputs in $build/crashes/; replay one with:"
    echo "  ASAN_OPTIONS=detect_leaks=1 $build/fuzz/mapxml_fuzz FILE"
    status=1
  fi
  if [ "$hangs" -gt 0 ]; then
    echo "inputs that ran into the time limit in $build/hangs/; replay one with:"
    echo "  timeout 30 $build/fuzz/mapxml_fuzz FILE"
    status=1
  fi
  return "$status"
}
