// XML services over libxml2. Every name, text and attribute value crossing
// this interface is Shift-JIS; the tree holds UTF-8. No libxml2 error ever
// leaves as an exception: failures are results or the document's fail flag.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct _xmlNode;
struct _xmlDoc;

namespace qxml {

class XmlDocRef;
class XmlNodeList;

// A non-owning handle to a node of a document.
class XmlNode {
 public:
  XmlNode() = default;
  explicit XmlNode(_xmlNode* node) : node_(node) {}

  bool IsNull() const { return node_ == nullptr; }
  explicit operator bool() const { return node_ != nullptr; }
  bool IsElement() const;

  // Qualified name exactly as written ("zmn:GM_Point", "地図"); for a text
  // node "#text", a comment "#comment".
  std::string GetName() const;
  // Compares the qualified name as written; faster than GetName() ==.
  bool NameIs(const std::string& qname) const;
  bool NameIs(const char* qname) const;

  XmlNode GetFirstChild() const;
  XmlNode GetNextSibling() const;
  // Number of child nodes of every kind.
  int GetChildCount() const;

  // Content of a text, CDATA, comment or processing-instruction node.
  bool HasValue() const;
  std::string GetValue() const;

  // Plain or prefixed attribute name as written; a missing one reads "".
  std::string GetAttribute(const std::string& name) const;
  std::string GetAttribute(const char* name) const;
  bool HasAttribute(const std::string& name) const;
  // "xmlns" and "xmlns:p" declare namespaces; "p:name" takes the URI bound to p.
  void SetAttribute(const std::string& name, const std::string& value);
  void SetAttribute(const char* name, const std::string& value);

  std::string GetNamespaceURI() const;
  XmlDocRef GetOwnerDocument() const;
  // Appends child as the last child; false when either node is null.
  bool AppendChild(XmlNode child);

  // Descendant elements of one qualified name, any depth, document order.
  XmlNodeList GetElementsByTagName(const std::string& qname) const;

  _xmlNode* Raw() const { return node_; }
  bool operator==(const XmlNode& o) const { return node_ == o.node_; }
  bool operator!=(const XmlNode& o) const { return node_ != o.node_; }

 private:
  _xmlNode* node_ = nullptr;
};

class XmlNodeList {
 public:
  int GetLength() const { return static_cast<int>(items_.size()); }
  XmlNode GetItem(int i) const {
    return i >= 0 && i < GetLength() ? XmlNode(items_[static_cast<size_t>(i)]) : XmlNode();
  }

 private:
  friend class XmlNode;
  std::vector<_xmlNode*> items_;
};

// A non-owning handle to a document: the node factory.
class XmlDocRef {
 public:
  XmlDocRef() = default;
  explicit XmlDocRef(_xmlDoc* doc) : doc_(doc) {}
  explicit operator bool() const { return doc_ != nullptr; }

  // Element with a qualified name in a namespace (empty URI: none). A
  // namespace the root element declares is reused, so no declaration is
  // written below the root.
  XmlNode CreateElement(const std::string& qname, const std::string& nsUri);
  XmlNode CreateElement(const char* qname, const char* nsUri);
  // In the namespace of the node it will be appended to.
  XmlNode CreateElementInNamespaceOf(const char* qname, XmlNode parent);
  XmlNode CreateTextNode(const std::string& text);
  XmlNode GetDocumentElement() const;
  // Makes node the root element; false when a root exists or node is null.
  bool AppendChild(XmlNode node);

  // TRUE once any tree operation failed, or a text or attribute value held a
  // control character that XML cannot carry; a save must then fail as a unit.
  bool HasFailed() const;
  void MarkFailed();
  // Tag lookups are indexed per container; any change to the tree drops them.
  void DropTagIndexes();

  _xmlDoc* Raw() const { return doc_; }

 protected:
  XmlNode NewElement(const char* qname, const char* uriUtf8, bool useParentNs, XmlNode parent);
  _xmlDoc* doc_ = nullptr;
};

// Drops the whitespace-only text between the elements below top, as a
// parse does for the whole document.
void DropBlankTextBelow(XmlNode top);

// Receives the elements of a streamed parse as they start and end; what it
// lets go of is freed at once, so the tree never holds the whole file.
class XmlStreamHandler {
 public:
  enum Fate { kKeep, kEmpty, kFree };
  virtual ~XmlStreamHandler() = default;
  // Qualified names as written that OnStart and OnEnd report by index.
  virtual std::vector<std::string> MarkedNames() const = 0;
  // The element has started: attributes set, no child yet. mark is the
  // index of its name in MarkedNames(), or -1. afterOther: the sibling right
  // before it is neither an element nor whitespace-only text (which is gone).
  virtual void OnStart(XmlNode element, int depth, int mark, bool afterOther) = 0;
  // The element's subtree is complete. kEmpty frees its children; kFree
  // frees the element with the nodes other than elements right before it.
  virtual Fate OnEnd(XmlNode element, int depth, int mark) = 0;
  // After each read of the file: bytes read so far and the file's size.
  virtual void OnRead(uint64_t done, uint64_t size) { (void)done, (void)size; }
};

struct XmlResult {
  bool ok = false;
  int line = 0;          // line of the first error, 0 when unknown
  std::string message;   // first error's text (UTF-8, for logs and tests)
  explicit operator bool() const { return ok; }
};

// An owning document.
class XmlDocument : public XmlDocRef {
 public:
  static constexpr int kMaxAttributes = 256;
  static constexpr int kMaxNamespaces = 64;
  static constexpr uint64_t kMaxProlog = 16 * 1024;

  XmlDocument();  // an empty document ready to be built
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;
  XmlDocument(XmlDocument&& o) noexcept;
  XmlDocument& operator=(XmlDocument&& o) noexcept;

  // Synchronous parse of a file (Shift-JIS path). Whitespace-only text
  // nodes are dropped; no network, no DTD, no external entity; a document
  // type declaration is refused. On failure the document is left empty.
  // A path that is not a regular file is refused before it is read, and so
  // is, in time linear in the file's size, a file that no map file resembles:
  // an element with more than kMaxAttributes attributes or kMaxNamespaces
  // namespace declarations, or more than kMaxProlog bytes (checked between
  // the pieces the parser reads, so give or take 4 KB) before the root
  // element's tag has been read. The parse ends at its first fatal error.
  // A file declared "Shift_JIS" or "SJIS" is read as code page 932.
  XmlResult LoadFile(const std::string& sjisPath);
  XmlResult LoadMemory(const std::string& bytes);
  // The same parse of a file, with the handler told of every element and
  // deciding what stays; the document keeps what it kept, to be read (short
  // texts are stored inside their nodes), not changed.
  XmlResult StreamFile(const std::string& sjisPath, XmlStreamHandler& handler);

  // UTF-8 serialisations with the XML declaration; indented puts each
  // element on its own line, text kept on its element's line.
  bool SaveFile(const std::string& sjisPath, bool indented) const;
  bool SaveToString(std::string& out, bool indented) const;

 private:
  XmlResult Adopt(_xmlDoc* parsed, XmlResult result);
  XmlResult ParseFile(const std::string& sjisPath, XmlStreamHandler* handler);
  void Free();
};

}  // namespace qxml
