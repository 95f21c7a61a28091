/*
 * Moves plain text between Shift-JIS strings and the wx clipboard, holding the clipboard open only
 * for the length of each call; without a wx application each function returns false.
 */
#include "Clipboard.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "WxText.h"

namespace qwin {

bool SetClipboardText(const std::string& sjis) {
  if (!wxTheApp) return false;
  const std::string text = sjis.substr(0, sjis.find('\0'));
  wxClipboardLocker lock;
  if (!lock) return false;
  // The clipboard takes ownership of the data object, so it must not be deleted here.
  if (!wxTheClipboard->SetData(new wxTextDataObject(ToWx(text)))) return false;
  wxTheClipboard->Flush();  // the text stays after the program ends
  return true;
}

bool GetClipboardText(std::string& sjis) {
  if (!wxTheApp) return false;
  wxClipboardLocker lock;
  if (!lock || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return false;
  wxTextDataObject data;
  if (!wxTheClipboard->GetData(data)) return false;
  std::string text = FromWx(data.GetText());
  sjis = text.substr(0, text.find('\0'));
  return true;
}

bool IsClipboardTextAvailable() {
  if (!wxTheApp) return false;
  wxClipboardLocker lock;
  if (!lock) return false;
  return wxTheClipboard->IsSupported(wxDF_UNICODETEXT);
}

}  // namespace qwin
