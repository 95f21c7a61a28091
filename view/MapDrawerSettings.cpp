// DrawProp.ini: reading and writing the draw settings of MapDrawer.
#include <cstdio>
#include <string>

#include "view/MapDrawer.h"
#include "win/PrivateProfile.h"

namespace {

const char kFileName[] = "DrawProp.ini";

// Binds one ini path to typed reads and writes. The read methods take the setting by reference and
// use its present value as the fallback, so the defaults live in the settings structs and not
// here.
class Profile {
 public:
  explicit Profile(std::string path) : m_path(std::move(path)) {}

  // Switches read as integers and become 0 or 1.
  void ReadSwitch(const char* sec, const char* key, BOOL& v) const {
    // The held value goes in as the default, so a missing key leaves the switch as it was. A
    // stored 5 becomes 1.
    v = qwin::GetPrivateProfileInt(sec, key, v, m_path.c_str()) != 0 ? 1 : 0;
  }
  // No range is applied: whatever integer the file holds reaches the setting.
  void ReadInt(const char* sec, const char* key, int32_t& v) const {
    v = qwin::GetPrivateProfileInt(sec, key, v, m_path.c_str());
  }
  // Hexadecimal up to the first other character; empty keeps the colour.
  void ReadColor(const char* sec, const char* key, COLORREF& v) const {
    char buf[260];
    // The empty default makes a missing key and an empty value look alike, and both leave the
    // colour untouched.
    qwin::GetPrivateProfileString(sec, key, "", buf, sizeof buf, m_path.c_str());
    if (buf[0] == '\0') return;
    uint64_t value = 0;
    // "ff00" builds up as 15, 255, 4080, 65280. Text that does not start with a hex digit still
    // assigns 0, and "0x10" also gives 0 because parsing stops at the x.
    for (const char* p = buf; ; ++p) {
      int digit;
      if (*p >= '0' && *p <= '9') digit = *p - '0';
      else if (*p >= 'a' && *p <= 'f') digit = *p - 'a' + 10;
      else if (*p >= 'A' && *p <= 'F') digit = *p - 'A' + 10;
      else break;
      value = value * 16 + static_cast<uint64_t>(digit);
      // Clamping after each digit keeps the next multiplication by 16 within 36 bits, so the
      // 64-bit value cannot wrap however long the text is. "100000000" ends as 0xFFFFFFFF.
      if (value > 0xFFFFFFFFu) value = 0xFFFFFFFFu;  // saturates like a 32-bit strtoul
    }
    v = static_cast<COLORREF>(value);
  }

  void WriteSwitch(const char* sec, const char* key, BOOL v) const { Write(sec, key, Format("%d", v ? 1 : 0)); }
  // Unlike WriteSwitch this keeps the number as it is, because USEJKN is read back with ReadInt
  // and may hold more than 0 or 1.
  void WriteUse(const char* sec, const char* key, int32_t v) const { Write(sec, key, Format("%d", v)); }
  void WriteInt(const char* sec, const char* key, int32_t v) const {
    Write(sec, key, Format("%ld", static_cast<long>(v)));
  }
  // Writes bare hex without prefix or padding, the form ReadColor parses: 0x00FF00 is stored as
  // "ff00" and comes back unchanged.
  void WriteColor(const char* sec, const char* key, COLORREF v) const {
    Write(sec, key, Format("%lx", static_cast<unsigned long>(v)));
  }
  // By the Win32 convention for this call, a null section, key and value flush the cached profile
  // instead of writing an entry.
  void Flush() const { qwin::WritePrivateProfileString(nullptr, nullptr, nullptr, m_path.c_str()); }

  // Shares its key names with WriteMark. A name changed in only one of the two would no longer
  // survive a save and reload.
  void ReadMark(const char* sec, DrawMarkJkn& j) const {
    ReadInt(sec, "MarkNo", j.MarkNo);
    ReadInt(sec, "MarkSize", j.MarkSize);
    ReadInt(sec, "MarkWidth", j.MarkWidth);
    ReadInt(sec, "StrHeight", j.StrHeight);
    ReadColor(sec, "MarkColor", j.MarkColor);
  }
  void WriteMark(const char* sec, const DrawMarkJkn& j) const {
    WriteInt(sec, "MarkNo", j.MarkNo);
    WriteInt(sec, "MarkSize", j.MarkSize);
    WriteInt(sec, "MarkWidth", j.MarkWidth);
    WriteInt(sec, "StrHeight", j.StrHeight);
    WriteColor(sec, "MarkColor", j.MarkColor);
  }
  void ReadLine(const char* sec, DrawLineJkn& j) const {
    ReadInt(sec, "LineStyle", j.LineStyle);
    ReadInt(sec, "LineWidth", j.LineWidth);
    ReadColor(sec, "LineColor", j.LineColor);
  }
  void WriteLine(const char* sec, const DrawLineJkn& j) const {
    WriteInt(sec, "LineStyle", j.LineStyle);
    WriteInt(sec, "LineWidth", j.LineWidth);
    WriteColor(sec, "LineColor", j.LineColor);
  }

  // Styles by code: only the codes the map holds are read or written.
  template <typename Map, typename Fn>
  static void EachCode(Map& map, const char* fmt, Fn fn) {
    // Code 3 with "DPT-TYP-%lu" gives section "DPT-TYP-3". The section name is a temporary that
    // lives only until fn returns, so fn must not keep the pointer. A const map hands fn const
    // entries, which is how WriteSettings uses it.
    for (auto& [code, jkn] : map) fn(Format(fmt, static_cast<unsigned long>(code)).c_str(), jkn);
  }

 private:
  template <typename... A>
  static std::string Format(const char* fmt, A... args) {
    // Longer results would be cut to 63 characters. The longest made here, a section prefix with a
    // 20-digit code, takes 28.
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
  }
  void Write(const char* sec, const char* key, const std::string& value) const {
    qwin::WritePrivateProfileString(sec, key, value.c_str(), m_path.c_str());
  }

  std::string m_path;
};

}  // namespace

std::string MapDrawer::GetSettingsPath(const std::string& folder) { return folder + "/" + kFileName; }

// Overwrites only what the file supplies, so reading a second folder leaves earlier values in
// place for keys it lacks. It does not touch m_dirty, so the buffered view shows the new settings
// only after SetDirty or a move.
void MapDrawer::ReadSettings(const std::string& folder) {
  const Profile ini(GetSettingsPath(folder));

  ini.ReadColor("CMN", "BKCOL", BKCOL);
  ini.ReadSwitch("CMN", "ALDRAW", ALDRAW);

  ini.ReadSwitch("DPT-BASE", "DRAWMARK", DptJkn.DRAWMARK);
  ini.ReadSwitch("DPT-BASE", "DRAWNAME", DptJkn.DRAWNAME);
  ini.ReadInt("DPT-BASE", "USEJKN", DptJkn.USEJKN);
  ini.ReadMark("DPT-CMN", DptJkn.CmnJkn);
  // The maps must already contain their codes here, since a section for a code they lack is never
  // looked up. The same holds for the other per-code sections below.
  Profile::EachCode(DptJkn.TypJkn, "DPT-TYP-%lu", [&](const char* sec, DrawMarkJkn& j) { ini.ReadMark(sec, j); });
  Profile::EachCode(DptJkn.DivJkn, "DPT-DIV-%lu", [&](const char* sec, DrawMarkJkn& j) { ini.ReadMark(sec, j); });

  ini.ReadSwitch("KPT-BASE", "DRAWMARK", KptJkn.DRAWMARK);
  ini.ReadSwitch("KPT-BASE", "DRAWNAME", KptJkn.DRAWNAME);
  ini.ReadInt("KPT-BASE", "USEJKN", KptJkn.USEJKN);
  ini.ReadMark("KPT-CMN", KptJkn.CmnJkn);
  Profile::EachCode(KptJkn.TypJkn, "KPT-TYP-%lu", [&](const char* sec, DrawMarkJkn& j) { ini.ReadMark(sec, j); });

  ini.ReadSwitch("TLN-BASE", "DRAWLINE", TlnJkn.DRAWLINE);
  ini.ReadInt("TLN-BASE", "USEJKN", TlnJkn.USEJKN);
  ini.ReadLine("TLN-CMN", TlnJkn.CmnJkn);
  Profile::EachCode(TlnJkn.TypJkn, "TLN-TYP-%lu", [&](const char* sec, DrawLineJkn& j) { ini.ReadLine(sec, j); });

  ini.ReadSwitch("KLN-BASE", "DRAWLINE", KlnJkn.DRAWLINE);
  ini.ReadInt("KLN-BASE", "USEJKN", KlnJkn.USEJKN);
  ini.ReadLine("KLN-CMN", KlnJkn.CmnJkn);
  Profile::EachCode(KlnJkn.TypJkn, "KLN-TYP-%lu", [&](const char* sec, DrawLineJkn& j) { ini.ReadLine(sec, j); });

  // Parcel labels have no USEJKN and no per-code styles, only a switch and one text style.
  ini.ReadSwitch("KDT-BASE", "DRAWNAME", KdtJkn.DRAWNAME);
  ini.ReadInt("KDT-CMN", "StrHeight", KdtJkn.StrHeight);
  ini.ReadColor("KDT-CMN", "StrColor", KdtJkn.StrColor);

  ini.ReadSwitch("ZKK-BASE", "DRAWLINE", ZkkJkn.DRAWLINE);
  ini.ReadSwitch("ZKK-BASE", "DRAWNAME", ZkkJkn.DRAWNAME);
  // Line and name styles have a section each, apart from the switches in ZKK-BASE.
  ini.ReadLine("ZKK-CMN-LN", ZkkJkn.LineJkn);
  ini.ReadInt("ZKK-CMN-NM", "StrHeight", ZkkJkn.StrHeight);
  ini.ReadColor("ZKK-CMN-NM", "StrColor", ZkkJkn.StrColor);
}

// Mirrors ReadSettings section by section, except for ALDRAW. A setting added to one needs the
// same section, key and value format in the other.
void MapDrawer::WriteSettings(const std::string& folder) const {
  const Profile ini(GetSettingsPath(folder));
  // Has to exist before the first write and uses the same path as ini. It stays alive until the
  // function returns, so the Flush at the end still runs inside the batch.
  qwin::ProfileBatch batch(GetSettingsPath(folder));  // every key, one replace of the file

  // ALDRAW is never written: a value set by hand stays in force.
  ini.WriteColor("CMN", "BKCOL", BKCOL);

  ini.WriteSwitch("DPT-BASE", "DRAWMARK", DptJkn.DRAWMARK);
  ini.WriteSwitch("DPT-BASE", "DRAWNAME", DptJkn.DRAWNAME);
  ini.WriteUse("DPT-BASE", "USEJKN", DptJkn.USEJKN);
  ini.WriteMark("DPT-CMN", DptJkn.CmnJkn);
  Profile::EachCode(DptJkn.TypJkn, "DPT-TYP-%lu", [&](const char* sec, const DrawMarkJkn& j) { ini.WriteMark(sec, j); });
  Profile::EachCode(DptJkn.DivJkn, "DPT-DIV-%lu", [&](const char* sec, const DrawMarkJkn& j) { ini.WriteMark(sec, j); });

  ini.WriteSwitch("KPT-BASE", "DRAWMARK", KptJkn.DRAWMARK);
  ini.WriteSwitch("KPT-BASE", "DRAWNAME", KptJkn.DRAWNAME);
  ini.WriteUse("KPT-BASE", "USEJKN", KptJkn.USEJKN);
  ini.WriteMark("KPT-CMN", KptJkn.CmnJkn);
  Profile::EachCode(KptJkn.TypJkn, "KPT-TYP-%lu", [&](const char* sec, const DrawMarkJkn& j) { ini.WriteMark(sec, j); });

  ini.WriteSwitch("TLN-BASE", "DRAWLINE", TlnJkn.DRAWLINE);
  ini.WriteUse("TLN-BASE", "USEJKN", TlnJkn.USEJKN);
  ini.WriteLine("TLN-CMN", TlnJkn.CmnJkn);
  Profile::EachCode(TlnJkn.TypJkn, "TLN-TYP-%lu", [&](const char* sec, const DrawLineJkn& j) { ini.WriteLine(sec, j); });

  ini.WriteSwitch("KLN-BASE", "DRAWLINE", KlnJkn.DRAWLINE);
  ini.WriteUse("KLN-BASE", "USEJKN", KlnJkn.USEJKN);
  ini.WriteLine("KLN-CMN", KlnJkn.CmnJkn);
  Profile::EachCode(KlnJkn.TypJkn, "KLN-TYP-%lu", [&](const char* sec, const DrawLineJkn& j) { ini.WriteLine(sec, j); });

  ini.WriteSwitch("KDT-BASE", "DRAWNAME", KdtJkn.DRAWNAME);
  ini.WriteInt("KDT-CMN", "StrHeight", KdtJkn.StrHeight);
  ini.WriteColor("KDT-CMN", "StrColor", KdtJkn.StrColor);

  ini.WriteSwitch("ZKK-BASE", "DRAWLINE", ZkkJkn.DRAWLINE);
  ini.WriteSwitch("ZKK-BASE", "DRAWNAME", ZkkJkn.DRAWNAME);
  ini.WriteLine("ZKK-CMN-LN", ZkkJkn.LineJkn);
  ini.WriteInt("ZKK-CMN-NM", "StrHeight", ZkkJkn.StrHeight);
  ini.WriteColor("ZKK-CMN-NM", "StrColor", ZkkJkn.StrColor);

  ini.Flush();
}
