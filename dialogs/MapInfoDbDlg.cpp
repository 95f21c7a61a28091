/*
 * Edits one map record and lets it go only when it passes the rules. The constructor copies the
 * caller's record and ties the grid member to its control id; initialisation then fits the grid to
 * its rows and the window to the grid. The grid writes accepted edits straight into m_info, so
 * OnOK has nothing to collect and just hands that record to CheckRecord. A failed check keeps the
 * dialog open with the focus on the row concerned.
 */
#include "dialogs/MapInfoDbDlg.h"

#include <algorithm>

#include "dialogs/GridControlXml.h"
#include "model/TextRules.h"
#include "win/MessageBox.h"
#include "win/SjisText.h"

wxIMPLEMENT_CLASS(CMapInfoDbDlg, CFenraDialog);

namespace {

constexpr int kGap = 8;  // pixels between the grid, the buttons and the window's bottom

// "【<name>】が文字バイト制限を超えています。制限:<limit>バイト"
std::string LimitMessage(const char* name, size_t limit) {
  return std::string("【") + name + "】が文字バイト制限を超えています。制限:" + std::to_string(limit) + "バイト";
}

}  // namespace

CMapInfoDbDlg::CMapInfoDbDlg(wxWindow* parent, const MapInfo& info)
    : CFenraDialog(IDD, parent), m_info(info), m_grid(m_info) {
  RegisterGridControlXml();
  // The binding has to exist before the layout is loaded, as it is what makes the control with
  // this id the m_grid member.
  BindGridControl(this, IDC_MAPINFO_GRID, &m_grid);
}

// Unbinds in the destructor body, while m_grid still exists; members are destroyed only after it,
// so no binding is left pointing at a dead grid.
CMapInfoDbDlg::~CMapInfoDbDlg() { BindGridControl(this, IDC_MAPINFO_GRID, nullptr); }

void CMapInfoDbDlg::DoDataExchange(CDataExchange* pDX) {
  CFenraDialog::DoDataExchange(pDX);
  // The layout makes the grid as its control; without it there is no grid.
  if (!pDX->m_bSaveAndValidate && GetDlgItem(IDC_MAPINFO_GRID) != &m_grid) pDX->m_bFailed = TRUE;
}

BOOL CMapInfoDbDlg::OnInitDialog() {
  CFenraDialog::OnInitDialog();
  if (m_grid.GetHandle()) {
    m_grid.Setup();
    // The current cell keeps the same selection colour when the focus moves to a button.
    m_grid.SetColor(LGVC_SELBACK_INACTIVE, m_grid.GetColor(LGVC_SELBACK, FALSE));
    m_grid.SetColor(LGVC_SELFRAME, m_grid.GetColor(LGVC_SELBACK, FALSE));
    // Must precede LayoutBelowGrid, which reads the grid's final rectangle.
    m_grid.AdjustWindowSize(LGVAW_ROWS | LGVAW_CONTENT);
    m_grid.SetFocusCell(CLgvCell(0, CMapInfoGrid::kValueColumn));
    m_grid.Refresh();
    LayoutBelowGrid();
  }
  return TRUE;
}

void CMapInfoDbDlg::LayoutBelowGrid() {
  const wxRect grid = m_grid.GetRect();
  const int top = grid.y + grid.height + kGap;
  int bottom = top;
  for (int id : {qwin::IDOK, qwin::IDCANCEL}) {
    wxWindow* button = GetDlgItem(id);
    if (!button) continue;
    // Only y changes. If either button is missing, the other still sets the bottom edge.
    button->Move(button->GetPosition().x, top);
    bottom = std::max(bottom, top + button->GetSize().y);
  }
  // The frame below the client area is the window manager's: the window's
  // own bottom edge is that of its client area. Position and width stay.
  SetClientSize(GetClientSize().x, bottom + kGap);
}

// Stops at the first broken rule, so the order of the tests decides which message appears. When
// all pass, message and row stay as the caller set them.
bool CMapInfoDbDlg::CheckRecord(const MapInfo& info, std::string& message, int& row) {
  using G = CMapInfoGrid;
  // Returns false so that each rule can report and leave in a single return statement.
  auto fail = [&](std::string text, int field) {
    message = std::move(text);
    row = G::GetFieldRow(field);
    return false;
  };
  if (info.mapName.size() > G::kMapNameMax) return fail(LimitMessage("地図名", G::kMapNameMax), G::FIELD_MAPNAME);
  if (HasGaiji(info.mapName)) return fail("【地図名】に外字が含まれています。", G::FIELD_MAPNAME);
  if (HasLineBreak(info.mapName)) return fail("【地図名】に復帰/改行文字が含まれています。", G::FIELD_MAPNAME);
  // Counts characters, not bytes, and wants exactly five, so a record that came in with a shorter
  // or empty code fails even if the cell was never edited.
  if (qwin::GetCharCount(info.cityCode) != static_cast<int>(G::kCityCodeLength))
    return fail("【市区町村コード】は" + std::to_string(G::kCityCodeLength) + "文字で入力してください。",
                G::FIELD_CITYCODE);
  if (HasGaiji(info.cityName)) return fail("【市区町村名】に外字が含まれています。", G::FIELD_CITYNAME);
  if (HasLineBreak(info.cityName)) return fail("【市区町村名】に復帰/改行文字が含まれています。", G::FIELD_CITYNAME);
  if (MapInfo::IsPublicCoordSys(info.coordSys) && info.geodetic != 0 && info.geodetic != 1)
    return fail("【座標系】が公共座標の場合は、【測地系判別】を省略することはできません。", G::FIELD_GEODETIC);
  // Gathers all the empty conversion fields into one message instead of stopping at the first. The
  // focus goes to the last one: with program and program version empty, two lines are added, last
  // is 7 and row becomes 6.
  if (info.geodetic == 1) {
    std::string text = "【測地系判別】が変換の場合、以下の設定を省略することはできません。";
    int last = 0;
    const struct {
      const std::string& value;
      const char* line;
      int field;
    } required[] = {
        {info.convProg, "\n・変換プログラム", G::FIELD_CONVPROG},
        {info.convProgVersion, "\n・変換プログラムバージョン", G::FIELD_CONVPROGVER},
        {info.convParamVersion, "\n・変換パラメータバージョン", G::FIELD_CONVPARAMVER},
    };
    for (const auto& r : required) {
      if (!r.value.empty()) continue;
      text += r.line;
      last = r.field;
    }
    // Field numbers start at 1, so 0 means nothing was missing.
    if (last) return fail(text, last);
  }
  const struct {
    const std::string& value;
    const char* name;
    int field;
  } conv[] = {
      {info.convProg, "変換プログラム", G::FIELD_CONVPROG},
      {info.convProgVersion, "変換プログラムバージョン", G::FIELD_CONVPROGVER},
      {info.convParamVersion, "変換パラメータバージョン", G::FIELD_CONVPARAMVER},
  };
  // Applies whatever the value of geodetic; empty texts pass here, being an error only in the
  // block above.
  for (const auto& c : conv) {
    if (c.value.size() > G::kConvTextMax) return fail(LimitMessage(c.name, G::kConvTextMax), c.field);
    if (HasGaiji(c.value)) return fail(std::string("【") + c.name + "】に外字が含まれています。", c.field);
  }
  return true;
}

void CMapInfoDbDlg::OnOK() {
  std::string message;
  int row = -1;
  if (!CheckRecord(m_info, message, row)) {
    qwin::MessageBox(this, message, std::string(), qwin::MB_OK | qwin::MB_ICONSTOP);
    // Comes after the message box has closed, since the box takes the keyboard focus while it is
    // open.
    m_grid.GetGridWindow()->SetFocus();
    m_grid.SetFocusCell(CLgvCell(row, CMapInfoGrid::kValueColumn));
    m_grid.Refresh();
    return;
  }
  CFenraDialog::OnOK();
}
