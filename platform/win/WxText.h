// The one border between Shift-JIS model text and the toolkit's wxString.
#pragma once
#include <string>
#include <wx/string.h>

namespace qwin {

wxString ToWx(const std::string& sjis);
wxString ToWx(const char* sjis);
std::string FromWx(const wxString& text);

}  // namespace qwin
