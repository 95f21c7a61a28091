// XML-level mutations of map XML files for afl-fuzz (custom mutator API):
// elements duplicated, dropped, swapped, moved, renamed, wrapped deep;
// ids and idrefs pointed elsewhere; texts and attribute values replaced by
// edge values; comments, prefixes and elements of another input inserted.
// afl-fuzz adds its own byte-level mutations (flips, inserts, deletes,
// splices, repeated chunks). The scanner copes with any bytes: an input
// that is not well formed still gives the spans it can find.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Span {
  size_t begin = 0, end = 0;       // the whole element, tags included
  size_t nameBegin = 0, nameEnd = 0;  // name in the start tag
  size_t closeName = 0;            // name in the end tag (0: empty element)
};

struct Value {  // a quoted attribute value or a text between tags
  size_t begin = 0, end = 0;
  bool attribute = false;
};

struct Scan {
  std::vector<Span> elements;
  std::vector<Value> values;
  std::vector<std::string> names, ids;
};

bool NameChar(unsigned char c) {
  return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == ':' || c == '.' || c == '-';
}

Scan ScanXml(const std::string& s) {
  Scan r;
  struct Open {
    Span span;
    std::string name;
  };
  std::vector<Open> stack;
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    size_t lt = s.find('<', i);
    if (lt == std::string::npos) break;
    if (lt > i && !stack.empty()) r.values.push_back({i, lt, false});
    if (s.compare(lt, 4, "<!--") == 0) {
      size_t e = s.find("-->", lt + 4);
      i = e == std::string::npos ? n : e + 3;
      continue;
    }
    if (lt + 1 < n && (s[lt + 1] == '?' || s[lt + 1] == '!')) {
      size_t e = s.find('>', lt + 1);
      i = e == std::string::npos ? n : e + 1;
      continue;
    }
    if (lt + 1 < n && s[lt + 1] == '/') {
      size_t nb = lt + 2, ne = nb;
      while (ne < n && NameChar(static_cast<unsigned char>(s[ne]))) ++ne;
      size_t gt = s.find('>', ne);
      i = gt == std::string::npos ? n : gt + 1;
      const std::string name = s.substr(nb, ne - nb);
      for (size_t k = stack.size(); k-- > 0;) {
        if (stack[k].name != name) continue;
        Span sp = stack[k].span;
        sp.end = i;
        sp.closeName = nb;
        r.elements.push_back(sp);
        stack.resize(k);
        break;
      }
      continue;
    }
    Span sp;
    sp.begin = lt;
    sp.nameBegin = lt + 1;
    size_t ne = sp.nameBegin;
    while (ne < n && NameChar(static_cast<unsigned char>(s[ne]))) ++ne;
    sp.nameEnd = ne;
    if (ne == sp.nameBegin) {
      i = lt + 1;
      continue;
    }
    const std::string name = s.substr(sp.nameBegin, ne - sp.nameBegin);
    r.names.push_back(name);
    // Attributes up to the end of the tag.
    size_t j = ne;
    bool empty = false;
    while (j < n && s[j] != '>') {
      if (s[j] == '"' || s[j] == '\'') {
        const char q = s[j];
        size_t e = s.find(q, j + 1);
        if (e == std::string::npos) e = n;
        r.values.push_back({j + 1, e, true});
        size_t a = j;
        while (a > ne && (s[a - 1] == '=' || s[a - 1] == ' ')) --a;
        size_t ab = a;
        while (ab > ne && NameChar(static_cast<unsigned char>(s[ab - 1]))) --ab;
        if (s.compare(ab, a - ab, "id") == 0 || s.compare(ab, a - ab, "idref") == 0)
          r.ids.push_back(s.substr(j + 1, e - j - 1));
        j = e + 1;
        continue;
      }
      if (s[j] == '/' && j + 1 < n && s[j + 1] == '>') empty = true;
      ++j;
    }
    i = j < n ? j + 1 : n;
    if (empty) {
      sp.end = i;
      r.elements.push_back(sp);
    } else {
      stack.push_back({sp, name});
    }
  }
  return r;
}

// Names of the map XML vocabulary (UTF-8), besides those of the input.
const char* const kNames[] = {
    u8"地図", u8"空間属性", u8"主題属性", u8"図郭", u8"筆", u8"筆参照", u8"筆界点", u8"筆界線", u8"基準点",
    u8"仮行政界線", u8"形状", u8"地番", u8"地図番号", u8"座標系", u8"測地系判別", u8"筆界未定構成筆",
    u8"左上座標", u8"右下座標", u8"地図名", u8"市区町村コード", u8"大字コード", u8"精度区分", u8"縮尺分母",
    u8"年", u8"月", u8"日", "version", "zmn:GM_Point", "zmn:GM_Curve", "zmn:GM_OrientableCurve",
    "zmn:GM_Surface", "zmn:GM_Ring", "zmn:GM_CompositeCurve.generator", "zmn:GM_PointRef.point",
    "zmn:GM_Position.direct", "zmn:GM_Position.indirect", "zmn:DirectPosition", "zmn:X", "zmn:Y",
    "zmn:GM_OrientablePrimitive.primitive", "zmn:GM_OrientablePrimitive.orientation",
    "zmn:GM_SurfaceBoundary.interior", "zmn:GM_SurfaceBoundary.exterior", "zmn:GM_PointArray.column",
    "GM_Point", "x:GM_Point", "zmn:", "a:b:c", "xmlns"};

// Edge values for texts and attributes (UTF-8).
const char* const kValues[] = {
    "", " ", "0", "-0", "+", "-", "1e309", "-1e309", "nan", "inf", "1.7976931348623157e308", "4.9e-324",
    "99999999999999999999", "-2147483649", "2147483648", "0x10", " 12 ", "1,5", "..", "-.", "00000000000",
    u8"公共座標9系", u8"公共座標99系", u8"測量", u8"任意", u8"\u00e9", u8"\u20ac", u8"\U0001F600",
    u8"\u301c", u8"\uff5e", u8"\u2460", u8"\u00a0", u8"\u0080", u8"\U00020B9F", u8"\ufffd", u8"\ufeff",
    u8"\u2212", u8"ｱ", "&amp;&lt;&gt;&quot;&apos;", "&#12354;", "&#x1F600;", "&#xE9;", "&#x10FFFF;", "&#128;",
    "<![CDATA[1]]>", "<!-- c -->", "<?pi x?>", "\\", "\\\\\\", "%s%n%x", "\t\r\n", "&#x9;&#xA;&#xD;"};

class Mutator {
 public:
  explicit Mutator(unsigned seed) : rng_(seed) {}

  size_t Fuzz(const uint8_t* buf, size_t size, uint8_t** out, const uint8_t* add, size_t addSize,
              size_t maxSize) {
    s_.assign(reinterpret_cast<const char*>(buf), size);
    other_.assign(add ? reinterpret_cast<const char*>(add) : "", add ? addSize : 0);
    const int rounds = 1 + static_cast<int>(Below(3));
    for (int k = 0; k < rounds; ++k) Once();
    if (s_.size() > maxSize) s_.resize(maxSize);
    *out = reinterpret_cast<uint8_t*>(&s_[0]);
    return s_.size();
  }

 private:
  std::mt19937 rng_;
  std::string s_, other_;

  size_t Below(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng_) : 0; }
  template <typename T>
  const T& Pick(const std::vector<T>& v) { return v[Below(v.size())]; }

  std::string AnyName(const Scan& sc) {
    if (!sc.names.empty() && Below(2)) return Pick(sc.names);
    return kNames[Below(sizeof kNames / sizeof kNames[0])];
  }

  std::string AnyValue(const Scan& sc) {
    switch (Below(5)) {
      case 0:
        if (!sc.ids.empty()) return Pick(sc.ids);
        break;
      case 1: {  // a huge value
        std::string v(1 + Below(Below(2) ? 300 : 70000), "A9-\xe3"[Below(4)]);
        if (v[0] == '\xe3') {  // whole UTF-8 characters
          v.clear();
          for (size_t i = Below(20000); i-- > 0;) v += u8"亜";
        }
        return v;
      }
      default:
        break;
    }
    return kValues[Below(sizeof kValues / sizeof kValues[0])];
  }

  void Once() {
    const Scan sc = ScanXml(s_);
    if (sc.elements.empty()) {
      Insert(Below(s_.size() + 1), AnyValue(sc));
      return;
    }
    const Span& a = Pick(sc.elements);
    const Span& b = Pick(sc.elements);
    switch (Below(12)) {
      case 0:  // duplicate in place
        s_.insert(a.end, s_.substr(a.begin, a.end - a.begin));
        break;
      case 1:  // drop
        s_.erase(a.begin, a.end - a.begin);
        break;
      case 2:  // swap two elements that do not overlap
        if (a.end <= b.begin || b.end <= a.begin) {
          const Span& x = a.begin < b.begin ? a : b;
          const Span& y = a.begin < b.begin ? b : a;
          const std::string sx = s_.substr(x.begin, x.end - x.begin);
          const std::string sy = s_.substr(y.begin, y.end - y.begin);
          s_.replace(y.begin, y.end - y.begin, sx);
          s_.replace(x.begin, x.end - x.begin, sy);
        }
        break;
      case 3: {  // copy an element before another one
        const std::string sa = s_.substr(a.begin, a.end - a.begin);
        s_.insert(b.begin, sa);
        break;
      }
      case 4:  // rename, start and end tag alike (or only one of them)
        Rename(a, AnyName(sc), Below(8) != 0);
        break;
      case 5:  // a prefix added, dropped or changed
        Reprefix(a);
        break;
      case 6: {  // an attribute or a text replaced
        if (sc.values.empty()) break;
        const Value& v = Pick(sc.values);
        std::string nv = AnyValue(sc);
        if (v.attribute && nv.find('"') != std::string::npos) nv = "x";
        s_.replace(v.begin, v.end - v.begin, nv);
        break;
      }
      case 7:  // comment, processing instruction or blanks between elements
        Insert(Below(2) ? a.begin : a.end, Below(2) ? "<!-- -->" : (Below(2) ? "<?x y?>" : "\n \t"));
        break;
      case 8: {  // deep nesting
        const size_t depth = 1 + Below(Below(4) ? 8 : 400);
        const std::string name = AnyName(sc);
        std::string open, close;
        for (size_t i = 0; i < depth; ++i) open += "<" + name + ">", close += "</" + name + ">";
        s_.insert(a.end, close);
        s_.insert(a.begin, open);
        break;
      }
      case 9: {  // an element of the other input
        const Scan so = ScanXml(other_);
        if (so.elements.empty()) break;
        const Span& o = Pick(so.elements);
        s_.insert(Below(2) ? a.begin : a.end, other_.substr(o.begin, o.end - o.begin));
        break;
      }
      case 10: {  // an attribute added to a start tag
        const char* attrs[] = {" id=\"", " idref=\"", " xmlns=\"", " xmlns:zmn=\"", " x:y=\"", " id=\"\" id=\""};
        s_.insert(a.nameEnd, attrs[Below(6)] + AnyValue(sc) + "\"");
        break;
      }
      default:  // an element's content emptied or made a text
        if (a.closeName) {
          const size_t gt = s_.find('>', a.nameEnd);
          if (gt != std::string::npos && gt + 3 <= a.closeName)
            s_.replace(gt + 1, a.closeName - 2 - (gt + 1), AnyValue(sc));
        }
        break;
    }
  }

  void Insert(size_t at, const std::string& text) { s_.insert(at < s_.size() ? at : s_.size(), text); }

  void Rename(const Span& a, const std::string& name, bool both) {
    if (a.closeName && both) {
      size_t ce = a.closeName;
      while (ce < s_.size() && NameChar(static_cast<unsigned char>(s_[ce]))) ++ce;
      s_.replace(a.closeName, ce - a.closeName, name);
    }
    s_.replace(a.nameBegin, a.nameEnd - a.nameBegin, name);
  }

  void Reprefix(const Span& a) {
    std::string name = s_.substr(a.nameBegin, a.nameEnd - a.nameBegin);
    const size_t colon = name.find(':');
    const char* prefixes[] = {"", "zmn:", "x:", "xmlns:", ":"};
    const std::string local = colon == std::string::npos ? name : name.substr(colon + 1);
    Rename(a, prefixes[Below(5)] + local, true);
  }
};

}  // namespace

extern "C" {

void* afl_custom_init(void* /*afl*/, unsigned int seed) { return new Mutator(seed); }

size_t afl_custom_fuzz(void* data, uint8_t* buf, size_t buf_size, uint8_t** out_buf, uint8_t* add_buf,
                       size_t add_buf_size, size_t max_size) {
  return static_cast<Mutator*>(data)->Fuzz(buf, buf_size, out_buf, add_buf, add_buf_size, max_size);
}

void afl_custom_deinit(void* data) { delete static_cast<Mutator*>(data); }

}  // extern "C"
