// The check results dialog (template 9040, データ確認): the findings of the
// whole-data check and the schema check in one list box under up to two
// tabs, with a context menu that copies lines to the clipboard. It only
// reads the records it is given.
#pragma once
#include <string>
#include <vector>

#include "fenra/FenraDialog.h"
#include "validation/CHECK_RESULT_REC.h"
#include "validation/ValdrinLoader.h"

class wxContextMenuEvent;
class wxBookCtrlEvent;
class wxListBox;
class wxMenu;
class wxNotebook;

enum : int {
  IDD_CHECKRESULT = 9040,
  IDC_CHECKRESULT_LIST = 9007,
  IDC_CHECKRESULT_TAB = 9008,
  ID_CHECKRESULT_COPY = 9060,
  ID_CHECKRESULT_COPYALL = 9061,
};

class CheckMapXmlResultDlg : public CFenraDialog {
 public:
  enum : unsigned { IDD = IDD_CHECKRESULT };
  // Tab numbers.
  enum : int { TAB_DATACHECK = 100, TAB_SCHEMACHECK = 101 };

  // results: the data check's findings, or none; loader: the schema check's
  // binding, or none. Both stay the caller's.
  CheckMapXmlResultDlg(wxWindow* parent, const CHECK_RESULT_REC* results, ValdrinLoader* loader);

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  // Refills the list for a tab number.
  void FillList(int tabNo);
  // The tab numbers in tab order.
  const std::vector<int>& GetTabNumbers() const { return m_tabNumbers; }
  // The lines of the list as they were put in.
  const std::vector<std::string>& GetLines() const { return m_lines; }

  // A context-menu request from a window at a screen position
  // (wxDefaultPosition: from the keyboard): only the list box has a menu.
  void OnContextMenu(wxWindow* source, const wxPoint& screen);
  // コピー: the selected lines; すべてコピー: every line.
  void OnCopy();
  void OnCopyAll();

  // A text in lines at CR LF: one line without CR LF (also for the empty
  // text); otherwise each part before a CR LF and a non-empty last part.
  static std::vector<std::string> SplitLines(const std::string& text);
  // Puts the lines on the clipboard as plain text, each ending with CR LF;
  // FALSE when the clipboard could not be had (it stays unchanged then).
  static BOOL CopyLinesToClipboard(const std::vector<std::string>& lines);

  const CHECK_RESULT_REC* m_pResults;
  ValdrinLoader* m_pLoader;
  wxNotebook* m_tab = nullptr;
  wxListBox* m_list = nullptr;

 protected:
  // Opens the popup menu at the screen position and runs its choice.
  virtual void TrackPopupMenu(wxMenu& menu, const wxPoint& screen);

 private:
  void OnContextMenuEvent(wxContextMenuEvent& ev);
  void OnTabEvent(wxBookCtrlEvent& ev);
  void AddLine(const std::string& line);

  std::vector<int> m_tabNumbers;
  std::vector<std::string> m_lines;

  wxDECLARE_CLASS(CheckMapXmlResultDlg);
};
