#include "lattix/detail/LgvTextEditor.h"

#include <wx/textctrl.h>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

#include "lattix/LattixGridCtrl.h"
#include "win/WxText.h"

namespace lattix_detail {

namespace {

// The text field draws its text with the display's font options; without
// desktop settings the toolkit asks for medium hinting, which at the
// grid's sizes moves thin strokes such as the underscore out of the drawn
// rows. The field takes slight hinting instead, as the cells' texts get.
void UseSlightHinting(wxWindow* text) {
#ifdef __WXGTK__
  using Options = void*;
  static const auto screen = reinterpret_cast<void* (*)()>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
  static const auto screenOptions =
      reinterpret_cast<Options (*)(void*)>(dlsym(RTLD_DEFAULT, "gdk_screen_get_font_options"));
  static const auto create = reinterpret_cast<Options (*)()>(dlsym(RTLD_DEFAULT, "cairo_font_options_create"));
  static const auto copy = reinterpret_cast<Options (*)(Options)>(dlsym(RTLD_DEFAULT, "cairo_font_options_copy"));
  static const auto setHintStyle =
      reinterpret_cast<void (*)(Options, int)>(dlsym(RTLD_DEFAULT, "cairo_font_options_set_hint_style"));
  static const auto destroy = reinterpret_cast<void (*)(Options)>(dlsym(RTLD_DEFAULT, "cairo_font_options_destroy"));
  static const auto setWidgetOptions =
      reinterpret_cast<void (*)(void*, Options)>(dlsym(RTLD_DEFAULT, "gtk_widget_set_font_options"));
  if (!screen || !screenOptions || !create || !copy || !setHintStyle || !destroy || !setWidgetOptions) return;
  void* widget = text ? text->GetHandle() : nullptr;
  if (!widget) return;
  void* display = screen();
  const Options base = display ? screenOptions(display) : nullptr;
  const Options options = base ? copy(base) : create();
  constexpr int kHintStyleSlight = 2;  // CAIRO_HINT_STYLE_SLIGHT
  setHintStyle(options, kHintStyleSlight);
  setWidgetOptions(widget, options);  // the widget keeps its own copy
  destroy(options);
#else
  (void)text;
#endif
}

}  // namespace

void LgvTextEditor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler) {
  wxGridCellTextEditor::Create(parent, id, evtHandler);
  UseSlightHinting(Text());
  Text()->Bind(wxEVT_TEXT, &LgvTextEditor::OnText, this);
}

void LgvTextEditor::BeginEdit(int row, int col, wxGrid* grid) {
  m_cancelled = false;
  m_reverting = true;  // the cell's own text is taken as it is
  wxGridCellTextEditor::BeginEdit(row, col, grid);
  m_reverting = false;
  m_lastGood = Text()->GetValue();
}

void LgvTextEditor::Reset() {
  m_cancelled = true;
  m_reverting = true;
  wxGridCellTextEditor::Reset();
  m_reverting = false;
  m_lastGood = Text()->GetValue();
}

bool LgvTextEditor::EndEdit(int, int, const wxGrid*, const wxString&, wxString* newval) {
  // Set by Reset; returning false keeps wx from calling ApplyEdit, so the owner hears nothing of a
  // dropped edit.
  if (m_cancelled) return false;
  m_final = Text()->GetValue();
  if (newval) *newval = m_final;
  return true;  // the owner is told of every commit, changed or not
}

void LgvTextEditor::ApplyEdit(int row, int col, wxGrid*) {
  m_ctrl->CommitEdit(m_ctrl->FromWx(row, col), qwin::FromWx(m_final));
}

bool LgvTextEditor::Fits(const wxString& text) const {
  // Measured after conversion, where a kana takes two bytes: a limit of 5 accepts two (4 bytes)
  // and refuses a third (6).
  return m_maxBytes <= 0 || qwin::FromWx(text).size() <= static_cast<size_t>(m_maxBytes);
}

// Keeps the text within the limit: of what was just inserted (typed or
// pasted), only as much is kept as fits; digits-only edits drop the rest.
void LgvTextEditor::OnText(wxCommandEvent& event) {
  event.Skip();
  if (m_reverting) return;
  wxTextCtrl* text = Text();
  const wxString now = text->GetValue();
  const wxString& old = m_lastGood;
  size_t pre = 0;
  while (pre < now.length() && pre < old.length() && now[pre] == old[pre]) ++pre;
  size_t suf = 0;
  // The suffix may not overlap the prefix, or repeated letters would count twice: "aa" becoming
  // "aaa" gives pre 2, suf 0 and one inserted "a".
  while (suf < now.length() - pre && suf < old.length() - pre &&
         now[now.length() - 1 - suf] == old[old.length() - 1 - suf])
    ++suf;
  wxString inserted = now.Mid(pre, now.length() - pre - suf);
  wxString kept;
  for (wxUniChar ch : inserted) {
    if (m_kind == LGVIK_DIGITS && !(ch >= '0' && ch <= '9')) continue;
    kept += ch;
  }
  const wxString head = now.Left(pre);
  const wxString tail = now.Right(suf);
  while (!kept.empty() && !Fits(head + kept + tail)) kept.RemoveLast();
  const wxString result = head + kept + tail;
  // A pure deletion leaves kept and inserted both empty, so it stands even if the text is still
  // over the limit.
  if (result != now && (kept != inserted)) {
    if (!Fits(result) && qwin::FromWx(result).size() > qwin::FromWx(old).size()) {
      m_reverting = true;
      text->ChangeValue(old);
      text->SetInsertionPoint(static_cast<long>(pre));
      m_reverting = false;
      return;
    }
    m_reverting = true;
    text->ChangeValue(result);
    text->SetInsertionPoint(static_cast<long>(pre + kept.length()));
    m_reverting = false;
  }
  m_lastGood = text->GetValue();
}

}  // namespace lattix_detail
