/*
 * Shows the eight fields of a map record and stores edits directly in the record it was given.
 * Setup puts a field number on each value cell, and later calls go from cell to field number to
 * record member. Display text is fetched from the record on request, so the cells hold no second
 * copy of the values. Typed text and list choices both end in SetFieldText, which either stores a
 * valid value or refuses it and leaves the record alone. Setup has to run before any cell is used,
 * because it creates the rows and their field numbers.
 */
#include "dialogs/MapInfoGrid.h"

#include <cctype>

#include <wx/settings.h>

#include "dialogs/GridRules.h"
#include "win/SjisText.h"

namespace {

// The fixed part of a row: its label, the attributes of its value cell and the typing limit.
struct FIELD_ROW {
  const char* name;
  uint32_t attr;
  int editLimit;  // in-place limit; 0 for the listed fields
};

// Row r shows field r + 1.
const FIELD_ROW kFieldRows[CMapInfoGrid::kRowCount] = {
    {"地図名", CMapInfoGrid::kTextAttr, 100},
    {"市区町村コード", CMapInfoGrid::kTextAttr, 5},
    {"市区町村名", CMapInfoGrid::kTextAttr, 1024},
    {"座標系", CMapInfoGrid::kListAttr, 0},
    {"測地系判別", CMapInfoGrid::kListAttr, 0},
    {"変換プログラム", CMapInfoGrid::kTextAttr, 20},
    {"変換プログラムバージョン", CMapInfoGrid::kTextAttr, 20},
    {"変換パラメータバージョン", CMapInfoGrid::kTextAttr, 20},
};

constexpr const char* kLocalCoordSys = "任意座標系";
constexpr const char* kPublicCoordSys = "公共座標";
constexpr const char* kOmitted = "省略";

// Equal regardless of the case of single-byte letters; double-byte
// characters compare exactly.
bool EqualsNoCase(const std::string& a, const std::string& b) {
  // Case folding never changes a length here, so texts of different size cannot match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    // The second byte of a double-byte character can fall in the range of ASCII letters. Folding
    // it would make 0x83 0x41 equal to 0x83 0x61, which are different characters, so pairs are
    // compared byte for byte and skipped whole. A lead byte with nothing after it never matches.
    if (qwin::IsSjisLeadByte(ca)) {
      if (ca != cb || i + 1 >= a.size() || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (std::tolower(ca) != std::tolower(cb)) return false;
  }
  return true;
}

int EdgeWidth(const wxWindow* win) {
  const int edge = wxSystemSettings::GetMetric(wxSYS_EDGE_X, win);
  // wxWidgets reports a metric the platform lacks as a negative number; 2 pixels stand in for it.
  return edge < 0 ? 2 : edge;
}

}  // namespace

// Keeps a reference, so the record must outlive the grid.
CMapInfoGrid::CMapInfoGrid(MapInfo& info) : m_info(info) {}

void CMapInfoGrid::Setup() {
  SetWindowStyleFlag((GetWindowStyleFlag() & ~wxBORDER_MASK) | wxBORDER_SUNKEN);  // client edge
  SetSelectionMode(0);
  SetShowingSelectionAlways(FALSE);
  SetColumnCount(2);
  SetRowCount(kRowCount);
  SetFixedColumnCount(0);
  SetFixedRowCount(0);
  // The two starting widths add up to the 400 subtracted below. With a window 504 wide and an edge
  // of 2, the value column becomes 240 + 504 - 4 - 400 = 340, and 160 + 340 fills the 500 inside
  // the edges.
  SetColumnWidth(kNameColumn, 160);
  SetColumnWidth(kValueColumn, 240);
  // The value column takes what the window has beyond the two widths.
  SetColumnWidth(kValueColumn, GetColumnWidth(kValueColumn) + GetSize().x - 2 * EdgeWidth(this) - 400);
  for (int row = 0; row < kRowCount; ++row) {
    const CLgvCell name(row, kNameColumn), value(row, kValueColumn);
    SetItemText(name, kFieldRows[row].name);
    SetItemAttr(name, kNameAttr);
    // Left empty because LGVN_GETDISPINFO supplies the value text from the record.
    SetItemText(value, std::string());
    SetItemAttr(value, kFieldRows[row].attr);
    // The inverse of GetFieldRow: row 0 carries field 1. Only value cells get a number, which is
    // what keeps name cells from being edited.
    SetItemData(value, row + 1);
  }
  SetFocusCell(CLgvCell(0, kValueColumn));
}

int CMapInfoGrid::GetCellField(const CLgvCell& cell) const {
  return IsValid(cell) ? static_cast<int>(GetItemData(cell)) : 0;
}

std::string CMapInfoGrid::GetFieldText(int field) const {
  switch (field) {
    case FIELD_MAPNAME: return m_info.mapName;
    case FIELD_CITYCODE: return m_info.cityCode;
    case FIELD_CITYNAME: return m_info.cityName;
    case FIELD_COORDSYS: return MapInfo::FormatCoordSys(m_info.coordSys);
    case FIELD_GEODETIC: {
      // A code without a name, such as the -1 stored for an omitted value, is displayed as 省略.
      const std::string name = MapInfo::GetGeodeticName(m_info.geodetic);
      return name.empty() ? kOmitted : name;
    }
    case FIELD_CONVPROG: return m_info.convProg;
    case FIELD_CONVPROGVER: return m_info.convProgVersion;
    case FIELD_CONVPARAMVER: return m_info.convParamVersion;
    default: return std::string();
  }
}

BOOL CMapInfoGrid::SetCellText(const CLgvCell& cell, const std::string& text) {
  return SetFieldText(GetCellField(cell), text);
}

// FALSE means the text was refused and the record is unchanged. Field 0, from a name cell or an
// invalid one, ends in the default case.
BOOL CMapInfoGrid::SetFieldText(int field, const std::string& text) {
  auto storeUpTo = [&text](std::string& target, size_t maxBytes) {
    // Compares bytes, so a double-byte character uses two of the limit; text that is too long is
    // refused, not cut.
    if (text.size() > maxBytes) return FALSE;
    target = text;
    return TRUE;
  };
  switch (field) {
    case FIELD_MAPNAME: return storeUpTo(m_info.mapName, kMapNameMax);
    case FIELD_CITYCODE:
      // Only longer codes are refused; shorter ones are padded to five characters before being
      // stored.
      if (qwin::GetCharCount(text) > static_cast<int>(kCityCodeLength)) return FALSE;
      m_info.cityCode = qwin::ZeroPad(text, kCityCodeLength);
      return TRUE;
    case FIELD_CITYNAME: return storeUpTo(m_info.cityName, kCityNameMax);
    case FIELD_COORDSYS: {
      if (text.empty()) return FALSE;
      // The local system is matched first and stored as 0; other texts go to ParseCoordSys, whose
      // -1 means no such system.
      const int code = EqualsNoCase(text, kLocalCoordSys) ? 0 : MapInfo::ParseCoordSys(text);
      if (code == -1) return FALSE;
      m_info.coordSys = code;
      return TRUE;
    }
    case FIELD_GEODETIC: {
      if (text.empty()) return FALSE;
      // Has to come before the table lookup, where -1 means an unknown name, while here it is the
      // value to store.
      if (EqualsNoCase(text, kOmitted)) {
        m_info.geodetic = -1;
        return TRUE;
      }
      const int code = NameToCode(MapGeodeticTable, CountOf(MapGeodeticTable), text);
      if (code == -1) return FALSE;
      m_info.geodetic = code;
      return TRUE;
    }
    case FIELD_CONVPROG: return storeUpTo(m_info.convProg, kConvTextMax);
    case FIELD_CONVPROGVER: return storeUpTo(m_info.convProgVersion, kConvTextMax);
    case FIELD_CONVPARAMVER: return storeUpTo(m_info.convParamVersion, kConvTextMax);
    default: return FALSE;
  }
}

void CMapInfoGrid::FillDropDown(CLgvListBox* list, int field) {
  if (field == FIELD_COORDSYS) {
    list->SetItemData(list->AddString(kLocalCoordSys), 0);
    // Added in code order after entry 0, so list position and code are the same number and the
    // current code can be passed to SetCurSel.
    for (int i = 1; i <= 19; ++i)
      list->SetItemData(list->AddString(std::string(kPublicCoordSys) + std::to_string(i) + "系"), i);
    list->SetCurSel(MapInfo::IsPublicCoordSys(m_info.coordSys) ? m_info.coordSys : 0);
  } else if (field == FIELD_GEODETIC) {
    FillCodeList(list, MapGeodeticTable, CountOf(MapGeodeticTable), m_info.geodetic, TRUE);
  }
}

long CMapInfoGrid::OnLgvNotify(unsigned code, NM_LGVITEM& item) {
  switch (code) {
    case LGVN_GETDISPINFO:
      // The name cells keep the texts written at set-up.
      if ((item.mask & LGVIF_TEXT) && item.cell.col == kValueColumn) item.text = GetFieldText(GetCellField(item.cell));
      return 0;
    case LGVN_BEGINEDIT: {
      const int row = GetFieldRow(GetCellField(item.cell));
      // The listed fields have limit 0 and leave item untouched.
      if (row >= 0 && kFieldRows[row].editLimit > 0) {
        item.inputKind = LGVIK_ANY;
        item.maxLength = kFieldRows[row].editLimit;
      }
      return 0;
    }
    case LGVN_ENDEDIT:
      // The result is not needed: after a refusal the next display request fetches the old value
      // from the record again.
      SetCellText(item.cell, item.text);
      return 1;
    case LGVN_DROPDOWN: {
      CLgvListBox* list = GetDropDownListBox();
      if (!list || !list->GetSafeHwnd()) return 0;
      list->SetItemHeight(0, 18);
      // Filled at each opening, so the preselected entry follows the record's present value.
      FillDropDown(list, GetCellField(item.cell));
      return 0;
    }
    case LGVN_SELENDOK: {
      CLgvListBox* list = GetDropDownListBox();
      if (!list) return 0;
      const int sel = list->GetCurSel();
      if (sel < 0) return 0;
      // A choice takes the same route as typed text, and the cell is redrawn only if the value was
      // accepted.
      if (SetCellText(item.cell, list->GetText(sel))) RedrawRange(CellToRange(item.cell));
      return 0;
    }
    default:
      return CBaseGrid::OnLgvNotify(code, item);
  }
}
