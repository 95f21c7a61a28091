// Identity of elements inside libValdrin.so: which attributes the schemas
// type xs:ID, xs:IDREF or xs:IDREFS, and the ids and references of a
// document as its start tags stream past. libxml2 checks neither id
// uniqueness nor references when it validates a stream.
#pragma once
#include <libxml/xmlstring.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace valdrin {

enum class IdKind { Id, IdRef, IdRefs };

struct IdAttribute {
  std::string ns;  // namespace URI, empty for an unqualified attribute
  std::string name;
  IdKind kind;
};

// The attributes that the schema files, and the schema documents they
// include or import, declare with an identity type (directly or through a
// simple type of theirs). A name declared with an identity type in one
// place and another type elsewhere is left out. The files are read
// through libxml2's entity loader.
std::vector<IdAttribute> IdAttributes(const std::vector<std::string>& schemaPaths);

// A repeated id or a reference to none: the element (start tags counted
// from 1), the attribute (index into the table) and the value.
struct IdFault {
  size_t element = 0;  // 0: none
  size_t attribute = 0;
  std::string value;
};

// A set of texts in one buffer, with open addressing: a map file holds
// hundreds of thousands of ids, looked up once per reference.
class TextSet {
 public:
  // false when the text was in the set already.
  bool Insert(const char* text, size_t length);
  bool Contains(const char* text, size_t length) const;

 private:
  // A slot holds the text's offset in texts_ plus 1 (0: free) in its low
  // half and 32 bits of its hash in the high half, so that a probe reads
  // the texts only where the hashes agree.
  size_t Find(uint64_t hash, const char* text, size_t length) const;
  void Grow();

  std::string texts_;  // each text after its length (4 bytes)
  std::vector<uint64_t> slots_;
  size_t count_ = 0;
};

class IdCollector {
 public:
  explicit IdCollector(std::vector<IdAttribute> attributes) : attributes_(std::move(attributes)) {}
  const IdAttribute& Attribute(size_t i) const { return attributes_[i]; }

  // One start tag, with libxml2's SAX2 attribute array (five pointers per
  // attribute: name, prefix, URI, value, end of value).
  void StartElement(int count, const xmlChar** attributes);
  const IdFault& FirstDuplicate() const { return duplicate_; }
  // The first reference, in document order, that names no id.
  IdFault FirstUnresolved() const;

 private:
  struct Ref {
    size_t element;
    size_t attribute;
    std::string value;
  };
  std::vector<IdAttribute> attributes_;
  TextSet ids_;
  std::vector<Ref> refs_;  // references to ids not met before them
  size_t elements_ = 0;
  IdFault duplicate_;
};

}  // namespace valdrin
