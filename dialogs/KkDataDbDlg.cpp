/*
 * Lets the user edit copies of the document's parcels and their components, checks them and writes
 * them back. m_rows holds the copies; m_grid is attached to it and m_sub is filled from one of its
 * rows. A position in m_rows need not equal the document index, so each row carries its index, and
 * FillSubGrids and WriteBack go by that. CheckKkDataRows works on rows alone and reports
 * positions, which RunChecks turns into the grid cell at fault.
 */
#include "dialogs/KkDataDbDlg.h"

#include <unordered_set>

#include "dialogs/detail/KkLocationFields.h"
#include "model/MapXmlData.h"
#include "validation/CodeNameIndex.h"
#include "win/SjisText.h"

using namespace qdlg;

// The code decides, not the name: a level with the no-value code adds nothing even if it has a
// name. Without separators, different splits can give one string: "A" + "B1" and "AB" + "1" both
// become "AB1", which CheckUniqueNames counts as a duplicate.
std::string MakeParcelName(const KKBASEDATA& loc) {
  std::string name;
  if (loc.oazaCode != KKBASEDATA::GetDefOazaCode()) name += loc.oazaName;
  // 丁目 shares its no-value code with 大字, here as well as in kLevels.
  if (loc.chomeCode != KKBASEDATA::GetDefOazaCode()) name += loc.chomeName;
  if (loc.koazaCode != KKBASEDATA::GetDefKoazaCode()) name += loc.koazaName;
  if (loc.yobiCode != KKBASEDATA::GetDefYobiCode()) name += loc.yobiName;
  name += loc.chiban;
  return name;
}

namespace {

// Describes one level of a location for the checks. The member pointers let one loop read code and
// name of any level, so the checks need no branch per level.
struct Level {
  CodeNameIndex::Level level;
  int codeField;
  int width;               // characters of the CODE
  const char* label;       // 【...CODE】
  std::string (*noValue)();
  const std::string KKBASEDATA::*code;
  const std::string KKBASEDATA::*name;
};

// When one location breaks several levels, the order of this table decides which is reported.
const Level kLevels[] = {
    {CodeNameIndex::OAZA, KKF_OAZA_CODE, 3, "【大字CODE】", &KKBASEDATA::GetDefOazaCode, &KKBASEDATA::oazaCode,
     &KKBASEDATA::oazaName},
    {CodeNameIndex::CHOME, KKF_CHOME_CODE, 3, "【丁目CODE】", &KKBASEDATA::GetDefOazaCode, &KKBASEDATA::chomeCode,
     &KKBASEDATA::chomeName},
    {CodeNameIndex::KOAZA, KKF_KOAZA_CODE, 4, "【小字CODE】", &KKBASEDATA::GetDefKoazaCode, &KKBASEDATA::koazaCode,
     &KKBASEDATA::koazaName},
    {CodeNameIndex::YOBI, KKF_YOBI_CODE, 2, "【予備CODE】", &KKBASEDATA::GetDefYobiCode, &KKBASEDATA::yobiCode,
     &KKBASEDATA::yobiName},
};

const char kUndetermined[] = "筆界未定地";

// The constant false lets a check record its failure and stop ForEachLocation in a single return.
bool Fail(KKDATA_CHECK_FAILURE& failure, std::string message, int row, int component, int field) {
  failure.message = std::move(message);
  failure.row = row;
  failure.component = component;
  failure.field = field;
  return false;
}

// Calls check(location, component) for each row's location (component -1)
// and then its components in list order, until one returns false.
template <class CHECK>
bool ForEachLocation(const std::vector<KKDATA_ROW>& rows, CHECK check) {
  for (size_t r = 0; r < rows.size(); ++r) {
    const KkData& kk = rows[r].kkData;
    if (!check(static_cast<int>(r), kk.location, -1)) return false;
    for (size_t c = 0; c < kk.components.size(); ++c)
      if (!check(static_cast<int>(r), kk.components[c], static_cast<int>(c))) return false;
  }
  return true;
}

bool CheckCodeLengths(const std::vector<KKDATA_ROW>& rows, KKDATA_CHECK_FAILURE& failure) {
  return ForEachLocation(rows, [&](int row, const KKBASEDATA& loc, int component) {
    for (const Level& lv : kLevels)
      if (qwin::GetCharCount(loc.*lv.code) != lv.width)
        return Fail(failure, std::string(lv.label) + "は" + std::to_string(lv.width) + "文字で入力してください", row,
                    component, lv.codeField);
    return true;
  });
}

// Collects the code and name pairs of all locations first and judges them afterwards, since a
// conflict shows only across rows. It belongs to no single row, so row, component and field are
// reported as -1.
bool CheckNamePerCode(const std::vector<KKDATA_ROW>& rows, KKDATA_CHECK_FAILURE& failure) {
  CodeNameIndex index;
  // The result is ignored because the callback returns true for each location.
  ForEachLocation(rows, [&](int, const KKBASEDATA& loc, int) {
    for (const Level& lv : kLevels)
      if (!(loc.*lv.code).empty()) index.AddCodeName(lv.level, loc.*lv.code, loc.*lv.name, lv.noValue());
    return true;
  });
  bool single = true;
  for (const Level& lv : kLevels) single = single && index.IsSingleNamePerCode(lv.noValue(), lv.level);
  if (single) return true;
  // Reached only after a conflict; the levels are asked again in table order, and the first code
  // found goes into the message.
  std::vector<std::string> codes;
  for (const Level& lv : kLevels)
    if (index.GetMultiNameCodes(codes, lv.level, lv.noValue()) > 0)
      return Fail(failure, std::string(lv.label) + "[" + codes.front() + "]に対して複数の名称が設定されています。", -1,
                  -1, -1);
  return true;
}

bool CheckChiban(const std::vector<KKDATA_ROW>& rows, KKDATA_CHECK_FAILURE& failure) {
  return ForEachLocation(rows, [&](int row, const KKBASEDATA& loc, int component) {
    if (loc.chiban.empty()) return Fail(failure, "【地番】が未設定のものがあります。", row, component, KKF_CHIBAN);
    // Measured in bytes, unlike the CODE widths, so a character of several bytes uses up several.
    if (loc.chiban.size() > static_cast<size_t>(kKkChibanMaxBytes))
      return Fail(failure, "【地番】が文字制限を超えています。制限:" + std::to_string(kKkChibanMaxBytes) + "バイト", row,
                  component, KKF_CHIBAN);
    return true;
  });
}

bool CheckUniqueNames(const std::vector<KKDATA_ROW>& rows, KKDATA_CHECK_FAILURE& failure) {
  // Parcels and components share the one set of names.
  std::unordered_set<std::string> names(17);
  return ForEachLocation(rows, [&](int row, const KKBASEDATA& loc, int component) {
    // insert reports false for a name already present, so the failure points at the later holder
    // of the name, not the first.
    if (names.insert(MakeParcelName(loc)).second) return true;
    return Fail(failure, "筆の名称（大字＋丁目＋小字＋予備＋地番）が重複しているものがあります。", row, component,
                KKF_CHIBAN);
  });
}

bool CheckUndetermined(const std::vector<KKDATA_ROW>& rows, KKDATA_CHECK_FAILURE& failure) {
  for (size_t r = 0; r < rows.size(); ++r) {
    const KkData& kk = rows[r].kkData;
    // sizeof counts the terminating null, hence the minus 1. Only the leading bytes are compared:
    // text may follow the prefix, while a 地番 shorter than it does not match.
    if (kk.components.empty() || kk.location.chiban.compare(0, sizeof kUndetermined - 1, kUndetermined) == 0)
      continue;
    return Fail(failure,
                "【筆界未定構成筆】が存在する場合、【地番】を「筆界未定地」ではじめる必要があります。",
                static_cast<int>(r), -1, KKF_CHIBAN);
  }
  return true;
}

}  // namespace

bool CheckKkDataRows(const std::vector<KKDATA_ROW>& rows, KKDATA_CHECK_FAILURE& failure) {
  // && stops at the first check that fails, so no later check can overwrite `failure`.
  return CheckCodeLengths(rows, failure) && CheckNamePerCode(rows, failure) && CheckChiban(rows, failure) &&
         CheckUniqueNames(rows, failure) && CheckUndetermined(rows, failure);
}

CKkDataDbDlg::CKkDataDbDlg(wxWindow* parent, MapXmlData& doc)
    : CListDbDlg(IDD, parent, LoadInfo{"【筆】を読み込んでいます", 10000}), m_doc(doc) {
  AddGrid(&m_grid, 9001);
  AddGrid(&m_sub, 9002);
  SetHVMax(1, 0);
  AddResizeChild(9001, 32, 1, 2);
  AddResizeChild(9002, 34, 1, 2);
  AddResizeChild(IDC_SUB_LABEL, 2, 1, 2);
  AddResizeChild(1, 2);
  AddResizeChild(2, 2);
}

void CKkDataDbDlg::SetupGrid(CBaseGrid* grid) {
  if (grid == &m_grid) m_grid.SetupGrid();
  else if (grid == &m_sub) m_sub.SetupGrid();
}

uint32_t CKkDataDbDlg::GetRecordCount() const { return static_cast<uint32_t>(m_doc.thematic.parcels.size()); }

void CKkDataDbDlg::ClearRows() { m_rows.clear(); }

void CKkDataDbDlg::AppendRow(uint32_t index) {
  // The copy keeps edits out of the document until WriteBack.
  m_rows.push_back({m_doc.thematic.parcels[index], static_cast<int>(index)});
}

void CKkDataDbDlg::ShowLoadedRows() {
  m_grid.AttachRows(&m_rows);
  m_grid.ShowRows();
}

void CKkDataDbDlg::FillSubGrids(int docIndex) {
  // Compares a document index with the number of rows, which fits as long as each parcel has its
  // row.
  if (docIndex < 0 || static_cast<size_t>(docIndex) >= m_rows.size()) return;
  for (size_t i = 0; i < m_rows.size(); ++i) {
    if (m_rows[i].index != docIndex) continue;
    // Fill takes the position in m_rows, not the document index that was searched for.
    m_sub.Fill(m_rows, static_cast<int>(i));
    m_sub.Refresh();
    return;
  }
}

bool CKkDataDbDlg::RunChecks(CheckFailure& failure) {
  KKDATA_CHECK_FAILURE found;
  if (CheckKkDataRows(m_rows, found)) return true;
  failure.message = found.message;
  if (found.row < 0) return false;  // one name per CODE: the focus stays
  if (found.component < 0) {
    failure.grid = &m_grid;
    // found.row is a position in m_rows and found.field a field number; both are translated into
    // grid coordinates here.
    failure.cell = CLgvCell(m_grid.GridRowOf(found.row), m_grid.GetColumnFromField(found.field));
    return false;
  }
  // A component: its parcel comes under the parcel grid's focus, so that
  // the component grid shows the component that is named.
  if (m_sub.GetShownDocIndex() != m_rows[found.row].index) {
    // The focus column is kept where possible; 0 or a negative value falls back to 1.
    const int col = m_grid.GetFocusItem().col;
    // Moved quietly because the component grid is filled just below; a reported move would ask the
    // dialog to fill it as well.
    m_grid.SetFocusCellQuietly(CLgvCell(m_grid.GridRowOf(found.row), col > 0 ? col : 1));
    m_grid.EnsureVisible(m_grid.GetFocusItem(), FALSE);
    m_sub.Fill(m_rows, found.row);
    m_sub.Refresh();
  }
  failure.grid = &m_sub;
  // Determined only once m_sub shows the right parcel, since the position counts within that
  // parcel's components.
  failure.cell = CLgvCell(m_sub.GridRowOfPosition(found.component), m_sub.GetColumnFromField(found.field));
  return false;
}

void CKkDataDbDlg::WriteBack() {
  // Stored by document index, so each parcel returns to its own place whatever the order of the
  // rows.
  for (const KKDATA_ROW& row : m_rows) m_doc.SetKkData(row.index, row.kkData);
}
