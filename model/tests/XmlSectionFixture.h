// Small XML fixtures for the section readers and writers.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/XmlElement.h"
#include "win/SjisText.h"
#include "xml/XmlNode.h"

namespace fixture {

// The namespace declarations of a map XML root.
inline std::string RootAttributes() {
  return " xmlns='http://www.moj.go.jp/MINJI/tizuxml' xmlns:zmn='http://www.moj.go.jp/MINJI/tizuzumen'";
}

// Parses a UTF-8 document; `root` is its root element.
struct Parsed {
  qxml::XmlDocument doc;
  qxml::XmlNode root;
  explicit Parsed(const std::string& utf8) {
    EXPECT_TRUE(doc.LoadMemory(utf8).ok) << utf8;
    root = doc.GetDocumentElement();
  }
};

// `inner` (UTF-8) inside a root <地図> that binds both namespaces.
inline std::string InRoot(const std::string& inner) {
  return u8"<地図" + RootAttributes() + ">" + inner + u8"</地図>";
}

// Element children (name and raw UTF-8 text) of a valid section.
using Children = std::vector<std::pair<std::string, std::string>>;

// The children joined, the one called `name` replaced by `raw` ("" drops
// it); `name` must be one of them, or empty for all of them unchanged.
inline std::string WithChild(const Children& children, const std::string& name, const std::string& raw) {
  std::string inner;
  bool hit = name.empty();
  for (const auto& c : children) {
    if (c.first == name) {
      inner += raw;
      hit = true;
    } else {
      inner += c.second;
    }
  }
  EXPECT_TRUE(hit) << name;
  return inner;
}

// A document whose root is 地図 in the map namespace binding zmn, as the
// document writer makes it; a section writer is given `root`.
struct Target {
  qxml::XmlDocument doc;
  qxml::XmlNode root;
  Target() {
    root = doc.CreateElement("地図", mapxml::kMapNs);
    root.SetAttribute("xmlns:zmn", mapxml::kSpatialNs);
    doc.AppendChild(root);
  }
  // Plain serialisation of the root's content (UTF-8), without the root.
  std::string Content() const {
    std::string out;
    EXPECT_TRUE(doc.SaveToString(out, false));
    const std::string open = "xmlns:zmn=\"http://www.moj.go.jp/MINJI/tizuzumen\">";
    size_t b = out.find(open);
    size_t e = out.rfind(u8"</地図>");
    if (b == std::string::npos || e == std::string::npos) return std::string();
    b += open.size();
    return out.substr(b, e - b);
  }
  // The root serialised and parsed again, as a file round trip does.
  std::string Text() const {
    std::string out;
    EXPECT_TRUE(doc.SaveToString(out, true));
    return out;
  }
};

// Qualified names (UTF-8) of the element children of node, in order.
inline std::vector<std::string> ChildNames(qxml::XmlNode node) {
  std::vector<std::string> names;
  for (qxml::XmlNode c = node.GetFirstChild(); c; c = c.GetNextSibling())
    names.push_back(qwin::SjisToUtf8(c.GetName()));
  return names;
}

}  // namespace fixture
