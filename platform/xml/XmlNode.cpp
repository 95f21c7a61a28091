#include "XmlNode.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/tree.h>
#include <libxml/dict.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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
    // Compared by address, so one prefix declared in two places gives two buckets under the same
    // name.
    xmlNs* ns;
    std::vector<xmlNode*> nodes;
  };
  std::unordered_map<const xmlChar*, std::vector<Bucket>> byName;
};

// A name asked for by the readers, by the address of its text: the local
// name as interned in the document's dictionary, which element names are.
struct NameSlot {
  const char* key = nullptr;
  std::string sjis;
  const xmlChar* local = nullptr;
  std::string prefix;  // UTF-8; empty for none
};

struct DocState {
  bool failed = false;
  std::unordered_map<xmlNode*, std::unique_ptr<TagIndex>> tagIndexes;  // dropped on any change
  std::vector<xmlNode*> refused;  // nodes an append refused; freed with the document
  NameSlot names[256];  // open addressing by the text's address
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
  // Entries are never erased, and an unordered_map keeps its elements in place when it rehashes,
  // so returned references and c_str() pointers last as long as the thread. They must not be kept
  // by another thread that may outlive this one.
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
  // The low three address bits are dropped before masking: address 0x1048 gives 0x209, or 521, and
  // 521 & 63 is slot 9. Two names that share a slot simply replace each other.
  Slot& s = slots[(reinterpret_cast<uintptr_t>(sjis) >> 3) & 63];
  // An equal address is not enough, because a freed or reused buffer can hold another name at the
  // same place. The stored copy settles it.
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
  // Walks prefix and query together, without building a string. For prefix "zmn" and query
  // "zmn:GM_Point" both advance three bytes, the prefix ends at the colon, and "GM_Point" is
  // compared with the local name. Query "zm:GM_Point" stops at 'n' against ':' and fails. Without
  // a prefix the whole query must equal the local name.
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
  // Splits at the first colon. The outputs must be separate strings from q, since prefix is
  // written before local is read from q.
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
  // Attributes match by the prefix as written, not by namespace URI. libxml2 keeps namespace
  // declarations in nsDef rather than properties, so "xmlns" is not found here.
  for (xmlAttr* a = n->properties; a; a = a->next)
    if (QNameEquals(a->ns, a->name, utf8Name)) return a;
  return nullptr;
}

bool IsBlank(const xmlChar* s) {
  if (!s) return true;
  // Only the four XML whitespace bytes count. An ideographic space is E3 80 80 in UTF-8 and
  // therefore remains data.
  for (; *s; ++s)
    if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
  return true;
}

// Drops the whitespace-only text between elements. A blank text that is an
// element's only content is data (a name of blanks) and stays.
void DropBlankText(xmlNode* root) {
  if (!root) return;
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
  // The parse being watched. Its first fatal error ends it: going on only
  // gathers more errors, and some (a double hyphen in a long comment) copy
  // the text read so far each time, which takes quadratic time.
  void* parser = nullptr;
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
    if (err->level == XML_ERR_FATAL && me->parser && err->ctxt == me->parser) {
      // Without freeing the input under the parser, as xmlStopParser would.
      auto* ctxt = static_cast<xmlParserCtxtPtr>(me->parser);
      ctxt->instate = XML_PARSER_EOF;
      ctxt->disableSAX = 1;
    }
    if (me->seen) return;
    if (err->level == XML_ERR_WARNING) return;
    me->seen = true;
    me->result.line = err->line;
    me->result.message = err->message ? err->message : "XML error";
    while (!me->result.message.empty() && me->result.message.back() == '\n')
      me->result.message.pop_back();
  }
};

// Entity substitution and DTD loading are not requested either; Adopt then refuses a document that
// has a DTD subset.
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

// What the parse callbacks share; the parser context's _private.
struct ParseState {
  HeldBlanks held;
  XmlStreamHandler* handler = nullptr;
  int depth = 0;
  bool rootSeen = false;
  const char* refusal = nullptr;  // a guard stopped the parse
  // Interned local name and prefix of each of the handler's marked names.
  std::vector<std::pair<const xmlChar*, const xmlChar*>> marks;
  bool marksReady = false;
  uint64_t markFilter = 0;  // one bit per marked local name's address
  DocState* docState = nullptr;  // the parsed document's, until it is adopted
};

ParseState* ParseStateOf(void* ctx) { return static_cast<ParseState*>(static_cast<xmlParserCtxtPtr>(ctx)->_private); }

void HoldBlanks(void* ctx, const xmlChar* ch, int len) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
  ParseState* st = ParseStateOf(ctx);
  if (!st || !ctxt->node) return;
  HeldBlanks* held = &st->held;
  if (held->text.empty() || held->node != ctxt->node || held->last != ctxt->node->last) {
    held->text.clear();
    held->node = ctxt->node;
    held->last = ctxt->node->last;
  }
  held->text.append(reinterpret_cast<const char*>(ch), static_cast<size_t>(len));
}

void TextWithHeldBlanks(void* ctx, const xmlChar* ch, int len) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
  ParseState* st = ParseStateOf(ctx);
  HeldBlanks* held = st ? &st->held : nullptr;
  if (held && !held->text.empty()) {
    if (ctxt->node && held->node == ctxt->node && held->last == ctxt->node->last)
      xmlSAX2Characters(ctx, X(held->text), static_cast<int>(held->text.size()));
    held->text.clear();
  }
  xmlSAX2Characters(ctx, ch, len);
}

void Refuse(xmlParserCtxtPtr ctxt, ParseState* st, const char* why) {
  if (!st->refusal) st->refusal = why;
  xmlStopParser(ctxt);
}

void InternMarks(xmlParserCtxtPtr ctxt, ParseState* st) {
  st->marksReady = true;
  for (const std::string& q : st->handler->MarkedNames()) {
    std::string prefix, local;
    SplitQName(NameUtf8(q), prefix, local);
    st->marks.emplace_back(xmlDictLookup(ctxt->dict, X(local), -1),
                           prefix.empty() ? nullptr : xmlDictLookup(ctxt->dict, X(prefix), -1));
    st->markFilter |= 1ull << ((reinterpret_cast<uintptr_t>(st->marks.back().first) >> 3) & 63);
  }
}

int MarkOf(const ParseState* st, const xmlChar* local, const xmlChar* prefix) {
  // Most elements carry none of the few marked local names.
  if (!(st->markFilter & (1ull << ((reinterpret_cast<uintptr_t>(local) >> 3) & 63)))) return -1;
  for (size_t i = 0; i < st->marks.size(); ++i)
    if (st->marks[i].first == local && st->marks[i].second == prefix) return static_cast<int>(i);
  return -1;
}

// Frees the nodes before n among its siblings back to the previous element,
// or only the whitespace-only texts among them.
bool FreeBefore(xmlNode* n, bool blanksOnly) {
  bool other = false;
  for (xmlNode* p = n->prev; p && p->type != XML_ELEMENT_NODE;) {
    xmlNode* prev = p->prev;
    if (blanksOnly && !(p->type == XML_TEXT_NODE && IsBlank(p->content))) {
      other = true;
    } else {
      xmlUnlinkNode(p);
      xmlFreeNode(p);
    }
    p = prev;
  }
  return other;
}

void StartElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri,
                  int nbNamespaces, const xmlChar** namespaces, int nbAttributes, int nbDefaulted,
                  const xmlChar** attributes) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
  ParseState* st = ParseStateOf(ctx);
  if (!st)
    return xmlSAX2StartElementNs(ctx, localname, prefix, uri, nbNamespaces, namespaces, nbAttributes, nbDefaulted,
                                 attributes);
  st->rootSeen = true;
  if (nbAttributes > XmlDocument::kMaxAttributes) return Refuse(ctxt, st, "an element with too many attributes");
  if (nbNamespaces > XmlDocument::kMaxNamespaces)
    return Refuse(ctxt, st, "an element with too many namespace declarations");
  xmlNode* parent = ctxt->node;
  xmlSAX2StartElementNs(ctx, localname, prefix, uri, nbNamespaces, namespaces, nbAttributes, nbDefaulted,
                        attributes);
  xmlNode* el = ctxt->node;
  const int depth = st->depth++;
  if (!st->handler || !el || el == parent) return;
  try {
    if (!st->marksReady) InternMarks(ctxt, st);
  } catch (...) {
    return Refuse(ctxt, st, "out of memory");
  }
  // Blank text before an element always has a sibling after it: the parse
  // would drop it, so it goes now, and no node is held that may be freed.
  const bool other = FreeBefore(el, true);
  st->held.text.clear();
  try {
    st->handler->OnStart(XmlNode(el), depth, MarkOf(st, localname, prefix), other);
  } catch (...) {
    Refuse(ctxt, st, "out of memory");
  }
}

void EndElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
  ParseState* st = ParseStateOf(ctx);
  xmlNode* el = ctxt->node;
  xmlSAX2EndElementNs(ctx, localname, prefix, uri);
  if (!st) return;
  const int depth = --st->depth;
  if (!st->handler || !el || el->type != XML_ELEMENT_NODE) return;
  XmlStreamHandler::Fate fate = XmlStreamHandler::kKeep;
  try {
    fate = st->handler->OnEnd(XmlNode(el), depth, MarkOf(st, localname, prefix));
  } catch (...) {
    return Refuse(ctxt, st, "out of memory");
  }
  if (fate == XmlStreamHandler::kKeep) return;
  // Nothing held may point at a freed node; a text node never becomes the
  // last child again, since the parser would append to it in place.
  st->held = HeldBlanks();
  if (fate == XmlStreamHandler::kEmpty) {
    xmlFreeNodeList(el->children);
    el->children = el->last = nullptr;
  } else {
    FreeBefore(el, false);
    xmlUnlinkNode(el);
    xmlFreeNode(el);
  }
}

// The document gets its state as it is made, so that the readers' name
// lookups work on the parts of it that a streamed parse hands out.
void StartDocument(void* ctx) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
  xmlSAX2StartDocument(ctx);
  ParseState* st = ParseStateOf(ctx);
  if (st && ctxt->myDoc && !ctxt->myDoc->_private) {
    st->docState = new (std::nothrow) DocState;
    ctxt->myDoc->_private = st->docState;
  }
}

// Frees a parsed document that is not taken, with its state.
void Discard(xmlDoc*& parsed, ParseState& st) {
  if (parsed) {
    delete StateOf(parsed);
    parsed->_private = nullptr;
    xmlFreeDoc(parsed);
  } else {
    delete st.docState;
  }
  st.docState = nullptr;
  parsed = nullptr;
}

void SetUpCallbacks(xmlParserCtxtPtr ctxt, ParseState& st) {
  ctxt->_private = &st;
  ctxt->sax->startDocument = &StartDocument;
  ctxt->sax->ignorableWhitespace = &HoldBlanks;
  ctxt->sax->characters = &TextWithHeldBlanks;
  ctxt->sax->startElementNs = &StartElement;
  ctxt->sax->endElementNs = &EndElement;
}

// The file, read in large blocks and handed to the parser in the pieces it
// asks for. Between pieces the guards look at what the parser has gathered:
// the arrays of attributes and namespaces of the tag being read grow with
// it, before the parser's own checks, which take quadratic time, finish.
class FileInput {
 public:
  FileInput(int fd, uint64_t size, xmlParserCtxtPtr ctxt, ParseState& st)
      : fd_(fd), size_(size), ctxt_(ctxt), st_(st), block_(new char[kBlock]) {}

  // The first bytes, for a look at the declaration; nothing is consumed.
  std::string Peek(size_t n) {
    Fill();
    return std::string(block_.get() + pos_, std::min(n, end_ - pos_));
  }

  static int Read(void* self, char* buf, int len) { return static_cast<FileInput*>(self)->Read(buf, len); }
  bool failed() const { return failed_; }

 private:
  static constexpr size_t kBlock = 1 << 20;

  bool Fill() {
    if (pos_ < end_) return true;
    pos_ = end_ = 0;
    ssize_t n;
    do n = ::read(fd_, block_.get(), kBlock);
    while (n < 0 && errno == EINTR);
    if (n < 0) failed_ = true;
    if (n <= 0) return false;
    end_ = static_cast<size_t>(n);
    return true;
  }

  int Read(char* buf, int len) {
    if (st_.refusal || failed_ || len <= 0 || ctxt_->instate == XML_PARSER_EOF) return 0;
    if (ctxt_->maxatts > 2 * 5 * XmlDocument::kMaxAttributes) {
      st_.refusal = "an element with too many attributes";
      return 0;
    }
    if (ctxt_->nsMax > 2 * 2 * XmlDocument::kMaxNamespaces) {
      st_.refusal = "too many namespace declarations";
      return 0;
    }
    if (!st_.rootSeen && done_ > XmlDocument::kMaxProlog) {
      st_.refusal = "too much before the root element";
      return 0;
    }
    if (!Fill()) return failed_ ? -1 : 0;
    const size_t n = std::min(static_cast<size_t>(len), end_ - pos_);
    std::memcpy(buf, block_.get() + pos_, n);
    pos_ += n;
    done_ += n;
    if (st_.handler) st_.handler->OnRead(done_, size_);
    return static_cast<int>(n);
  }

  int fd_;
  uint64_t size_;
  uint64_t done_ = 0;
  xmlParserCtxtPtr ctxt_;
  ParseState& st_;
  std::unique_ptr<char[]> block_;
  size_t pos_ = 0, end_ = 0;
  bool failed_ = false;
};

// Windows tools declare Shift_JIS and write code page 932, whose characters
// (circled digits, NEC and IBM extensions) strict Shift_JIS lacks.
bool DeclaresShiftJis(const std::string& head) {
  if (head.compare(0, 5, "<?xml") != 0) return false;
  const size_t close = head.find("?>");
  const size_t at = head.find("encoding", 5);
  if (at == std::string::npos || (close != std::string::npos && at > close)) return false;
  size_t i = at + 8;
  while (i < head.size() && (head[i] == ' ' || head[i] == '\t' || head[i] == '\r' || head[i] == '\n')) ++i;
  if (i >= head.size() || head[i] != '=') return false;
  ++i;
  while (i < head.size() && (head[i] == ' ' || head[i] == '\t' || head[i] == '\r' || head[i] == '\n')) ++i;
  if (i >= head.size() || (head[i] != '"' && head[i] != '\'')) return false;
  const size_t end = head.find(head[i], i + 1);
  if (end == std::string::npos) return false;
  const std::string name = head.substr(i + 1, end - i - 1);
  return xmlStrcasecmp(X(name), X(std::string("Shift_JIS"))) == 0 ||
         xmlStrcasecmp(X(name), X(std::string("SJIS"))) == 0;
}

}  // namespace

// ---- XmlNode ----

bool XmlNode::IsElement() const { return node_ && node_->type == XML_ELEMENT_NODE; }

std::string XmlNode::GetName() const {
  if (!node_) return std::string();
  switch (node_->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
      // The temporary from QName lives until the end of this full expression, long enough for
      // ToSjis to read it.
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
  DocState* state = StateOf(node_->doc);
  if (!state || !node_->doc->dict) return QNameEquals(node_->ns, node_->name, NameUtf8(qname));
  size_t at = (reinterpret_cast<uintptr_t>(qname) * 0x9E3779B97F4A7C15ull) >> 56;
  NameSlot* slot = nullptr;
  for (int probe = 0; probe < 16 && !slot; ++probe, at = (at + 1) & 255) {
    NameSlot& c = state->names[at];
    if (c.key == qname && std::strcmp(c.sjis.c_str(), qname) == 0) {
      slot = &c;
    } else if (!c.key) {
      std::string local;
      SplitQName(NameUtf8(std::string(qname)), c.prefix, local);
      c.local = xmlDictLookup(node_->doc->dict, X(local), static_cast<int>(local.size()));
      c.key = qname;
      c.sjis = qname;
      slot = &c;
    }
  }
  if (!slot) return QNameEquals(node_->ns, node_->name, NameUtf8(qname));
  const NameSlot& s = *slot;
  if (node_->name != s.local) return false;
  const xmlNs* ns = node_->ns;
  if (ns && ns->prefix) return std::strcmp(reinterpret_cast<const char*>(ns->prefix), s.prefix.c_str()) == 0;
  return s.prefix.empty();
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
  // The common case, one text node, is read directly. Several nodes or an entity reference take
  // the path below, where libxml2 joins the pieces and expands the references.
  if (a->children && !a->children->next && a->children->type == XML_TEXT_NODE)
    return ToSjis(a->children->content);
  xmlChar* v = xmlNodeListGetString(node_->doc, a->children, 1);
  std::string s = ToSjis(v);
  // The joined string is a fresh allocation that belongs to this function; ToSjis has already
  // copied it.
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
  // Visits parents before their children, which is document order, and leaves out top itself. The
  // callback must not unlink or free the node it gets, because the walk continues from it.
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
    // The map compares name pointers, not text. This works because the document's dictionary
    // stores equal names at one address; a caller without a dictionary has to compare strings
    // instead.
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
  // A default namespace has no prefix, so an unprefixed query matches its elements whatever their
  // URI is.
  if (!ns || !ns->prefix) return prefix.empty();
  return prefix == reinterpret_cast<const char*>(ns->prefix);
}

}  // namespace

void DropBlankTextBelow(XmlNode top) {
  if (top.Raw()) DropBlankText(top.Raw());
}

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
  // "zmn:GM_Point" has its colon at 3, giving prefix "zmn" and local name "GM_Point". Only the
  // local part is interned, since nodes store their prefix with the namespace.
  const std::string prefix = colon == std::string::npos ? std::string() : q.substr(0, colon);
  const std::string local = colon == std::string::npos ? q : q.substr(colon + 1);
  const xmlChar* interned = xmlDictExists(node_->doc->dict, X(local), static_cast<int>(local.size()));
  // A name absent from the dictionary belongs to no element, so the empty answer comes without
  // building an index.
  if (!interned) return list;
  // This const method writes to state shared by the whole document, so lookups in one document
  // from several threads need a lock around them.
  std::unique_ptr<TagIndex>& index = state->tagIndexes[node_];
  if (!index) index = BuildTagIndex(node_);
  auto it = index->byName.find(interned);
  if (it == index->byName.end()) return list;
  // A single matching bucket is already in document order. With several, joining buckets would
  // group nodes by declaration: elements a1, b, a2, where b uses a second declaration, would come
  // out as a1, a2, b. The tree is walked again instead.
  const TagIndex::Bucket* match = nullptr;
  int matches = 0;
  for (const TagIndex::Bucket& b : it->second)
    if (PrefixIs(b.ns, prefix)) {
      match = &b;
      ++matches;
    }
  if (matches == 1) {
    // The list gets its own copy of the pointers, so it survives the dropping of the index, though
    // not the freeing of the nodes.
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
  // The returned reference stays valid only until another name lands in this slot on the same
  // thread, so a caller must finish with one split before asking for the next.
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
    // A null prefix stands for the default namespace and matches only a declaration that also has
    // none.
    const bool samePrefix = (!dp && !prefix) || (dp && prefix && std::strcmp(dp, prefix) == 0);
    if (samePrefix && d->href && std::strcmp(reinterpret_cast<const char*>(d->href), uri) == 0) return d;
  }
  return nullptr;
}

}  // namespace

XmlNode XmlDocRef::NewElement(const char* qname, const char* uriUtf8, bool useParentNs, XmlNode parent) {
  if (!doc_) return XmlNode();
  const SplitName& name = SplitOf(qname);
  // The new node is not linked anywhere yet. It becomes part of the tree, and is freed with it,
  // once it is appended.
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
      // With equal prefixes the parent's declaration is shared by pointer. With a different one,
      // only the parent's URI is taken over and paired below with the prefix asked for.
      if ((!pp && name.prefix.empty()) || (pp && name.prefix == pp)) ns = p->ns;
      else uriUtf8 = reinterpret_cast<const char*>(p->ns->href);
    }
    if (!ns && !uriUtf8) return XmlNode(el);
  }
  if (!ns && uriUtf8 && *uriUtf8) {
    const char* prefix = name.prefix.empty() ? nullptr : name.prefix.c_str();
    // Reuse works once the root is attached. The root itself finds no root here and declares the
    // namespace on its own element; later elements with the same prefix and URI then share that
    // declaration.
    ns = RootNs(doc_, prefix, uriUtf8);
    if (!ns) ns = xmlNewNs(el, reinterpret_cast<const xmlChar*>(uriUtf8), reinterpret_cast<const xmlChar*>(prefix));
    if (!ns) {
      MarkFailed();
      // The element is still returned, so a caller can go on building; the failure shows up when
      // the document is saved.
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
  // A handle with no document or no state counts as failed, so an allocation failure in the
  // constructor is reported like any other.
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
  // If this returns null the document still works: tag lookups then fall back to comparing
  // strings.
  doc->dict = xmlDictCreate();
  doc->_private = new DocState;
  return doc;
}
}  // namespace

XmlDocument::XmlDocument() { doc_ = NewEmptyDoc(); }

XmlDocument::~XmlDocument() { Free(); }

XmlDocument::XmlDocument(XmlDocument&& o) noexcept {
  // Only the pointer changes hands, so node handles into the document remain valid. The source is
  // left without a document and reports failure.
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
    delete StateOf(parsed);
    parsed->_private = nullptr;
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
  if (!doc_->_private) doc_->_private = new DocState;
  DropBlankText(reinterpret_cast<xmlNode*>(doc_));
  result.ok = true;
  return result;
}

XmlResult XmlDocument::LoadFile(const std::string& sjisPath) { return ParseFile(sjisPath, nullptr); }

XmlResult XmlDocument::StreamFile(const std::string& sjisPath, XmlStreamHandler& handler) {
  return ParseFile(sjisPath, &handler);
}

XmlResult XmlDocument::ParseFile(const std::string& sjisPath, XmlStreamHandler* handler) {
  ErrorCapture cap;
  const std::string path = qwin::FsPath(sjisPath);
  // Opened here: libxml2 would read a path as a URI and try "a%20b.xml" as
  // "a b.xml". Without blocking, so that a FIFO is refused, not waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    cap.result.message = "cannot read " + path;
    return Adopt(nullptr, cap.result);
  }
  struct stat sb;
  if (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
    ::close(fd);
    cap.result.message = "not a regular file: " + path;
    return Adopt(nullptr, cap.result);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  ParseState st;
  st.handler = handler;
  xmlDoc* parsed = nullptr;
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (ctxt) {
    FileInput input(fd, static_cast<uint64_t>(sb.st_size), ctxt, st);
    int options = kParseOptions;
    // What a streamed parse hands out is read and freed, never changed, so
    // short texts may live inside their nodes.
    if (handler) options |= XML_PARSE_COMPACT;
    const bool cp932 = DeclaresShiftJis(input.Peek(512));
    if (cp932) options |= XML_PARSE_IGNORE_ENC;
    SetUpCallbacks(ctxt, st);
    cap.parser = ctxt;
    parsed = xmlCtxtReadIO(ctxt, &FileInput::Read, nullptr, &input, path.c_str(), cp932 ? "CP932" : nullptr,
                           options);
    if (!parsed || !ctxt->wellFormed || cap.namespaceError || st.refusal || input.failed()) Discard(parsed, st);
    if (st.refusal) cap.result.message = st.refusal;
    xmlFreeParserCtxt(ctxt);
  }
  ::close(fd);
  if (!parsed && cap.result.message.empty()) cap.result.message = "cannot read " + path;
  return Adopt(parsed, cap.result);
}

XmlResult XmlDocument::LoadMemory(const std::string& bytes) {
  ErrorCapture cap;
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  xmlDoc* parsed = nullptr;
  ParseState st;
  if (ctxt) {
    SetUpCallbacks(ctxt, st);
    cap.parser = ctxt;
    parsed = xmlCtxtReadMemory(ctxt, bytes.data(), static_cast<int>(bytes.size()), "memory.xml",
                               nullptr, kParseOptions);
    if (!parsed || !ctxt->wellFormed || cap.namespaceError || st.refusal) Discard(parsed, st);
    xmlFreeParserCtxt(ctxt);
  }
  return Adopt(parsed, cap.result);
}

bool XmlDocument::SaveFile(const std::string& sjisPath, bool indented) const {
  // Checked before the file is opened, because opening truncates it: a failed document leaves an
  // existing file untouched.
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
  // Closing the save context flushes its pending output, so it must come before the descriptor is
  // closed. xmlSaveToFd leaves the descriptor to its caller.
  int flushed = xmlSaveClose(ctx);
  // close can be the first call to report a failed write, so its result counts as well.
  const bool closed = ::close(fd) == 0;
  return written >= 0 && flushed >= 0 && closed && !cap.seen;
}

bool XmlDocument::SaveToString(std::string& out, bool indented) const {
  // Cleared first, so that a false return leaves no older content behind.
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
    // The buffer is complete only after xmlSaveClose has flushed it, and its contents must be
    // copied before it is freed.
    if (ok) out.assign(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
  }
  xmlBufferFree(buf);
  return ok;
}

}  // namespace qxml
