# Shared by scripts/test and scripts/run: dependency install and build.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

PACKAGES=(
  cmake g++ make pkg-config
  libxml2-dev libwxgtk3.2-dev libcups2-dev wx3.2-i18n adwaita-icon-theme
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-ipafont-gothic xdotool x11-utils openbox
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine64 locales
  cups printer-driver-cups-pdf cups-client poppler-utils
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

ensure_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

build() {
  local dir="$1"; shift
  cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}

# Reads a ctest log (its console output) of a run with --repeat: prints the
# tests that failed first and passed on a later try, then ctest's closing
# lines again, so that the output still ends with them. Prints nothing when
# no test needed a second try.
report_retried() {
  awk '
    function name_of(line) {
      sub(/^[0-9]*\/?[0-9]* *Test +#[0-9]+: /, "", line)
      sub(/ \.+.*$/, "", line)
      return line
    }
    /Test +#[0-9]+: / {
      id = $0; sub(/^.*Test +#/, "", id); sub(/:.*$/, "", id)
      if ($0 ~ /\.+ +Passed +[0-9.]+ sec$/) {
        if (id in failed && !(id in seen)) { seen[id] = 1; order[++n] = name_of($0) }
      } else if ($0 !~ /Skipped/ && $0 ~ /\*\*\*/) {
        failed[id] = 1
      }
    }
    /tests passed, [0-9]+ tests? failed out of/ { tail = "" ; keep = 1 }
    keep { tail = tail $0 "\n" }
    END {
      if (n == 0) exit
      print ""
      print "Passed only when run again (flaky):"
      for (i = 1; i <= n; ++i) print "  " order[i]
      printf "\n%s", tail
    }
  ' "$1"
}
