#include "XmlNode.h"

#include <libxml/parser.h>
#include <libxml/SAX2.h>
#include <libxml/tree.h>
#include <libxml/dict.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "win/SjisText.h"

namespace qxml {
namespace {

// The elements below one container, bucketed by interned name and then by
// namespace declaration, each bucket in document order. Built on the first
// tag lookup in a container, so further lookups there need no walk.
struct TagIndex {
  struct Bucket {
    xmlNs* ns;
    std::vector<xmlNode*> nodes;
  };
  std::unordered_map<const xmlChar*, std::vector<Bucket>> byName;
};

struct DocState {
  bool failed = false;
  std::unordered_map<xmlNode*, std::unique_ptr<TagIndex>> tagIndexes;  // dropped on any change
  std::vector<xmlNode*> refused;  // nodes an append refused; freed with the document
};

DocState* StateOf(xmlDoc* doc) { return doc ? static_cast<DocState*>(doc->_private) : nullptr; }

// A node an append refused belongs to no tree, so nothing would free it; the
// document keeps it until it is freed itself (the caller's handle stays valid).
void KeepRefused(xmlNode* node) {
  if (!node || node->parent || !node->doc) return;
  DocState* s = StateOf(node->doc);
  if (!s || xmlDocGetRootElement(node->doc) == node) return;
  if (std::find(s->refused.begin(), s->refused.end(), node) == s->refused.end()) s->refused.push_back(node);
}

// Called before every append: once in a tree the node is the tree's (an
// appended text may even be merged into its neighbour and freed).
void Unkeep(xmlNode* node) {
  DocState* s = node ? StateOf(node->doc) : nullptr;
  if (!s || s->refused.empty()) return;
  s->refused.erase(std::remove(s->refused.begin(), s->refused.end(), node), s->refused.end());
}

// Element and attribute names are few; convert each once.
const std::string& NameUtf8(const std::string& sjis) {
  thread_local std::unordered_map<std::string, std::string> cache;
  auto it = cache.find(sjis);
  if (it != cache.end()) return it->second;
  return cache.emplace(sjis, qwin::SjisToUtf8(sjis)).first->second;
}

// ASCII names need no conversion. Other names are mostly literals asked for
// again and again: a small table keyed by address, confirmed by content,
// spares building a string for every comparison.
const char* NameUtf8(const char* sjis) {
  const char* p = sjis;
  while (*p && static_cast<unsigned char>(*p) < 0x80) ++p;
  if (!*p) return sjis;
  struct Slot {
    const char* key = nullptr;
    std::string sjis;
    const std::string* utf8 = nullptr;
  };
  thread_local Slot slots[64];
  Slot& s = slots[(reinterpret_cast<uintptr_t>(sjis) >> 3) & 63];
  if (s.key == sjis && std::strcmp(s.sjis.c_str(), sjis) == 0) return s.utf8->c_str();
  s.key = sjis;
  s.sjis = sjis;
  s.utf8 = &NameUtf8(s.sjis);
  return s.utf8->c_str();
}

const xmlChar* X(const std::string& utf8) { return reinterpret_cast<const xmlChar*>(utf8.c_str()); }

std::string ToSjis(const xmlChar* s) {
  if (!s) return std::string();
  const char* c = reinterpret_cast<const char*>(s);
  return qwin::Utf8ToSjis(c, std::strlen(c));
}

// "prefix:local" as written, against a node's prefix and local name.
bool QNameEquals(const xmlNs* ns, const xmlChar* local, const char* q) {
  const char* l = reinterpret_cast<const char*>(local);
  if (ns && ns->prefix) {
    const char* p = reinterpret_cast<const char*>(ns->prefix);
    while (*p && *p == *q) ++p, ++q;
    if (*p || *q != ':') return false;
    return std::strcmp(q + 1, l) == 0;
  }
  return std::strcmp(q, l) == 0;
}

bool QNameEquals(const xmlNs* ns, const xmlChar* local, const std::string& qname) {
  return QNameEquals(ns, local, qname.c_str());
}

std::string QName(const xmlNs* ns, const xmlChar* local) {
  std::string name;
  if (ns && ns->prefix) {
    name = reinterpret_cast<const char*>(ns->prefix);
    name += ':';
  }
  name += reinterpret_cast<const char*>(local);
  return name;
}

void SplitQName(const std::string& q, std::string& prefix, std::string& local) {
  size_t c = q.find(':');
  if (c == std::string::npos) {
    prefix.clear();
    local = q;
  } else {
    prefix = q.substr(0, c);
    local = q.substr(c + 1);
  }
}

xmlAttr* FindAttr(xmlNode* n, const char* utf8Name) {
  if (!n || n->type != XML_ELEMENT_NODE) return nullptr;
  for (xmlAttr* a = n->properties; a; a = a->next)
    if (QNameEquals(a->ns, a->name, utf8Name)) return a;
  return nullptr;
}

bool IsBlank(const xmlChar* s) {
  if (!s) return true;
  for (; *s; ++s)
    if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
  return true;
}

// Drops the whitespace-only text between elements. A blank text that is an
// element's only content is data (a name of blanks) and stays.
void DropBlankText(xmlNode* root) {
  xmlNode* n = root->children;
  while (n) {
    if (n->type == XML_TEXT_NODE && (n->prev || n->next) && IsBlank(n->content)) {
      xmlNode* next = n->next;
      xmlNode* parent = n->parent;
      xmlUnlinkNode(n);
      xmlFreeNode(n);
      if (next) {
        n = next;
        continue;
      }
      n = parent;
    } else if (n->type == XML_ELEMENT_NODE && n->children) {
      n = n->children;
      continue;
    }
    while (n != root && !n->next) n = n->parent;
    if (n == root) break;
    n = n->next;
  }
}

class ErrorCapture {
 public:
  ErrorCapture() { xmlSetStructuredErrorFunc(this, &ErrorCapture::Handle); }
  ~ErrorCapture() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
  XmlResult result;
  bool seen = false;
  // A prefix never declared, an empty binding, an attribute given twice
  // through two prefixes: the document is not namespace-well-formed. An
  // unusual URI text is not one of these.
  bool namespaceError = false;

 private:
  static void Handle(void* self, xmlErrorPtr err) {
    auto* me = static_cast<ErrorCapture*>(self);
    if (!err) return;
    if (err->domain == XML_FROM_NAMESPACE && err->code >= XML_NS_ERR_XML_NAMESPACE && err->code <= XML_NS_ERR_COLON)
      me->namespaceError = true;
    if (me->seen) return;
    if (err->level == XML_ERR_WARNING) return;
    me->seen = true;
    me->result.line = err->line;
    me->result.message = err->message ? err->message : "XML error";
    while (!me->result.message.empty() && me->result.message.back() == '\n')
      me->result.message.pop_back();
  }
};

constexpr int kParseOptions = XML_PARSE_NONET;

// Blank runs that the parser's heuristic takes for layout are held back
// instead of becoming text nodes. When more text follows in the same element
// with no node in between, they belong to that text (its heuristic is wrong
// in front of a CR, "<a>  \r\nx</a>") and go in first; otherwise they lay
// between nodes and are dropped. DropBlankText removes what is left.
struct HeldBlanks {
  xmlNode* node = nullptr;
  xmlNode* last = nullptr;
  std::string text;
};

void HoldBlanks(void* ctx, const xmlChar* ch, int len) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
  auto* held = static_cast<HeldBlanks*>(ctxt->_private);
  if (!held || !ctxt->node) return;
  if (held->text.empty() || held->node != ctxt->node || held->last != ctxt->node->last) {
    held->text.clear();
    held->node = ctxt->node;
    held->last = ctxt->node->last;
  }
  held->text.append(reinterpret_cast<const char*>(ch), static_cast<size_t>(len));
}

void TextWithHeldBlanks(void* ctx, const xmlChar* ch, int len) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
  auto* held = static_cast<HeldBlanks*>(ctxt->_private);
  if (held && !held->text.empty()) {
    if (ctxt->node && held->node == ctxt->node && held->last == ctxt->node->last)
      xmlSAX2Characters(ctx, X(held->text), static_cast<int>(held->text.size()));
    held->text.clear();
  }
  xmlSAX2Characters(ctx, ch, len);
}

void HoldBlanksIn(xmlParserCtxtPtr ctxt, HeldBlanks& held) {
  ctxt->_private = &held;
  ctxt->sax->ignorableWhitespace = &HoldBlanks;
  ctxt->sax->characters = &TextWithHeldBlanks;
}

}  // namespace

// ---- XmlNode ----

bool XmlNode::IsElement() const { return node_ && node_->type == XML_ELEMENT_NODE; }

std::string XmlNode::GetName() const {
  if (!node_) return std::string();
  switch (node_->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
      return ToSjis(X(QName(node_->ns, node_->name)));
    case XML_TEXT_NODE: return "#text";
    case XML_CDATA_SECTION_NODE: return "#cdata-section";
    case XML_COMMENT_NODE: return "#comment";
    case XML_DOCUMENT_NODE: return "#document";
    default: return ToSjis(node_->name);
  }
}

bool XmlNode::NameIs(const std::string& qname) const {
  if (!node_ || node_->type != XML_ELEMENT_NODE) return false;
  return QNameEquals(node_->ns, node_->name, NameUtf8(qname));
}

bool XmlNode::NameIs(const char* qname) const {
  if (!node_ || node_->type != XML_ELEMENT_NODE) return false;
  return QNameEquals(node_->ns, node_->name, NameUtf8(qname));
}

XmlNode XmlNode::GetFirstChild() const {
  if (!node_ || node_->type == XML_ATTRIBUTE_NODE) return XmlNode();
  return XmlNode(node_->children);
}

XmlNode XmlNode::GetNextSibling() const { return node_ ? XmlNode(node_->next) : XmlNode(); }

int XmlNode::GetChildCount() const {
  int n = 0;
  if (node_)
    for (xmlNode* c = node_->children; c; c = c->next) ++n;
  return n;
}

bool XmlNode::HasValue() const {
  if (!node_) return false;
  switch (node_->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      return true;
    default:
      return false;
  }
}

std::string XmlNode::GetValue() const { return HasValue() ? ToSjis(node_->content) : std::string(); }

std::string XmlNode::GetAttribute(const std::string& name) const { return GetAttribute(name.c_str()); }

std::string XmlNode::GetAttribute(const char* name) const {
  xmlAttr* a = FindAttr(node_, NameUtf8(name));
  if (!a) return std::string();
  if (a->children && !a->children->next && a->children->type == XML_TEXT_NODE)
    return ToSjis(a->children->content);
  xmlChar* v = xmlNodeListGetString(node_->doc, a->children, 1);
  std::string s = ToSjis(v);
  xmlFree(v);
  return s;
}

bool XmlNode::HasAttribute(const std::string& name) const {
  return FindAttr(node_, NameUtf8(name.c_str())) != nullptr;
}

void XmlNode::SetAttribute(const char* name, const std::string& value) {
  const char* p = name;
  while (*p && *p != ':' && static_cast<unsigned char>(*p) < 0x80) ++p;
  if (*p || std::strcmp(name, "xmlns") == 0 || !IsElement()) {
    SetAttribute(std::string(name), value);
    return;
  }
  // A plain ASCII name: no conversion, no namespace.
  if (qwin::HasControlChar(value)) GetOwnerDocument().MarkFailed();
  const std::string v = qwin::SjisToUtf8(value);
  if (!xmlSetProp(node_, reinterpret_cast<const xmlChar*>(name), X(v))) GetOwnerDocument().MarkFailed();
}

void XmlNode::SetAttribute(const std::string& name, const std::string& value) {
  if (!IsElement()) {
    GetOwnerDocument().MarkFailed();
    return;
  }
  if (qwin::HasControlChar(value)) GetOwnerDocument().MarkFailed();
  const std::string& n = NameUtf8(name);
  const std::string v = qwin::SjisToUtf8(value);
  bool ok;
  if (n == "xmlns" || n.compare(0, 6, "xmlns:") == 0) {
    const char* prefix = n.size() > 6 ? n.c_str() + 6 : nullptr;
    ok = xmlNewNs(node_, X(v), reinterpret_cast<const xmlChar*>(prefix)) != nullptr;
  } else {
    std::string prefix, local;
    SplitQName(n, prefix, local);
    if (prefix.empty()) {
      ok = xmlSetProp(node_, X(local), X(v)) != nullptr;
    } else {
      xmlNs* ns = xmlSearchNs(node_->doc, node_, X(prefix));
      ok = ns && xmlSetNsProp(node_, ns, X(local), X(v)) != nullptr;
    }
  }
  if (!ok) GetOwnerDocument().MarkFailed();
}

std::string XmlNode::GetNamespaceURI() const {
  if (!node_ || !node_->ns || !node_->ns->href) return std::string();
  if (node_->type != XML_ELEMENT_NODE && node_->type != XML_ATTRIBUTE_NODE) return std::string();
  return ToSjis(node_->ns->href);
}

XmlDocRef XmlNode::GetOwnerDocument() const { return XmlDocRef(node_ ? node_->doc : nullptr); }

bool XmlNode::AppendChild(XmlNode child) {
  GetOwnerDocument().DropTagIndexes();
  Unkeep(child.node_);
  if (!node_ || !child.node_ || !xmlAddChild(node_, child.node_)) {
    KeepRefused(child.node_);
    GetOwnerDocument().MarkFailed();
    return false;
  }
  return true;
}

namespace {

template <typename Fn>
void ForEachDescendantElement(xmlNode* top, Fn fn) {
  xmlNode* n = top->children;
  while (n) {
    if (n->type == XML_ELEMENT_NODE) {
      fn(n);
      if (n->children) {
        n = n->children;
        continue;
      }
    }
    while (n && n != top && !n->next) n = n->parent;
    if (!n || n == top) break;
    n = n->next;
  }
}

std::unique_ptr<TagIndex> BuildTagIndex(xmlNode* top) {
  auto index = std::make_unique<TagIndex>();
  ForEachDescendantElement(top, [&index](xmlNode* n) {
    std::vector<TagIndex::Bucket>& buckets = index->byName[n->name];
    for (TagIndex::Bucket& b : buckets)
      if (b.ns == n->ns) {
        b.nodes.push_back(n);
        return;
      }
    buckets.push_back({n->ns, {n}});
  });
  return index;
}

bool PrefixIs(const xmlNs* ns, const std::string& prefix) {
  if (!ns || !ns->prefix) return prefix.empty();
  return prefix == reinterpret_cast<const char*>(ns->prefix);
}

}  // namespace

void XmlDocRef::DropTagIndexes() {
  if (DocState* s = StateOf(doc_)) s->tagIndexes.clear();
}

XmlNodeList XmlNode::GetElementsByTagName(const std::string& qname) const {
  XmlNodeList list;
  if (!node_) return list;
  const std::string& q = NameUtf8(qname);
  DocState* state = StateOf(node_->doc);
  if (!state || !node_->doc->dict) {
    ForEachDescendantElement(node_, [&](xmlNode* n) {
      if (QNameEquals(n->ns, n->name, q)) list.items_.push_back(n);
    });
    return list;
  }
  // A document with a dictionary interns its names: look the name up once.
  const size_t colon = q.find(':');
  const std::string prefix = colon == std::string::npos ? std::string() : q.substr(0, colon);
  const std::string local = colon == std::string::npos ? q : q.substr(colon + 1);
  const xmlChar* interned = xmlDictExists(node_->doc->dict, X(local), static_cast<int>(local.size()));
  if (!interned) return list;
  std::unique_ptr<TagIndex>& index = state->tagIndexes[node_];
  if (!index) index = BuildTagIndex(node_);
  auto it = index->byName.find(interned);
  if (it == index->byName.end()) return list;
  const TagIndex::Bucket* match = nullptr;
  int matches = 0;
  for (const TagIndex::Bucket& b : it->second)
    if (PrefixIs(b.ns, prefix)) {
      match = &b;
      ++matches;
    }
  if (matches == 1) {
    list.items_ = match->nodes;
  } else if (matches > 1) {
    // One prefix bound by several declarations: keep document order.
    ForEachDescendantElement(node_, [&](xmlNode* n) {
      if (n->name == interned && PrefixIs(n->ns, prefix)) list.items_.push_back(n);
    });
  }
  return list;
}

// ---- XmlDocRef ----

namespace {

struct SplitName {
  std::string prefix, local;  // UTF-8
};

// Qualified names split once; keyed by address and confirmed by content.
const SplitName& SplitOf(const char* qname) {
  struct Slot {
    const char* key = nullptr;
    std::string sjis;
    SplitName split;
  };
  thread_local Slot slots[128];
  Slot& s = slots[(reinterpret_cast<uintptr_t>(qname) >> 3) & 127];
  if (s.key == qname && std::strcmp(s.sjis.c_str(), qname) == 0) return s.split;
  s.key = qname;
  s.sjis = qname;
  SplitQName(NameUtf8(s.sjis), s.split.prefix, s.split.local);
  return s.split;
}

// The declaration on the root for this prefix and URI, when there is one.
xmlNs* RootNs(xmlDoc* doc, const char* prefix, const char* uri) {
  xmlNode* root = xmlDocGetRootElement(doc);
  if (!root) return nullptr;
  for (xmlNs* d = root->nsDef; d; d = d->next) {
    const char* dp = reinterpret_cast<const char*>(d->prefix);
    const bool samePrefix = (!dp && !prefix) || (dp && prefix && std::strcmp(dp, prefix) == 0);
    if (samePrefix && d->href && std::strcmp(reinterpret_cast<const char*>(d->href), uri) == 0) return d;
  }
  return nullptr;
}

}  // namespace

XmlNode XmlDocRef::NewElement(const char* qname, const char* uriUtf8, bool useParentNs, XmlNode parent) {
  if (!doc_) return XmlNode();
  const SplitName& name = SplitOf(qname);
  xmlNode* el = xmlNewDocNode(doc_, nullptr, X(name.local), nullptr);
  if (!el) {
    MarkFailed();
    return XmlNode();
  }
  xmlNs* ns = nullptr;
  if (useParentNs) {
    // The parent's namespace, when its prefix is the one asked for.
    xmlNode* p = parent.Raw();
    if (p && p->ns) {
      const char* pp = reinterpret_cast<const char*>(p->ns->prefix);
      if ((!pp && name.prefix.empty()) || (pp && name.prefix == pp)) ns = p->ns;
      else uriUtf8 = reinterpret_cast<const char*>(p->ns->href);
    }
    if (!ns && !uriUtf8) return XmlNode(el);
  }
  if (!ns && uriUtf8 && *uriUtf8) {
    const char* prefix = name.prefix.empty() ? nullptr : name.prefix.c_str();
    ns = RootNs(doc_, prefix, uriUtf8);
    if (!ns) ns = xmlNewNs(el, reinterpret_cast<const xmlChar*>(uriUtf8), reinterpret_cast<const xmlChar*>(prefix));
    if (!ns) {
      MarkFailed();
      return XmlNode(el);
    }
  }
  if (ns) xmlSetNs(el, ns);
  return XmlNode(el);
}

XmlNode XmlDocRef::CreateElement(const std::string& qname, const std::string& nsUri) {
  return NewElement(qname.c_str(), nsUri.empty() ? nullptr : NameUtf8(nsUri).c_str(), false, XmlNode());
}

XmlNode XmlDocRef::CreateElement(const char* qname, const char* nsUri) {
  return NewElement(qname, nsUri && *nsUri ? NameUtf8(nsUri) : nullptr, false, XmlNode());
}

XmlNode XmlDocRef::CreateElementInNamespaceOf(const char* qname, XmlNode parent) {
  return NewElement(qname, nullptr, true, parent);
}

XmlNode XmlDocRef::CreateTextNode(const std::string& text) {
  if (!doc_) return XmlNode();
  // A text that XML cannot carry would make a file that no parser reads.
  if (qwin::HasControlChar(text)) MarkFailed();
  const std::string utf8 = qwin::SjisToUtf8(text);
  xmlNode* t = xmlNewDocTextLen(doc_, X(utf8), static_cast<int>(utf8.size()));
  if (!t) MarkFailed();
  return XmlNode(t);
}

XmlNode XmlDocRef::GetDocumentElement() const { return XmlNode(doc_ ? xmlDocGetRootElement(doc_) : nullptr); }

bool XmlDocRef::AppendChild(XmlNode node) {
  DropTagIndexes();
  Unkeep(node.Raw());
  if (!doc_ || node.IsNull() || !node.IsElement() || xmlDocGetRootElement(doc_)) {
    KeepRefused(node.Raw());
    MarkFailed();
    return false;
  }
  xmlDocSetRootElement(doc_, node.Raw());
  return true;
}

bool XmlDocRef::HasFailed() const {
  DocState* s = StateOf(doc_);
  return !s || s->failed;
}

void XmlDocRef::MarkFailed() {
  if (DocState* s = StateOf(doc_)) s->failed = true;
}

// ---- XmlDocument ----

namespace {
// A new document interns element and attribute names in a dictionary of its
// own, as a parsed one does, instead of copying them into every node.
xmlDoc* NewEmptyDoc() {
  xmlDoc* doc = xmlNewDoc(X(std::string("1.0")));
  if (!doc) return nullptr;
  doc->dict = xmlDictCreate();
  doc->_private = new DocState;
  return doc;
}
}  // namespace

XmlDocument::XmlDocument() { doc_ = NewEmptyDoc(); }

XmlDocument::~XmlDocument() { Free(); }

XmlDocument::XmlDocument(XmlDocument&& o) noexcept {
  doc_ = o.doc_;
  o.doc_ = nullptr;
}

XmlDocument& XmlDocument::operator=(XmlDocument&& o) noexcept {
  if (this != &o) {
    Free();
    doc_ = o.doc_;
    o.doc_ = nullptr;
  }
  return *this;
}

void XmlDocument::Free() {
  if (!doc_) return;
  DocState* s = StateOf(doc_);
  // Before the document: the nodes' names live in its dictionary.
  if (s)
    for (xmlNode* n : s->refused) xmlFreeNode(n);
  delete s;
  doc_->_private = nullptr;
  xmlFreeDoc(doc_);
  doc_ = nullptr;
}

XmlResult XmlDocument::Adopt(_xmlDoc* parsed, XmlResult result) {
  Free();
  if (parsed && (parsed->intSubset || parsed->extSubset)) {
    xmlFreeDoc(parsed);
    parsed = nullptr;
    result.ok = false;
    result.message = "document type declarations are not accepted";
  }
  if (!parsed) {
    if (result.message.empty()) result.message = "the file could not be parsed";
    doc_ = NewEmptyDoc();
    result.ok = false;
    return result;
  }
  doc_ = parsed;
  doc_->_private = new DocState;
  DropBlankText(reinterpret_cast<xmlNode*>(doc_));
  result.ok = true;
  return result;
}

XmlResult XmlDocument::LoadFile(const std::string& sjisPath) {
  ErrorCapture cap;
  const std::string path = qwin::FsPath(sjisPath);
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  xmlDoc* parsed = nullptr;
  HeldBlanks held;
  if (ctxt) {
    HoldBlanksIn(ctxt, held);
    // The file is opened here: libxml2 would read a path as a URI and try
    // "a%20b.xml" as "a b.xml".
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
      parsed = xmlCtxtReadFd(ctxt, fd, path.c_str(), nullptr, kParseOptions);
      ::close(fd);
    }
    if (parsed && (!ctxt->wellFormed || cap.namespaceError)) {
      xmlFreeDoc(parsed);
      parsed = nullptr;
    }
    xmlFreeParserCtxt(ctxt);
  }
  if (!parsed && cap.result.message.empty()) cap.result.message = "cannot read " + path;
  return Adopt(parsed, cap.result);
}

XmlResult XmlDocument::LoadMemory(const std::string& bytes) {
  ErrorCapture cap;
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  xmlDoc* parsed = nullptr;
  HeldBlanks held;
  if (ctxt) {
    HoldBlanksIn(ctxt, held);
    parsed = xmlCtxtReadMemory(ctxt, bytes.data(), static_cast<int>(bytes.size()), "memory.xml",
                               nullptr, kParseOptions);
    if (parsed && (!ctxt->wellFormed || cap.namespaceError)) {
      xmlFreeDoc(parsed);
      parsed = nullptr;
    }
    xmlFreeParserCtxt(ctxt);
  }
  return Adopt(parsed, cap.result);
}

bool XmlDocument::SaveFile(const std::string& sjisPath, bool indented) const {
  if (!doc_ || HasFailed()) return false;
  ErrorCapture cap;
  const std::string path = qwin::FsPath(sjisPath);
  // Opened here, not by libxml2, which would unescape "%20" in the name.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  xmlSaveCtxtPtr ctx = xmlSaveToFd(fd, "UTF-8", indented ? XML_SAVE_FORMAT : 0);
  if (!ctx) {
    ::close(fd);
    return false;
  }
  long written = xmlSaveDoc(ctx, doc_);
  int flushed = xmlSaveClose(ctx);
  const bool closed = ::close(fd) == 0;
  return written >= 0 && flushed >= 0 && closed && !cap.seen;
}

bool XmlDocument::SaveToString(std::string& out, bool indented) const {
  out.clear();
  if (!doc_ || HasFailed()) return false;
  ErrorCapture cap;
  xmlBufferPtr buf = xmlBufferCreate();
  if (!buf) return false;
  // The default scheme grows the buffer to the exact size at every flush,
  // which makes a large document cost quadratic time.
  xmlBufferSetAllocationScheme(buf, XML_BUFFER_ALLOC_DOUBLEIT);
  xmlSaveCtxtPtr ctx = xmlSaveToBuffer(buf, "UTF-8", indented ? XML_SAVE_FORMAT : 0);
  bool ok = false;
  if (ctx) {
    long written = xmlSaveDoc(ctx, doc_);
    int closed = xmlSaveClose(ctx);
    ok = written >= 0 && closed >= 0 && !cap.seen;
    if (ok) out.assign(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
  }
  xmlBufferFree(buf);
  return ok;
}

}  // namespace qxml
