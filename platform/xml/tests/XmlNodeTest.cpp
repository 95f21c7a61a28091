/*
 * Checks XmlDocument and XmlNode from both sides: parsing text into a tree that is then walked,
 * and building a tree that is then saved. The parse tests load strings or small files and compare
 * names, values and lookups; input that fails must leave a null document element. The build tests
 * create nodes from a document, append them and save the result, in part reading it back with a
 * second document. A refused append marks the whole document as failed, which blocks saving, yet
 * the refused node still belongs to the document and is freed with it.
 */
#include "xml/XmlNode.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

using qxml::XmlDocument;
using qxml::XmlNode;

namespace {

// The expected text in NamespacesAreDeclaredOnlyOnTheRoot spells out both URIs again, so a change
// here has to be made there too.
const std::string kMapNs = "http://www.moj.go.jp/MINJI/tizuxml";
const std::string kZmnNs = "http://www.moj.go.jp/MINJI/tizuzumen";

// Uses EXPECT because a fatal ASSERT can't stand in a function that returns a value. After a
// failed parse the caller therefore goes on with a document that has no root.
XmlDocument Parse(const std::string& utf8) {
  XmlDocument doc;
  EXPECT_TRUE(doc.LoadMemory(utf8).ok) << utf8;
  return doc;
}

std::string TempPath(const std::string& name) {
  const char* tmp = getenv("TMPDIR");
  return std::string(tmp ? tmp : "/tmp") + "/qxml_" + name + "_" + std::to_string(getpid());
}

}  // namespace

TEST(XmlParse, DropsWhitespaceOnlyTextBetweenNodes) {
  XmlDocument doc = Parse("<a>\n  <b>  </b>\n  <c> x </c><d><!-- c -->\n</d>\n</a>");
  XmlNode a = doc.GetDocumentElement();
  // The line break and indentation before <b> leave no text node, so the first child is the
  // element itself.
  XmlNode b = a.GetFirstChild();
  ASSERT_TRUE(b.NameIs("b"));
  EXPECT_EQ(b.GetFirstChild().GetValue(), "  ");  // sole content: kept
  XmlNode c = b.GetNextSibling();
  ASSERT_TRUE(c.NameIs("c"));
  EXPECT_EQ(c.GetFirstChild().GetValue(), " x ");
  XmlNode d = c.GetNextSibling();
  // The line break after the comment is dropped as well; only blanks that are an element's sole
  // content survive.
  EXPECT_EQ(d.GetChildCount(), 1);
  EXPECT_EQ(d.GetFirstChild().GetName(), "#comment");
  EXPECT_TRUE(d.GetNextSibling().IsNull());
}

TEST(XmlParse, TextWithBlanksAroundLineEndsIsKept) {
  // The parser turns \r\n into \n, hence the expected texts. Blank text beside an element or a
  // comment is dropped, even when other text follows the comment, as in the last case.
  struct Case { const char* xml; const char* first; const char* text; } cases[] = {
      {"<a>  \r\nabc</a>", "#text", "  \nabc"},
      {"<a>\t\r\n x</a>", "#text", "\t\n x"},
      {"<a> \r\n </a>", "#text", " \n "},
      {"<a>\r\n  <b/>\r\n</a>", "b", ""},
      {"<a>  \r\n<!--c-->x</a>", "#comment", "c"},
  };
  for (const auto& c : cases) {
    XmlDocument doc = Parse(c.xml);
    XmlNode first = doc.GetDocumentElement().GetFirstChild();
    EXPECT_EQ(first.GetName(), c.first) << c.xml;
    EXPECT_EQ(first.GetValue(), c.text) << c.xml;
  }
}

TEST(XmlParse, NamesAndTextsAreShiftJis) {
  // The input is UTF-8 through u8, while the plain literals below are compared with Shift-JIS
  // results. They match only when the compiler's narrow character set is Shift-JIS too.
  XmlDocument doc = Parse(u8"<地図 xmlns='u' xmlns:zmn='z' 属性='値'><zmn:X>筆</zmn:X></地図>");
  XmlNode root = doc.GetDocumentElement();
  EXPECT_EQ(root.GetName(), "地図");
  EXPECT_TRUE(root.NameIs("地図"));
  EXPECT_EQ(root.GetAttribute("属性"), "値");
  EXPECT_EQ(root.GetAttribute("none"), "");
  // GetAttribute gives the empty text for a missing attribute, so only HasAttribute can tell a
  // missing one from an empty one.
  EXPECT_FALSE(root.HasAttribute("none"));
  XmlNode x = root.GetFirstChild();
  EXPECT_EQ(x.GetName(), "zmn:X");
  EXPECT_TRUE(x.NameIs("zmn:X"));
  EXPECT_FALSE(x.NameIs("X"));
  EXPECT_FALSE(x.NameIs("gml:X"));
  EXPECT_EQ(x.GetNamespaceURI(), "z");
  EXPECT_EQ(x.GetFirstChild().GetValue(), "筆");
}

TEST(XmlParse, PrefixIsComparedAsWrittenNotByUri) {
  XmlDocument doc = Parse("<r xmlns:g='z'><g:X/></r>");
  XmlNode x = doc.GetDocumentElement().GetFirstChild();
  // Only the written prefix counts: a file that binds another prefix to the same URI is not
  // matched by "zmn:" names.
  EXPECT_FALSE(x.NameIs("zmn:X"));
  EXPECT_TRUE(x.NameIs("g:X"));
}

TEST(XmlParse, ElementsByTagNameFindsDescendantsInDocumentOrder) {
  // The nested p with id 2 must come directly after its parent and before id 3. The zmn:p is not
  // counted, since its written name differs from "p".
  XmlDocument doc = Parse("<r><p id='1'><p id='2'/></p><q><p id='3'/></q><zmn:p xmlns:zmn='z'/></r>");
  qxml::XmlNodeList list = doc.GetDocumentElement().GetElementsByTagName("p");
  ASSERT_EQ(list.GetLength(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.GetItem(i).GetAttribute("id"), std::to_string(i + 1));
  EXPECT_TRUE(list.GetItem(3).IsNull());
  EXPECT_TRUE(list.GetItem(-1).IsNull());
}

TEST(XmlParse, HostileInputFailsWithoutHarm) {
  // The file really exists, so the external entity case can't fail merely because its target is
  // missing.
  const std::string secret = TempPath("secret");
  { std::ofstream(secret) << "SECRET"; }
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  // In the entity bomb, a holds 10 characters and each further entity repeats the one before ten
  // times, so g stands for 10 million and the eight references for 80 million. The NUL case passes
  // its length of 10, because a plain C string would end at the NUL.
  struct Case { const char* what; std::string xml; } cases[] = {
      {"external entity", "<?xml version='1.0'?><!DOCTYPE r [<!ENTITY e SYSTEM 'file://" + secret +
                              "'>]><r>&e;</r>"},
      {"entity bomb", "<?xml version='1.0'?><!DOCTYPE r [<!ENTITY a 'aaaaaaaaaa'>"
                      "<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'><!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'>"
                      "<!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'><!ENTITY e '&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;'>"
                      "<!ENTITY f '&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;'><!ENTITY g '&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;'>"
                      "]><r>&g;&g;&g;&g;&g;&g;&g;&g;</r>"},
      {"deep nesting", deep},
      {"truncated", "<r><a>text</a><b>"},
      {"not xml", "hello"},
      {"nul byte", std::string("<r>a\0b</r>", 10)},
      {"invalid utf-8", "<r>\xff\xfe</r>"},
  };
  for (const auto& c : cases) {
    XmlDocument doc;
    const auto start = std::chrono::steady_clock::now();
    qxml::XmlResult r = doc.LoadMemory(c.xml);
    const auto secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_FALSE(r.message.empty()) << c.what;
    EXPECT_LT(secs, 5.0) << c.what;  // a bomb must not expand
    EXPECT_TRUE(doc.GetDocumentElement().IsNull()) << c.what;
  }
  std::remove(secret.c_str());
}

TEST(XmlParse, NamespaceErrorsFailTheParse) {
  // In the fifth case p and q are bound to the same URI, so p:a and q:a are one attribute although
  // they are written differently.
  struct Case { const char* xml; bool ok; } cases[] = {
      {"<r><zmn:X/></r>", false},                                 // prefix never declared
      {"<r xmlns:p='u'><q:X/></r>", false},
      {"<r q:a='1'/>", false},
      {"<r xmlns:p=''/>", false},                                 // a prefix bound to nothing
      {"<r xmlns:p='u' xmlns:q='u' p:a='1' q:a='2'/>", false},    // one attribute twice
      {"<r xmlns:zmn='u'><zmn:X/></r>", true},                    // any URI text serves
      {"<r xmlns='not a uri'><X/></r>", true},
  };
  for (const auto& c : cases) {
    XmlDocument doc;
    qxml::XmlResult r = doc.LoadMemory(c.xml);
    EXPECT_EQ(r.ok, c.ok) << c.xml;
    EXPECT_EQ(doc.GetDocumentElement().IsNull(), !c.ok) << c.xml;
  }
}

TEST(XmlParse, FileErrorsAreResults) {
  XmlDocument doc;
  EXPECT_FALSE(doc.LoadFile("/nonexistent/dir/file.xml").ok);
  const std::string bad = TempPath("trunc.xml");
  { std::ofstream(bad) << "<r>\n<a>\n"; }
  qxml::XmlResult r = doc.LoadFile(bad);
  EXPECT_FALSE(r.ok);
  // The elements are never closed, and the result must carry a line number with which the error
  // can be located.
  EXPECT_GT(r.line, 0);
  std::remove(bad.c_str());
}

TEST(XmlBuild, NamespacesAreDeclaredOnlyOnTheRoot) {
  XmlDocument doc;
  XmlNode root = doc.CreateElement("地図", kMapNs);
  root.SetAttribute("xmlns:zmn", kZmnNs);
  root.SetAttribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
  root.SetAttribute("xsi:schemaLocation", kMapNs + " tizuxml.xsd");
  ASSERT_TRUE(doc.AppendChild(root));
  // Passing on the root's own URI puts the child in the default namespace, so no second xmlns may
  // appear in the output.
  XmlNode sp = doc.CreateElement("空間属性", root.GetNamespaceURI());
  XmlNode pt = doc.CreateElement("zmn:GM_Point", kZmnNs);
  pt.SetAttribute("id", "P1");
  XmlNode x = doc.CreateElement("zmn:X", kZmnNs);
  x.AppendChild(doc.CreateTextNode("-12.50"));
  pt.AppendChild(x);
  XmlNode e = doc.CreateElement("zmn:Y", kZmnNs);
  // An empty text node still counts as content: Y is written as a start and an end tag, not as
  // <zmn:Y/>.
  e.AppendChild(doc.CreateTextNode(""));
  pt.AppendChild(e);
  sp.AppendChild(pt);
  root.AppendChild(sp);
  EXPECT_FALSE(doc.HasFailed());

  std::string out;
  ASSERT_TRUE(doc.SaveToString(out, true));
  EXPECT_EQ(out,
            u8"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            u8"<地図 xmlns=\"http://www.moj.go.jp/MINJI/tizuxml\" "
            u8"xmlns:zmn=\"http://www.moj.go.jp/MINJI/tizuzumen\" "
            u8"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            u8"xsi:schemaLocation=\"http://www.moj.go.jp/MINJI/tizuxml tizuxml.xsd\">\n"
            u8"  <空間属性>\n"
            u8"    <zmn:GM_Point id=\"P1\">\n"
            u8"      <zmn:X>-12.50</zmn:X>\n"
            u8"      <zmn:Y></zmn:Y>\n"
            u8"    </zmn:GM_Point>\n"
            u8"  </空間属性>\n"
            u8"</地図>\n");

  ASSERT_TRUE(doc.SaveToString(out, false));
  XmlDocument back = Parse(out);
  XmlNode p = back.GetDocumentElement().GetFirstChild().GetFirstChild();
  EXPECT_EQ(p.GetName(), "zmn:GM_Point");
  EXPECT_EQ(p.GetNamespaceURI(), kZmnNs);
  EXPECT_EQ(p.GetAttribute("id"), "P1");
}

TEST(XmlBuild, FailedOperationsMarkTheDocument) {
  XmlDocument doc;
  XmlNode a = doc.CreateElement("a", "");
  EXPECT_TRUE(doc.AppendChild(a));
  EXPECT_FALSE(doc.AppendChild(doc.CreateElement("b", "")));  // second root
  EXPECT_TRUE(doc.HasFailed());
  std::string out;
  // The first root is still in place, but one refused operation is enough to make every later save
  // fail, so an incomplete tree is not written unnoticed.
  EXPECT_FALSE(doc.SaveToString(out, true));
}

// Bytes the heap holds after running step many times on fresh documents.
size_t HeapGrowth(const std::function<void(XmlDocument&)>& step) {
  for (int i = 0; i < 100; ++i) {  // caches fill once
    XmlDocument doc;
    step(doc);
  }
  const size_t before = mallinfo2().uordblks;
  for (int i = 0; i < 20000; ++i) {
    XmlDocument doc;
    step(doc);
  }
  const size_t after = mallinfo2().uordblks;
  return after > before ? after - before : 0;
}

TEST(XmlBuild, RefusedNodesAreFreedWithTheDocument) {
  struct Case {
    const char* what;
    std::function<void(XmlDocument&)> step;
  } cases[] = {
      {"second root",
       [](XmlDocument& doc) {
         doc.AppendChild(doc.CreateElement("a", ""));
         XmlNode b = doc.CreateElement("b", "");
         EXPECT_FALSE(doc.AppendChild(b));
         b.SetAttribute("still", "usable");  // the handle stays valid
       }},
      {"text as root", [](XmlDocument& doc) { EXPECT_FALSE(doc.AppendChild(doc.CreateTextNode("t"))); }},
      {"child of no parent", [](XmlDocument& doc) { EXPECT_FALSE(XmlNode().AppendChild(doc.CreateElement("c", ""))); }},
      {"refused, then appended",
       [](XmlDocument& doc) {
         XmlNode a = doc.CreateElement("a", "");
         doc.AppendChild(a);
         // The refusal leaves t in the document's care. The later append hands it to the tree,
         // which frees it while merging it with "w"; the document must then no longer free it, and
         // t must not be used again.
         XmlNode t = doc.CreateTextNode("x");
         EXPECT_FALSE(doc.AppendChild(t));
         a.AppendChild(doc.CreateTextNode("w"));
         EXPECT_TRUE(a.AppendChild(t));  // merged into its neighbour and freed by the tree
       }},
  };
  // 64 KiB over 20000 rounds is about 3 bytes a round, so even one small block lost in each round
  // exceeds the bound.
  for (const Case& c : cases) EXPECT_LT(HeapGrowth(c.step), 64u * 1024) << c.what;
}

TEST(XmlBuild, SaveFileReportsUnwritablePath) {
  XmlDocument doc;
  doc.AppendChild(doc.CreateElement("a", ""));
  EXPECT_FALSE(doc.SaveFile("/nonexistent/dir/out.xml", true));
  const std::string path = TempPath("ok.xml");
  // Saving the same document works after the failed write: an unwritable path does not mark the
  // document as failed.
  EXPECT_TRUE(doc.SaveFile(path, false));
  XmlDocument back;
  EXPECT_TRUE(back.LoadFile(path).ok);
  std::remove(path.c_str());
}

TEST(XmlParse, ElementsByTagNameFollowsChangesAndRebindings) {
  // The same prefix bound twice to different URIs: both count, in document order.
  XmlDocument doc = Parse("<r xmlns:z='a'><z:p id='1'/><q xmlns:z='b'><z:p id='2'/></q><z:p id='3'/><p id='x'/></r>");
  XmlNode root = doc.GetDocumentElement();
  // The ids 1 and 3 belong to URI a and id 2 to URI b. A search that went through one URI after
  // the other would return 1, 3, 2.
  qxml::XmlNodeList list = root.GetElementsByTagName("z:p");
  ASSERT_EQ(list.GetLength(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.GetItem(i).GetAttribute("id"), std::to_string(i + 1));
  EXPECT_EQ(root.GetElementsByTagName("p").GetLength(), 1);
  EXPECT_EQ(root.GetElementsByTagName("none").GetLength(), 0);
  // A lookup after a change sees the change.
  XmlNode added = doc.CreateElement("p", "");
  added.SetAttribute("id", "y");
  root.AppendChild(added);
  // The list is fetched anew after the append; the test does not rely on an older list following
  // the change.
  list = root.GetElementsByTagName("p");
  ASSERT_EQ(list.GetLength(), 2);
  EXPECT_EQ(list.GetItem(1).GetAttribute("id"), "y");
  // A container's own index holds only its descendants.
  XmlNode q = root.GetFirstChild().GetNextSibling();
  EXPECT_EQ(q.GetElementsByTagName("z:p").GetLength(), 1);
}

TEST(XmlBuild, FileNamesAreTakenLiterally) {
  // Names that a URI reading would change: escapes, a scheme, a query.
  for (const char* name : {"a%20b.xml", "100%41.xml", "file:x.xml", "q?x.xml"}) {
    const std::string path = TempPath(name);
    std::string unescaped = path;
    const size_t pct = unescaped.find('%');
    // Builds the path that decoding the escape would give: "a%20b.xml" becomes "a b.xml" and
    // "100%41.xml" becomes "100A.xml". Names without a percent sign stay equal to path.
    if (pct != std::string::npos) unescaped.replace(pct, 3, pct + 1 < unescaped.size() && unescaped[pct + 1] == '2' ? " " : "A");
    XmlDocument doc;
    doc.AppendChild(doc.CreateElement("a", ""));
    EXPECT_TRUE(doc.SaveFile(path, true)) << name;
    std::ifstream written(path);
    EXPECT_TRUE(written.good()) << name;
    if (unescaped != path) {
      // Saving must not have created the decoded name. A decoy with another root is then put
      // there, so a load that decodes the path is caught by the check for "a".
      EXPECT_FALSE(std::ifstream(unescaped).good()) << name;
      { std::ofstream(unescaped) << "<other/>"; }
    }
    XmlDocument back;
    EXPECT_TRUE(back.LoadFile(path).ok) << name;
    EXPECT_TRUE(back.GetDocumentElement().NameIs("a")) << name;
    std::remove(path.c_str());
    // For names without an escape this is the file just removed, and the second call does nothing.
    std::remove(unescaped.c_str());
  }
}
