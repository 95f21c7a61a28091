// The 筆参照 grid of the 図郭一覧 dialog: the parcels that the sheet focused
// in the map-sheet grid refers to, each shown by its 地番; read-only.
#pragma once
#include <string>
#include <unordered_map>

#include "dialogs/ZukakuDataGrid.h"
#include "dialogs/detail/ReadOnlyListGrid.h"

// 筆 identifier to 地番, as the dialog builds it from the document.
using KkLabelMap = std::unordered_map<std::string, std::string>;

// One parcel reference: the 筆 identifier and its position in the sheet's list.
struct REFKK_ROW {
  std::string id;
  int position = -1;
};

class CZukakuRefKkGrid : public qdlg::CReadOnlyListGrid<REFKK_ROW> {
 public:
  static constexpr int kBlock = 10;

  CZukakuRefKkGrid();

  // The dialog's map the 地番 are shown from; none: every parcel is 不明.
  void SetLabels(const KkLabelMap* labels) { m_labels = labels; }

  // Shows the parcel references of a sheet row in list order, focus on the
  // first data cell.
  void Fill(const ZUKAKU_ROW& row);
  // Document index of the sheet shown; -1 before the first fill.
  int GetShownDocIndex() const { return m_shownDocIndex; }

  long OnLgvNotify(unsigned code, NM_LGVITEM& item) override;

 protected:
  bool GetFieldText(int index, int field, std::string& text) override;

 private:
  const KkLabelMap* m_labels = nullptr;
  int m_shownDocIndex = -1;
};
