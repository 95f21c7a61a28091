// Small XML fixtures for the record tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/XmlElement.h"
#include "xml/XmlNode.h"

namespace record_test {

// Parses a UTF-8 fragment inside a root in the map XML namespace that binds
// zmn; el is the fragment's first node.
struct Fragment {
  qxml::XmlDocument doc;
  qxml::XmlNode el;
  explicit Fragment(const std::string& xml) {
    const std::string text = std::string("<r xmlns='http://www.moj.go.jp/MINJI/tizuxml' "
                                         "xmlns:zmn='http://www.moj.go.jp/MINJI/tizuzumen'>") +
                             xml + "</r>";
    EXPECT_TRUE(doc.LoadMemory(text).ok) << xml;
    el = doc.GetDocumentElement().GetFirstChild();
  }
};

// Plain UTF-8 serialisation of what the record writes under a fresh root,
// without the root element itself.
template <typename R>
std::string Written(const R& rec) {
  qxml::XmlDocument doc;
  qxml::XmlNode root = doc.CreateElement("r", mapxml::kMapNs);
  root.SetAttribute("xmlns:zmn", mapxml::kSpatialNs);
  doc.AppendChild(root);
  EXPECT_TRUE(rec.WriteXml(root));
  std::string out;
  EXPECT_TRUE(doc.SaveToString(out, false));
  const std::string open = "xmlns:zmn=\"http://www.moj.go.jp/MINJI/tizuzumen\">";
  size_t b = out.find(open);
  size_t e = out.rfind("</r>");
  if (b == std::string::npos || e == std::string::npos) return out;
  b += open.size();
  return out.substr(b, e - b);
}

// Writes the record, parses the output and reads it back; ok is the reader's result.
template <typename R>
R RoundTrip(const R& rec, bool* ok = nullptr) {
  Fragment f(Written(rec));
  R back;
  const bool read = back.ReadXml(f.el);
  if (ok) *ok = read;
  else EXPECT_TRUE(read) << Written(rec);
  return back;
}

// Names of the element's children, in order (Shift-JIS).
inline std::vector<std::string> ChildNames(qxml::XmlNode el) {
  std::vector<std::string> names;
  for (qxml::XmlNode c = el.GetFirstChild(); c; c = c.GetNextSibling()) names.push_back(c.GetName());
  return names;
}

}  // namespace record_test
