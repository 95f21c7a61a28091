#include "XmlNode.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "win/SjisText.h"

namespace qxml {
namespace {

struct DocState {
  bool failed = false;
};

DocState* StateOf(xmlDoc* doc) { return doc ? static_cast<DocState*>(doc->_private) : nullptr; }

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

 private:
  static void Handle(void* self, xmlErrorPtr err) {
    auto* me = static_cast<ErrorCapture*>(self);
    if (me->seen || !err) return;
    if (err->level == XML_ERR_WARNING) return;
    me->seen = true;
    me->result.line = err->line;
    me->result.message = err->message ? err->message : "XML error";
    while (!me->result.message.empty() && me->result.message.back() == '\n')
      me->result.message.pop_back();
  }
};

constexpr int kParseOptions = XML_PARSE_NONET;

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

void XmlNode::SetAttribute(const std::string& name, const std::string& value) {
  if (!IsElement()) {
    GetOwnerDocument().MarkFailed();
    return;
  }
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
  if (!node_ || !child.node_ || !xmlAddChild(node_, child.node_)) {
    GetOwnerDocument().MarkFailed();
    return false;
  }
  return true;
}

XmlNodeList XmlNode::GetElementsByTagName(const std::string& qname) const {
  XmlNodeList list;
  if (!node_) return list;
  const std::string& q = NameUtf8(qname);
  xmlNode* n = node_->children;
  while (n) {
    if (n->type == XML_ELEMENT_NODE) {
      if (QNameEquals(n->ns, n->name, q)) list.items_.push_back(n);
      if (n->children) {
        n = n->children;
        continue;
      }
    }
    while (n && n != node_ && !n->next) n = n->parent;
    if (!n || n == node_) break;
    n = n->next;
  }
  return list;
}

// ---- XmlDocRef ----

XmlNode XmlDocRef::CreateElement(const std::string& qname, const std::string& nsUri) {
  if (!doc_) return XmlNode();
  struct Split {
    std::string prefix, local;
  };
  thread_local std::unordered_map<std::string, Split> splits;
  auto it = splits.find(qname);
  if (it == splits.end()) {
    Split s;
    SplitQName(NameUtf8(qname), s.prefix, s.local);
    it = splits.emplace(qname, std::move(s)).first;
  }
  const std::string& prefix = it->second.prefix;
  const std::string& local = it->second.local;
  xmlNode* el = xmlNewDocNode(doc_, nullptr, X(local), nullptr);
  if (!el) {
    MarkFailed();
    return XmlNode();
  }
  if (!nsUri.empty()) {
    const std::string& uri = NameUtf8(nsUri);
    const xmlChar* p = prefix.empty() ? nullptr : X(prefix);
    xmlNs* ns = nullptr;
    if (xmlNode* root = xmlDocGetRootElement(doc_)) {
      for (xmlNs* d = root->nsDef; d; d = d->next) {
        bool samePrefix = (!d->prefix && !p) || (d->prefix && p && xmlStrEqual(d->prefix, p));
        if (samePrefix && xmlStrEqual(d->href, X(uri))) {
          ns = d;
          break;
        }
      }
    }
    if (!ns) ns = xmlNewNs(el, X(uri), p);
    if (!ns) {
      MarkFailed();
      return XmlNode(el);
    }
    xmlSetNs(el, ns);
  }
  return XmlNode(el);
}

XmlNode XmlDocRef::CreateTextNode(const std::string& text) {
  if (!doc_) return XmlNode();
  const std::string utf8 = qwin::SjisToUtf8(text);
  xmlNode* t = xmlNewDocTextLen(doc_, X(utf8), static_cast<int>(utf8.size()));
  if (!t) MarkFailed();
  return XmlNode(t);
}

XmlNode XmlDocRef::GetDocumentElement() const { return XmlNode(doc_ ? xmlDocGetRootElement(doc_) : nullptr); }

bool XmlDocRef::AppendChild(XmlNode node) {
  if (!doc_ || node.IsNull() || !node.IsElement() || xmlDocGetRootElement(doc_)) {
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

XmlDocument::XmlDocument() {
  doc_ = xmlNewDoc(X(std::string("1.0")));
  if (doc_) doc_->_private = new DocState;
}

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
  delete StateOf(doc_);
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
    doc_ = xmlNewDoc(X(std::string("1.0")));
    if (doc_) doc_->_private = new DocState;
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
  if (ctxt) {
    parsed = xmlCtxtReadFile(ctxt, path.c_str(), nullptr, kParseOptions);
    if (parsed && !ctxt->wellFormed) {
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
  if (ctxt) {
    parsed = xmlCtxtReadMemory(ctxt, bytes.data(), static_cast<int>(bytes.size()), "memory.xml",
                               nullptr, kParseOptions);
    if (parsed && !ctxt->wellFormed) {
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
  xmlSaveCtxtPtr ctx = xmlSaveToFilename(path.c_str(), "UTF-8", indented ? XML_SAVE_FORMAT : 0);
  if (!ctx) return false;
  long written = xmlSaveDoc(ctx, doc_);
  int closed = xmlSaveClose(ctx);
  return written >= 0 && closed >= 0 && !cap.seen;
}

bool XmlDocument::SaveToString(std::string& out, bool indented) const {
  out.clear();
  if (!doc_ || HasFailed()) return false;
  ErrorCapture cap;
  xmlBufferPtr buf = xmlBufferCreate();
  if (!buf) return false;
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
