// A list grid of lines (筆界線, 仮行政界線) with their 線種別 chosen from a
// drop-down list: the row number, the kind's text and colour, its parse,
// list, sort order, the check on OK and the write-back that the two line
// lists share.
#pragma once
#include <string>
#include <vector>

#include "dialogs/GridRules.h"
#include "dialogs/ListDbDlg.h"
#include "dialogs/ListGrid.h"
#include "model/CodeTable.h"

namespace qdlg {

// "未設定": the text of an unset kind or of a line without points.
extern const char* const kUnsetText;

// The code of a 線種別 text: "未設定" without regard to case gives -1, a
// table row's exact name its code; false refuses the text (the empty one
// included).
bool ParseLineKind(const std::string& text, const CODENAME_REC* table, int rows, int& code);

}  // namespace qdlg

// ROW holds `line` (a copy of the LINE record with shape and type) and
// `index` (its document index).
template <class LINE, class ROW>
class CLineKindGrid : public CListGrid<ROW> {
 public:
  CLineKindGrid(const GCOLINFO* columns, int count, int typeField, const CODENAME_REC* table, int tableRows)
      : CListGrid<ROW>(columns, count, 20), m_typeField(typeField), m_table(table), m_tableRows(tableRows) {}

  int GetTypeField() const { return m_typeField; }

  // The check of OK: the first row whose kind is unset.
  bool CheckTypes(CListDbDlg::CheckFailure& failure) {
    return CheckRows(
        *this, m_typeField, [](const ROW& r) { return r.line.type == -1; }, CListDbDlg::UnsetMessage("線種別"),
        failure);
  }

  // Shape and kind of every row into lines at its document index; true when
  // at least one row was written.
  bool WriteBack(std::vector<LINE>& lines) const {
    bool written = false;
    WriteBackRows(
        *this->GetRows(), lines.size(), [](const ROW& r) { return r.index; },
        [&](const ROW& r) {
          lines[r.index].shape = r.line.shape;
          lines[r.index].type = r.line.type;
          written = true;
        });
    return written;
  }

 protected:
  // Texts of the fields between the row number and the kind.
  virtual bool GetOtherFieldText(const ROW& row, int field, std::string& text) const {
    (void)row, (void)field, (void)text;
    return false;
  }
  virtual bool IsOtherSortField(int field) const {
    (void)field;
    return false;
  }
  virtual bool LessByOtherField(int field, const ROW& a, const ROW& b) const {
    (void)field, (void)a, (void)b;
    return false;
  }

  bool GetFieldText(int index, int field, std::string& text) override {
    const ROW* row = this->GetRow(index);
    if (!row) return false;
    if (field == 0) {
      text = std::to_string(index + 1);
      return true;
    }
    if (field == m_typeField) {
      text = CodeToName(m_table, m_tableRows, row->line.type, qdlg::kUnsetText);
      return true;
    }
    return GetOtherFieldText(*row, field, text);
  }

  bool ParseField(int, int field, const std::string& text, ROW& row) override {
    return field == m_typeField && qdlg::ParseLineKind(text, m_table, m_tableRows, row.line.type);
  }

  void OnDispInfo(int index, int field, NM_LGVITEM& item) override {
    if (field != m_typeField || !(item.mask & LGVIF_TEXTCOLOR)) return;
    if (LINE::GetTypeName(this->GetRow(index)->line.type).empty()) item.textColor = 0x0000FF;  // red
  }

  void FillDropDown(CLgvListBox* list, int index, int field) override {
    if (field == m_typeField && index >= 0)
      FillCodeList(list, m_table, m_tableRows, this->GetRow(index)->line.type, FALSE);
  }

  bool IsSortField(int field) const override { return field == m_typeField || IsOtherSortField(field); }
  bool LessByField(int field, const ROW& a, const ROW& b) const override {
    if (field == m_typeField) return qdlg::LessCode(a.line.type, b.line.type);
    return LessByOtherField(field, a, b);
  }

  int GetDocIndex(const ROW& row) const override { return row.index; }

  // No in-place text editing: kinds are chosen from the list or pasted.
  long OnBeginEditField(int, int, NM_LGVITEM&) override { return 1; }

 private:
  int m_typeField;
  const CODENAME_REC* m_table;
  int m_tableRows;
};
