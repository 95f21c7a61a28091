#include "WaitCursor.h"

#include <wx/app.h>
#include <wx/utils.h>

namespace qwin {
namespace {
int g_depth = 0;  // begins that reached the toolkit and are still open
}

void BeginWaitCursor() {
  if (!wxTheApp) return;
  ++g_depth;
  wxBeginBusyCursor();
}

void EndWaitCursor() {
  if (g_depth == 0) return;
  --g_depth;
  wxEndBusyCursor();
}

}  // namespace qwin
