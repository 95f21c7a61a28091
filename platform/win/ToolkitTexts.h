// The toolkit's own texts (stock buttons, file dialog, message boxes) in
// Japanese, whatever the session's locale.
#pragma once

namespace qwin {

// Loads the toolkit's Japanese catalogs: wxWidgets' through its
// translations, GTK's through gettext (LANGUAGE=ja, with a message locale
// that is not C, where gettext would ignore LANGUAGE). Safe to call again.
void UseJapaneseToolkitTexts();

}  // namespace qwin
