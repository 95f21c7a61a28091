/*
 * Shows the findings of the data check and the schema check in one list box and copies lines from
 * it. The constructor binds the menu events, then OnInitDialog adds a tab for each source that was
 * given and fills the list for the first one. Changing the tab runs FillList again, which rebuilds
 * m_lines and then the list box from it. Row n of the box therefore stands for m_lines[n], and the
 * copy commands rely on this.
 */
#include "validation/CheckMapXmlResultDlg.h"

#include <algorithm>

#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>

#include "tarnix/TCmdIni.h"
#include "win/Clipboard.h"
#include "win/WxText.h"

wxIMPLEMENT_CLASS(CheckMapXmlResultDlg, CFenraDialog);

CheckMapXmlResultDlg::CheckMapXmlResultDlg(wxWindow* parent, const CHECK_RESULT_REC* results, ValdrinLoader* loader)
    : CFenraDialog(IDD, parent), m_pResults(results), m_pLoader(loader) {
  const TCmdIni ini(0, IDD, IDD);
  CreateSizeChange(ini.GetFileName(), "Quarvel.dll", ini.GetKeyNo());
  // Bound on the dialog, since a context-menu event of the list box travels up to its parent.
  Bind(wxEVT_CONTEXT_MENU, &CheckMapXmlResultDlg::OnContextMenuEvent, this);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCopy(); }, ID_CHECKRESULT_COPY);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnCopyAll(); }, ID_CHECKRESULT_COPYALL);
}

void CheckMapXmlResultDlg::DoDataExchange(CDataExchange* pDX) {
  CFenraDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CHECKRESULT_TAB, m_tab);
  DDX_Control(pDX, IDC_CHECKRESULT_LIST, m_list);
}

BOOL CheckMapXmlResultDlg::OnInitDialog() {
  CFenraDialog::OnInitDialog();

  // Page n of the tab control belongs to m_tabNumbers[n]. With only a loader, the vector is {101}
  // and page 0 shows the schema check.
  m_tabNumbers.clear();
  if (m_pResults) m_tabNumbers.push_back(TAB_DATACHECK);
  if (m_pLoader) m_tabNumbers.push_back(TAB_SCHEMACHECK);
  if (m_tab) {
    for (int no : m_tabNumbers)
      m_tab->AddPage(new wxPanel(m_tab), qwin::ToWx(no == TAB_DATACHECK ? "データチェック" : "スキーマチェック"), false);
    // ChangeSelection sends no page-changed event and the handler is bound only afterwards, so the
    // first fill is the explicit FillList call below.
    if (!m_tabNumbers.empty()) m_tab->ChangeSelection(0);
    m_tab->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CheckMapXmlResultDlg::OnTabEvent, this);
  }
  if (m_list) m_list->Raise();  // over the tab control's area
  if (!m_tabNumbers.empty()) FillList(m_tabNumbers[0]);

  if (iSizControl* siz = GetSizControl()) {
    siz->SetHVMax(0, 0);
    siz->SetParent(this);
    if (m_tab) siz->SetChild(m_tab, iSizControl::kWidth | iSizControl::kHeight, 1, 1);
    if (m_list) siz->SetChild(m_list, iSizControl::kWidth | iSizControl::kHeight, 1, 1);
    if (GetDlgItem(2)) siz->SetChild(2, iSizControl::kRight | iSizControl::kBottom, 1, 1);
    if (siz->GetDefault())
      SetSize(siz->GetDefLeft(), siz->GetDefTop(), siz->GetDefW(), siz->GetDefH());
    else
      siz->MoveWin();
  }
  // Centred last, because the position depends on the size set above.
  CentreOnParent();
  return TRUE;
}

void CheckMapXmlResultDlg::OnTabEvent(wxBookCtrlEvent& ev) {
  ev.Skip();
  const int sel = ev.GetSelection();
  // The selection can be -1 when no page is selected, so both ends of the range are tested before
  // it is used as an index.
  if (sel >= 0 && sel < static_cast<int>(m_tabNumbers.size())) FillList(m_tabNumbers[static_cast<size_t>(sel)]);
}

void CheckMapXmlResultDlg::AddLine(const std::string& line) { m_lines.push_back(line); }

// m_lines is filled even without a list box, so GetLines works in that case too. An unknown tab
// number or a missing source leaves it empty.
void CheckMapXmlResultDlg::FillList(int tabNo) {
  m_lines.clear();
  if (tabNo == TAB_DATACHECK && m_pResults) {
    for (const CheckLines& list : m_pResults->lists)
      for (const std::string& line : list.GetLines()) AddLine(line);
  } else if (tabNo == TAB_SCHEMACHECK && m_pLoader) {
    // Collected messages are shown as they are. Without them, the single error is laid out as line
    // number, reason and source text under headings.
    if (m_pLoader->GetMessageCount() > 0) {
      for (int i = 0; i < m_pLoader->GetMessageCount(); ++i) AddLine(m_pLoader->GetMessage(i));
    } else {
      AddLine("【検証結果】");
      AddLine(std::to_string(m_pLoader->GetErrorLineNumber()) + "行目でエラーが発生しました。");
      AddLine(std::string());
      AddLine("【エラーの原因】");
      for (const std::string& l : SplitLines(m_pLoader->GetErrorReason())) AddLine(l);
      AddLine(std::string());
      AddLine("【エラー部分の本文】");
      for (const std::string& l : SplitLines(m_pLoader->GetErrorSourceText())) AddLine(l);
    }
  }
  if (!m_list) return;
  // Redraw off while the list is replaced; the lines go in at once.
  m_list->Freeze();
  m_list->Clear();
  wxArrayString items;
  items.reserve(m_lines.size());
  for (const std::string& line : m_lines) items.push_back(qwin::ToWx(line));
  if (!items.empty()) m_list->Append(items);
  m_list->Thaw();
}

std::vector<std::string> CheckMapXmlResultDlg::SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // "a\r\nb" gives "a" and "b". For "a\r\n", start ends at 3, the text's size, so no empty last
  // line is added.
  for (size_t crlf = text.find("\r\n"); crlf != std::string::npos; crlf = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, crlf - start));
    start = crlf + 2;
  }
  if (lines.empty() || start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

BOOL CheckMapXmlResultDlg::CopyLinesToClipboard(const std::vector<std::string>& lines) {
  std::string block;
  for (const std::string& l : lines) block += l + "\r\n";
  return qwin::SetClipboardText(block) ? TRUE : FALSE;
}

void CheckMapXmlResultDlg::OnContextMenuEvent(wxContextMenuEvent& ev) {
  // An event object that is not a window becomes null here, and OnContextMenu then ignores the
  // request.
  OnContextMenu(dynamic_cast<wxWindow*>(ev.GetEventObject()), ev.GetPosition());
}

void CheckMapXmlResultDlg::OnContextMenu(wxWindow* source, const wxPoint& screen) {
  if (!m_list || source != m_list) return;
  wxArrayInt sel;
  const bool selected = m_list->GetSelections(sel) > 0;
  wxMenu menu;
  menu.Append(ID_CHECKRESULT_COPY, qwin::ToWx("コピー"));
  menu.Append(ID_CHECKRESULT_COPYALL, qwin::ToWx("すべてコピー"));
  // コピー needs a selection, while すべてコピー stays enabled.
  menu.Enable(ID_CHECKRESULT_COPY, selected);
  TrackPopupMenu(menu, screen);
}

void CheckMapXmlResultDlg::TrackPopupMenu(wxMenu& menu, const wxPoint& screen) {
  // PopupMenu wants client coordinates, but the event gives screen coordinates. The default
  // position is only a marker and must not be converted, or it would become a real point.
  PopupMenu(&menu, screen == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(screen));
}

void CheckMapXmlResultDlg::OnCopy() {
  if (!m_list) return;
  wxArrayInt sel;
  m_list->GetSelections(sel);
  std::vector<int> rows(sel.begin(), sel.end());
  // Sorted so that the lines are copied from top to bottom, whatever order the selection is
  // reported in.
  std::sort(rows.begin(), rows.end());
  std::vector<std::string> lines;
  for (int r : rows)
    if (r >= 0 && r < static_cast<int>(m_lines.size())) lines.push_back(m_lines[static_cast<size_t>(r)]);
  // With nothing to copy, the clipboard keeps its content.
  if (!lines.empty()) CopyLinesToClipboard(lines);
}

void CheckMapXmlResultDlg::OnCopyAll() {
  if (!m_lines.empty()) CopyLinesToClipboard(m_lines);
}
