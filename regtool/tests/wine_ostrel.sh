#!/usr/bin/env bash
# Runs Ostrel under Wine for the tests: one prefix per test run, shared by
# every case through one lingering wineserver.
#   wine_ostrel.sh setup              makes a fresh prefix, starts the server
#   wine_ostrel.sh case FIXTURE.ini   runs one INI fixture and checks it
#   wine_ostrel.sh manifest EXE...    checks the requested execution level
#   wine_ostrel.sh cleanup            stops the server, removes the prefix
# Environment: OSTREL_WORK (work folder), WINE64, WINESERVER, OSTREL (the
# 64-bit program) and REGCHECK (the checker, tests/RegCheck.cpp).
#
# A fixture is an INI file (UTF-8 here, Shift-JIS with CR LF for the run)
# whose comment lines hold the expectations:
#   ;exit N        the expected exit code
#   ;args ...      the command line after the program (default @INI):
#                  @INI is the fixture's full path, @NAME its bare file name
#                  (the program then runs in the fixture's folder)
#   ;file NAME     the INI file's name for the run (default: the fixture's)
#   ;volatile KEY  KEY is made a volatile key before the run
#   ;= LINE        one expected line of the checker's dump; each "[KEY]"
#                  line names a key to dump
# {TEXT*N} anywhere stands for TEXT repeated N times.
set -euo pipefail

: "${OSTREL_WORK:?}" "${WINE64:?}" "${WINESERVER:?}" "${OSTREL:?}" "${REGCHECK:?}"
PREFIX="$OSTREL_WORK/prefix"
export WINEPREFIX="$PREFIX" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# Code page 932 for the Windows side. With the glibc locale (made privately
# when the system has none) non-ASCII file names map to Unicode too.
LOCALES="$OSTREL_WORK/locale"
wine_run() {
  local vars=(LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8)
  [ -d "$LOCALES/ja_JP.UTF-8" ] && vars+=(LOCPATH="$LOCALES")
  env "${vars[@]}" "$WINE64" "$@" 9>&-
}

make_locale() {
  if LC_ALL=ja_JP.UTF-8 locale charmap 2>/dev/null | grep -q UTF-8; then
    return 0
  fi
  rm -rf "$LOCALES"
  mkdir -p "$LOCALES"
  localedef -i ja_JP -f UTF-8 "$LOCALES/ja_JP.UTF-8" >/dev/null 2>&1 ||
    echo "note: no ja_JP locale; non-ASCII file names may not reach Wine" >&2
}

# A server that outlives each program; without it every run waits for the
# server to exit.
start_server() { "$WINESERVER" -p60 </dev/null >/dev/null 2>&1 9>&- || true; }

stop_server() {
  if [ -d "$PREFIX" ]; then
    "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
    "$WINESERVER" -w </dev/null >/dev/null 2>&1 || true
  fi
}

boot() {
  stop_server
  rm -rf "$PREFIX"
  mkdir -p "$PREFIX"
  make_locale
  start_server
  wine_run wineboot.exe </dev/null >"$OSTREL_WORK/boot.log" 2>&1 || {
    echo "wineboot failed:"; cat "$OSTREL_WORK/boot.log"; return 1; }
  touch "$PREFIX/.booted"
}

# The prefix is booted once; parallel callers wait on the lock (fd 9, which
# no Wine process may inherit).
locked() {
  mkdir -p "$OSTREL_WORK"
  exec 9>"$OSTREL_WORK/lock"
  flock 9
  "$@"
  exec 9>&-
}

boot_if_missing() { [ -f "$PREFIX/.booted" ] || boot; }

win_path() {
  local p
  p="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
  printf 'Z:%s' "${p//\//\\}"
}

# Runs the checker on plan.txt (UTF-8) in folder $1 and compares its output
# with expected.txt there.
check_plan() {
  local dir="$1"
  iconv -f UTF-8 -t CP932 "$dir/plan.txt" > "$dir/plan.sjis"
  (cd "$dir" && wine_run "$REGCHECK" plan.sjis </dev/null >out.sjis 2>err.txt) || {
    echo "checker failed:"; cat "$dir/err.txt"; return 1; }
  if ! iconv -f CP932 -t UTF-8 "$dir/out.sjis" > "$dir/actual.txt"; then
    echo "output is not Shift-JIS:"; od -c "$dir/out.sjis" | head -40; return 1
  fi
  diff -u "$dir/expected.txt" "$dir/actual.txt"
}

run_case() {
  local fixture="$1" name dir ini args ostrel
  name="$(basename "$fixture" .ini)"
  dir="$OSTREL_WORK/cases/$name"
  rm -rf "$dir"
  mkdir -p "$dir"
  perl -pe 's/\{([^{}*]+)\*(\d+)\}/$1 x $2/ge' "$fixture" > "$dir/fixture.txt"
  ini="$(sed -n 's/^;file *//p' "$dir/fixture.txt")"
  ini="${ini:-$name.ini}"
  iconv -f UTF-8 -t CP932 "$dir/fixture.txt" | sed 's/$/\r/' > "$dir/$ini"

  if grep -q '^;args' "$dir/fixture.txt"; then
    args="$(sed -n 's/^;args *//p' "$dir/fixture.txt")"
  else
    args='@INI'
  fi
  args="${args//@INI/\"$(win_path "$dir/$ini")\"}"
  args="${args//@NAME/$ini}"
  ostrel="\"$(win_path "$OSTREL")\""
  {
    sed -n 's/^;volatile /volatile /p' "$dir/fixture.txt"
    echo "run $ostrel${args:+ $args}"
    sed -n 's/^;= \[\(.*\)\]\( absent\)\{0,1\}$/dump \1/p' "$dir/fixture.txt"
  } > "$dir/plan.txt"
  {
    echo "exit $(sed -n 's/^;exit *//p' "$dir/fixture.txt")"
    sed -n 's/^;= //p' "$dir/fixture.txt"
  } > "$dir/expected.txt"
  check_plan "$dir"
}

run_manifest() {
  local dir="$OSTREL_WORK/cases/manifest" exe
  rm -rf "$dir"
  mkdir -p "$dir"
  : > "$dir/plan.txt"
  : > "$dir/expected.txt"
  for exe in "$@"; do
    echo "manifest $(win_path "$exe")" >> "$dir/plan.txt"
    echo "manifest requireAdministrator" >> "$dir/expected.txt"
  done
  check_plan "$dir"
}

case "${1:-}" in
  setup)
    locked boot ;;
  case)
    locked boot_if_missing
    start_server
    run_case "$2" ;;
  manifest)
    shift
    locked boot_if_missing
    start_server
    run_manifest "$@" ;;
  cleanup)
    locked stop_server
    rm -rf "$PREFIX" ;;
  *)
    echo "usage: $0 setup|case FIXTURE|manifest EXE...|cleanup" >&2
    exit 2 ;;
esac
