/*
 * Switches the toolkit's own messages to Japanese, first for gettext through the environment and
 * locale, then for wxWidgets through its translations object.
 */
#include "ToolkitTexts.h"

#include <clocale>
#include <cstdlib>
#include <cstring>

#include <wx/translation.h>

namespace qwin {

void UseJapaneseToolkitTexts() {
  setenv("LANGUAGE", "ja", 1);
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  if (!messages || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0)
    std::setlocale(LC_MESSAGES, "C.UTF-8");
  else
    std::setlocale(LC_MESSAGES, messages);  // gettext reads LANGUAGE again
  wxTranslations* t = wxTranslations::Get();
  if (!t) {
    t = new wxTranslations;
    // Set takes ownership of the new object, so it is not deleted here.
    wxTranslations::Set(t);
  }
  t->SetLanguage("ja");
  t->AddStdCatalog();
}

}  // namespace qwin
