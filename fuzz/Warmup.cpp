// Built without afl instrumentation: afl-fuzz's fork server starts at the
// first instrumented branch, so what is done here is done once, not in
// every run. Keeps the Shift-JIS converters loaded and libxml2 set up.
#include <iconv.h>
#include <libxml/parser.h>

// Left open (closing would unload the module); visible, so kept.
iconv_t mapxml_fuzz_converters[2];

namespace {

__attribute__((constructor)) void Warm() {
  mapxml_fuzz_converters[0] = iconv_open("CP932", "UTF-8");
  mapxml_fuzz_converters[1] = iconv_open("UTF-8", "CP932");
  xmlInitParser();
}

}  // namespace
