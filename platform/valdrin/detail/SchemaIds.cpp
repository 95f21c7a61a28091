/*
 * Finds out which attributes the schemas declare as ID, IDREF or IDREFS, and checks their values
 * while a document streams by. IdAttributes lets a Scan read the schema files and what they
 * include or import, and resolves the types once everything is read. IdCollector then takes the
 * start tags in document order, puts ids into a TextSet and keeps references whose id has not
 * appeared yet. FirstUnresolved has meaning only after the last start tag, since an id may follow
 * its reference.
 */
#include "detail/SchemaIds.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/uri.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace valdrin {
namespace {

const char kXs[] = "http://www.w3.org/2001/XMLSchema";

using QName = std::pair<std::string, std::string>;  // namespace URI, local name

// A type as written: a named type, or a list of one.
struct TypeRef {
  QName name;
  bool list = false;
};

bool IsXs(const xmlNode* n, const char* local) {
  return n->type == XML_ELEMENT_NODE && n->ns && n->ns->href &&
         std::strcmp(reinterpret_cast<const char*>(n->ns->href), kXs) == 0 &&
         std::strcmp(reinterpret_cast<const char*>(n->name), local) == 0;
}

// A missing attribute and an empty one both give an empty text.
std::string Attr(const xmlNode* n, const char* name) {
  xmlChar* v = xmlGetNoNsProp(n, reinterpret_cast<const xmlChar*>(name));
  std::string s = v ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  return s;
}

// Turns a name such as "xs:ID" into namespace and local name, using the declarations in force at
// the node. Without a prefix the default namespace is searched; if none is found the namespace is
// empty.
QName Resolve(xmlDoc* doc, xmlNode* n, const std::string& qname) {
  const size_t colon = qname.find(':');
  const std::string prefix = colon == std::string::npos ? std::string() : qname.substr(0, colon);
  xmlNs* ns = xmlSearchNs(doc, n, prefix.empty() ? nullptr : reinterpret_cast<const xmlChar*>(prefix.c_str()));
  return {ns && ns->href ? reinterpret_cast<const char*>(ns->href) : "",
          colon == std::string::npos ? qname : qname.substr(colon + 1)};
}

// The type of an xs:attribute or xs:simpleType: its type attribute, or the
// base or item type of its (inner) simple type.
bool TypeOf(xmlDoc* doc, xmlNode* n, TypeRef& type) {
  // A type attribute decides at once; otherwise the children are searched and an inner simpleType
  // is followed. False means that no single named type was found, as with a union.
  const std::string named = Attr(n, "type");
  if (!named.empty()) {
    type = {Resolve(doc, n, named), false};
    return true;
  }
  for (xmlNode* c = n->children; c; c = c->next) {
    if (IsXs(c, "simpleType")) return TypeOf(doc, c, type);
    if (IsXs(c, "restriction") && !Attr(c, "base").empty()) {
      type = {Resolve(doc, c, Attr(c, "base")), false};
      return true;
    }
    if (IsXs(c, "list") && !Attr(c, "itemType").empty()) {
      type = {Resolve(doc, c, Attr(c, "itemType")), true};
      return true;
    }
  }
  return false;
}

// A schema location as a file path, relative to the folder of the schema
// that names it.
std::string LocationPath(const std::string& location, const std::string& from) {
  // "common/ids.xsd" named in "/s/main.xsd" gives "/s/common/ids.xsd". An empty result tells Walk
  // to skip the location.
  std::string s = location;
  if (s.compare(0, 16, "file://localhost") == 0) s.erase(0, 16);
  else if (s.compare(0, 7, "file://") == 0) s.erase(0, 7);
  else if (s.find(':') != std::string::npos) return std::string();  // another scheme
  if (char* plain = xmlURIUnescapeString(s.c_str(), 0, nullptr)) {
    s = plain;
    xmlFree(plain);
  }
  std::filesystem::path p(s);
  if (p.is_relative()) p = std::filesystem::path(from).parent_path() / p;
  return p.lexically_normal().string();
}

class Scan {
 public:
  void Read(const std::string& path, const std::string& includerNs) {
    std::error_code ec;
    const std::string abs = std::filesystem::absolute(path, ec).lexically_normal().string();
    // The path is marked before the file is read, so schemas that include each other in a circle
    // come to an end.
    if (abs.empty() || !visited_.insert(abs).second) return;
    xmlDoc* doc = xmlReadFile(abs.c_str(), nullptr, XML_PARSE_NONET);
    if (!doc) return;
    xmlNode* root = xmlDocGetRootElement(doc);
    if (root && IsXs(root, "schema")) {
      std::string tns = Attr(root, "targetNamespace");
      if (tns.empty()) tns = includerNs;  // an included schema without one takes the includer's
      const bool qualified = Attr(root, "attributeFormDefault") == "qualified";
      Walk(doc, root, abs, tns, qualified);
    }
    xmlFreeDoc(doc);
  }

  std::vector<IdAttribute> Result() const {
    // Runs after all files were read, because an attribute may use a type declared later or in
    // another file. The collector sees attribute names but not their declarations, so a name
    // declared once as ID and once as a string is ambiguous: its kind becomes -1 and it is left
    // out.
    std::map<QName, int> kinds;  // -1: declared with several kinds
    for (const auto& d : decls_) {
      const int k = Kind(d.second, 0);
      auto hit = kinds.emplace(d.first, k);
      if (!hit.second && hit.first->second != k) hit.first->second = -1;
    }
    std::vector<IdAttribute> out;
    for (const auto& k : kinds)
      if (k.second > 0) out.push_back({k.first.first, k.first.second, static_cast<IdKind>(k.second - 1)});
    return out;
  }

 private:
  void Walk(xmlDoc* doc, xmlNode* parent, const std::string& path, const std::string& tns, bool qualified) {
    for (xmlNode* n = parent->children; n; n = n->next) {
      if (n->type != XML_ELEMENT_NODE) continue;
      if (IsXs(n, "import") || IsXs(n, "include") || IsXs(n, "redefine")) {
        const std::string location = Attr(n, "schemaLocation");
        const std::string target = location.empty() ? std::string() : LocationPath(location, path);
        // An included or redefined schema can take over the namespace of its includer; an imported
        // one without a namespace really has none, so it gets an empty text.
        if (!target.empty()) Read(target, IsXs(n, "import") ? std::string() : tns);
      } else if (IsXs(n, "attribute") && !Attr(n, "name").empty()) {
        const bool global = IsXs(parent, "schema");
        const std::string form = Attr(n, "form");
        // Global attributes belong to the target namespace. A local one does so only if its own
        // form says so or, without a form, if the schema's default does.
        const bool inNs = global || form == "qualified" || (form.empty() && qualified);
        TypeRef type;
        // An attribute without a usable type is recorded too, so that Result notices when the same
        // name is an ID elsewhere.
        if (!TypeOf(doc, n, type)) type = {{kXs, "anySimpleType"}, false};
        decls_.emplace_back(QName(inNs ? tns : std::string(), Attr(n, "name")), type);
      } else if (IsXs(n, "simpleType") && IsXs(parent, "schema") && !Attr(n, "name").empty()) {
        TypeRef type;
        if (TypeOf(doc, n, type)) simpleTypes_[QName(tns, Attr(n, "name"))] = type;
      }
      // Goes down into each element, since attributes sit inside complex types and groups.
      Walk(doc, n, path, tns, qualified);
    }
  }

  // 0: no identity type; else 1 + IdKind.
  int Kind(const TypeRef& type, int depth) const {
    // Ends the search for types that derive from each other in a circle; they count as no identity
    // type.
    if (depth > 32) return 0;
    int k = 0;
    if (type.name.first == kXs) {
      if (type.name.second == "ID") k = 1 + static_cast<int>(IdKind::Id);
      else if (type.name.second == "IDREF") k = 1 + static_cast<int>(IdKind::IdRef);
      else if (type.name.second == "IDREFS") k = 1 + static_cast<int>(IdKind::IdRefs);
    } else {
      auto hit = simpleTypes_.find(type.name);
      if (hit != simpleTypes_.end()) k = Kind(hit->second, depth + 1);
    }
    // A list of IDREF acts as IDREFS. A list of anything else is no identity type.
    if (!type.list) return k;
    return k == 1 + static_cast<int>(IdKind::IdRef) ? 1 + static_cast<int>(IdKind::IdRefs) : 0;
  }

  std::set<std::string> visited_;
  std::vector<std::pair<QName, TypeRef>> decls_;
  std::map<QName, TypeRef> simpleTypes_;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::vector<IdAttribute> IdAttributes(const std::vector<std::string>& schemaPaths) {
  Scan scan;
  for (const std::string& p : schemaPaths) scan.Read(p, std::string());
  return scan.Result();
}

static uint64_t TextHash(const char* text, size_t length) {
  // The low 32 bits are cleared because a slot keeps the position of its text there and the hash
  // in the upper half.
  return std::hash<std::string_view>()(std::string_view(text, length)) & 0xFFFFFFFF00000000u;
}

size_t TextSet::Find(uint64_t hash, const char* text, size_t length) const {
  // The mask works because the table size is a power of two. The table must not be empty and must
  // have a free slot, or the search would not end; Insert and Contains see to that.
  const size_t mask = slots_.size() - 1;
  for (size_t i = (hash >> 32) & mask;; i = (i + 1) & mask) {
    const uint64_t slot = slots_[i];
    if (slot == 0) return i;
    if ((slot & 0xFFFFFFFF00000000u) != hash) continue;
    // The low half holds the position plus 1, so that 0 can mean a free slot. At the position
    // stands a 4-byte length, then the text; memcpy is used as the length may be unaligned.
    const char* stored = texts_.data() + (slot & 0xFFFFFFFFu) - 1;
    uint32_t storedLength;
    std::memcpy(&storedLength, stored, sizeof storedLength);
    if (storedLength == length && std::memcmp(stored + sizeof storedLength, text, length) == 0) return i;
  }
}

void TextSet::Grow() {
  std::vector<uint64_t> slots(slots_.empty() ? 1024 : 2 * slots_.size(), 0);
  const size_t mask = slots.size() - 1;
  // The stored hash halves are enough to place the slots anew. The texts stay where they are and
  // need no comparing, since they already differ.
  for (const uint64_t slot : slots_) {
    if (slot == 0) continue;
    size_t i = (slot >> 32) & mask;
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = slot;
  }
  slots_.swap(slots);
}

bool TextSet::Insert(const char* text, size_t length) {
  // Keeps at least half of the slots free: 512 texts fit into 1024 slots, and the 513th doubles
  // the table. This must come before Find, because growing moves the slots.
  if (2 * (count_ + 1) > slots_.size()) Grow();
  const uint64_t hash = TextHash(text, length);
  const size_t i = Find(hash, text, length);
  if (slots_[i] != 0) return false;
  const size_t offset = texts_.size() + 1;
  // Positions have to fit into 32 bits. The exception ends in OnStartElement, which makes the
  // validation fail.
  if (length > UINT32_MAX || offset + sizeof(uint32_t) + length > UINT32_MAX) throw std::length_error("id texts");
  const uint32_t stored = static_cast<uint32_t>(length);
  texts_.append(reinterpret_cast<const char*>(&stored), sizeof stored);
  texts_.append(text, length);
  // Written last, so an exception while the text is appended leaves the slot free.
  slots_[i] = hash | offset;
  ++count_;
  return true;
}

bool TextSet::Contains(const char* text, size_t length) const {
  if (slots_.empty()) return false;
  return slots_[Find(TextHash(text, length), text, length)] != 0;
}

void IdCollector::StartElement(int count, const xmlChar** attributes) {
  // Tags without attributes count too, as LocateElement later finds a tag by this number.
  ++elements_;
  for (int i = 0; i < count; ++i) {
    // libxml2 passes five pointers for an attribute: local name, prefix, namespace, and the start
    // and end of the value, which has no closing NUL. The third attribute thus begins at index 10.
    const xmlChar** a = attributes + 5 * i;
    const char* name = reinterpret_cast<const char*>(a[0]);
    const char* uri = a[2] ? reinterpret_cast<const char*>(a[2]) : "";
    for (size_t k = 0; k < attributes_.size(); ++k) {
      const IdAttribute& attr = attributes_[k];
      if (std::strcmp(attr.name.c_str(), name) != 0 || std::strcmp(attr.ns.c_str(), uri) != 0) continue;
      // The value with white space collapsed, as the identity types have it.
      const char* p = reinterpret_cast<const char*>(a[3]);
      const char* end = reinterpret_cast<const char*>(a[4]);
      // Takes the value word by word; an IDREFS value " a  b " gives "a" and "b". ID and IDREF
      // stop after the first word, and a blank value records nothing.
      while (p < end) {
        while (p < end && IsBlank(*p)) ++p;
        const char* q = p;
        while (q < end && !IsBlank(*q)) ++q;
        if (q == p) break;
        const size_t length = static_cast<size_t>(q - p);
        if (attr.kind == IdKind::Id) {
          if (!ids_.Insert(p, length) && duplicate_.element == 0)
            duplicate_ = IdFault{elements_, k, std::string(p, q)};
          break;
        }
        // Most references name an id met before; only the others wait
        // for the end of the document.
        if (!ids_.Contains(p, length)) refs_.push_back(Ref{elements_, k, std::string(p, q)});
        if (attr.kind == IdKind::IdRef) break;
        p = q;
      }
      break;
    }
  }
}

IdFault IdCollector::FirstUnresolved() const {
  // The references were added in document order, so the first one still without an id is also the
  // first in the document.
  for (const Ref& r : refs_)
    if (!ids_.Contains(r.value.data(), r.value.size())) return IdFault{r.element, r.attribute, r.value};
  return IdFault();
}

}  // namespace valdrin
