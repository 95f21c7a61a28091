// What a parse of a file refuses before or while it reads: paths that are not
// regular files, and files whose shape makes libxml2 take quadratic time.
// Also the code page of files that declare Shift_JIS, and the streamed parse.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "xml/XmlNode.h"

using qxml::XmlDocument;
using qxml::XmlNode;

namespace {

// The process id keeps the files of test processes that run at the same time apart; within one
// process a name gives the same path again.
std::string TempPath(const std::string& name) {
  const char* tmp = getenv("TMPDIR");
  return std::string(tmp ? tmp : "/tmp") + "/qxmlin_" + name + "_" + std::to_string(getpid());
}

// The stream is a temporary, flushed and closed at the end of its statement, so the file is
// complete when the caller gets the path. The caller removes it.
std::string Write(const std::string& name, const std::string& bytes) {
  const std::string path = TempPath(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string Repeat(const std::string& unit, int n) {
  std::string s;
  s.reserve(unit.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) s += unit;
  return s;
}

// Numbers the names so that no two are equal, as a duplicate would be refused for that alone.
// Attributes("a", 2) gives " a0='v' a1='v'"; the stem "xmlns:p" turns the same text into
// declarations of the prefixes p0, p1 and so on.
std::string Attributes(const char* stem, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string(" ") + stem + std::to_string(i) + "='v'";
  return s;
}



}  // namespace

// Opening a FIFO without a writer blocks a plain reader, and /dev/zero never ends, so a loader
// that simply opened and read these paths would hang here instead of failing.
TEST(XmlFileInput, APathThatIsNotARegularFileIsRefusedAtOnce) {
  const std::string fifo = TempPath("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string dir = TempPath("dir");
  ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
  for (const std::string& path : {fifo, dir, std::string("/dev/zero")}) {
    XmlDocument doc;
    EXPECT_FALSE(doc.LoadFile(path).ok) << path;
    EXPECT_TRUE(doc.GetDocumentElement().IsNull());
  }
  std::remove(fifo.c_str());
  rmdir(dir.c_str());
}

// Each of these took libxml2 from 20 s to many minutes; each is refused.
TEST(XmlFileInput, ShapesThatTakeQuadraticTimeAreRefused) {
  const int n = XmlDocument::kMaxAttributes, m = XmlDocument::kMaxNamespaces;
  struct Case {
    const char* name;
    std::string xml;
  } cases[] = {
      {"dashes after a broken processing instruction", "<?<!--" + std::string(1000000, '-')},
      {"dashes in a comment inside the root", "<a><!--" + std::string(1000000, '-') + "--></a>"},
      {"a million attributes", "<a" + Attributes("a", 1000000) + "/>"},
      {"a hundred thousand attributes", "<a" + Attributes("a", 100000) + "/>"},
      {"a million namespace declarations", "<a" + Attributes("xmlns:p", 1000000) + "/>"},
      {"one attribute too many", "<a" + Attributes("a", n + 1) + "/>"},
      {"one namespace declaration too many", "<a" + Attributes("xmlns:p", m + 1) + "/>"},
      {"a long comment before the root", "<!--" + std::string(2 * XmlDocument::kMaxProlog, 'c') + "--><a/>"},
      {"a long processing instruction before the root",
       "<?pi " + std::string(2 * XmlDocument::kMaxProlog, 'c') + "?><a/>"},
  };
  for (const Case& c : cases) {
    const std::string path = Write("hostile", c.xml);
    XmlDocument doc;
    EXPECT_FALSE(doc.LoadFile(path).ok) << c.name;
    std::remove(path.c_str());
  }
}

// The limits are inclusive: exactly n attributes or m declarations load, while n + 1 and m + 1 are
// refused above. The long comment inside the root loads because kMaxProlog bounds only what
// precedes the root.
TEST(XmlFileInput, ShapesWithinTheLimitsLoad) {
  const int n = XmlDocument::kMaxAttributes, m = XmlDocument::kMaxNamespaces;
  const std::string cases[] = {
      "<a" + Attributes("a", n) + "/>",
      "<a" + Attributes("xmlns:p", m) + "/>",
      "<?xml version='1.0'?><!--" + std::string(XmlDocument::kMaxProlog / 2, 'c') + "--><a/>",
      "<a><!--" + std::string(1000000, 'c') + "--></a>",
  };
  for (const std::string& xml : cases) {
    const std::string path = Write("fits", xml);
    XmlDocument doc;
    EXPECT_TRUE(doc.LoadFile(path).ok) << xml.substr(0, 80);
    std::remove(path.c_str());
  }
}

// ① (0x87 0x40) and the NEC extensions are code page 932, not Shift_JIS.
TEST(XmlFileInput, ShiftJisDeclarationsReadAsCodePage932) {
  const std::string text = "\x87\x40\x82\xa0\x87\x41";  // ① あ ②
  for (const char* name : {"Shift_JIS", "SJIS", "shift_jis", "Windows-31J"}) {
    const std::string path =
        Write("sjis", std::string("<?xml version=\"1.0\" encoding=\"") + name + "\"?>\n<a>" + text + "</a>");
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(path).ok) << name;
    // Values are handed out in code page 932, so the text must come back byte for byte as it stood
    // in the file.
    EXPECT_EQ(doc.GetDocumentElement().GetFirstChild().GetValue(), text) << name;
    std::remove(path.c_str());
  }
}

namespace {

// Frees every child of the root but those named "keep", whose subtrees it
// empties, and notes what it was told.
class Pruner : public qxml::XmlStreamHandler {
 public:
  // The position in this list is the mark passed to OnStart and OnEnd: 0 for "keep", 1 for
  // "p:rec", and -1 for an element not listed.
  std::vector<std::string> MarkedNames() const override { return {"keep", "p:rec"}; }
  void OnStart(XmlNode element, int depth, int mark, bool afterOther) override {
    starts += element.GetName() + "@" + std::to_string(depth) + "#" + std::to_string(mark) +
              (afterOther ? "!" : "") + " ";
  }
  // Acts only on children of the root, at depth 1. Deeper elements must be kept until then,
  // because the text of a p:rec is read through its first child when the p:rec itself ends.
  Fate OnEnd(XmlNode element, int depth, int mark) override {
    if (depth != 1) return kKeep;
    if (mark == 1) texts += element.GetFirstChild().GetFirstChild().GetValue();
    return mark == 0 ? kEmpty : kFree;
  }
  // Each call overwrites the flag, so it ends up true only if the last report covered the whole
  // file.
  void OnRead(uint64_t done, uint64_t size) override { read = done == size; }
  std::string starts, texts;
  bool read = false;
};

}  // namespace

TEST(XmlFileInput, AStreamedParseKeepsOnlyWhatTheHandlerKeeps) {
  const std::string path = Write("stream",
                                 "<r xmlns:p='urn:p'>\n  <p:rec><x>1</x></p:rec>\n  <keep><x>2</x></keep>"
                                 "<!-- c --><p:rec>\n<x>3</x>\n</p:rec> tail <rec/></r>");
  Pruner h;
  XmlDocument doc;
  ASSERT_TRUE(doc.StreamFile(path, h).ok);
  // Each entry is name@depth#mark. The "!" follows the comment and the text " tail "; the blank
  // text before the first p:rec does not cause one.
  EXPECT_EQ(h.starts, "r@0#-1 p:rec@1#1 x@2#-1 keep@1#0 x@2#-1 p:rec@1#1! x@2#-1 rec@1#-1! ");
  EXPECT_EQ(h.texts, "13");
  EXPECT_TRUE(h.read);
  std::string out;
  ASSERT_TRUE(doc.SaveToString(out, false));
  // The comment and the text between the root's children are gone too, although the handler was
  // never asked about them.
  EXPECT_NE(out.find("<r xmlns:p=\"urn:p\"><keep/></r>"), std::string::npos) << out;
  std::remove(path.c_str());
}

TEST(XmlFileInput, AStreamedParseThatFailsLeavesNoDocument) {
  // The mismatched end tag comes after 1001 complete children, so the failure has to discard a
  // document that was already well under way.
  const std::string path = Write("broken", "<r><rec/>" + Repeat("<keep/>", 1000) + "<unclosed></r>");
  Pruner h;
  XmlDocument doc;
  EXPECT_FALSE(doc.StreamFile(path, h).ok);
  EXPECT_TRUE(doc.GetDocumentElement().IsNull());
  std::remove(path.c_str());
}
