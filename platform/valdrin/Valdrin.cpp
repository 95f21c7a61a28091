// libValdrin.so: XML Schema validation over libxml2.
#include "Valdrin.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/uri.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlmemory.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlversion.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "detail/SchemaIds.h"
#include "detail/ValdrinText.h"

namespace {

// The first error of a run, held until the GetError functions read it. Whether there is an error
// is told by set and not by code: several failures, such as an empty schema list, are recorded
// with code 0.
struct ErrorInfo {
  int32_t code = 0;
  std::string file;  // file-system path (UTF-8) of the file the error is in
  int32_t line = 0;
  int32_t column = 0;
  int32_t filePos = 0;
  // CheckIds fills this for id faults. While it is -1, ReadSourceLine finds the position from the
  // column instead.
  long long offset = -1;  // byte offset of the error in the file, where known exactly
  std::string reason;  // Shift-JIS, lines separated by CR LF
  std::string sourceText;
  std::string url;  // the validated file as the caller named it
  bool set = false;
};

struct Instance {
  std::vector<std::pair<std::string, std::string>> schemas;  // UTF-8 namespace, file-system path
  ErrorInfo error;
  // While Valdrin runs.
  std::set<std::string> allowedFolders;
  std::string documentPath;
  // True while the wrapper schema is compiled. KeepError then puts a fixed line before the reason,
  // and does not fall back to the document's path when libxml2 names no file.
  bool inSchema = false;
  bool quiet = false;  // errors of the schema scan and of the second parse are not the document's
  std::unique_ptr<valdrin::IdCollector> ids;  // ids and references of the document
};

std::set<Instance*>& Instances() {
  static std::set<Instance*> instances;
  return instances;
}

// Looks the handle up as a plain address before it is used as a pointer, so a zero or unregistered
// handle gives null without being dereferenced.
Instance* Find(VALDRIN_HANDLE handle) {
  Instance* inst = reinterpret_cast<Instance*>(handle);
  return inst && Instances().count(inst) ? inst : nullptr;
}

// The entity loader gets no user pointer of ours, and the one OnStartElement gets is the
// validation context, so both find their instance here. CallGuard sets and restores it.
Instance* g_current = nullptr;  // the instance whose Valdrin call is running

// Drops line ends at the end of the text and turns the others into CR LF: "a\nb\n" becomes
// "a\r\nb". An existing CR LF is not doubled, because its CR is skipped and its LF writes both.
// Working on Shift-JIS bytes is possible since a trail byte is never CR or LF.
std::string CrLfLines(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

void SetError(Instance* inst, int32_t code, const std::string& file, int32_t line, int32_t column,
              const std::string& reasonSjis) {
  // The first error wins. Callers rely on this and pass a general message after a step that may
  // already have recorded a precise one.
  if (inst->error.set) return;
  inst->error.set = true;
  inst->error.code = code;
  inst->error.file = file;
  inst->error.line = line < 0 ? 0 : line;
  inst->error.column = column < 0 ? 0 : column;
  inst->error.reason = reasonSjis;
}

// Keeps the first error; warnings are not errors.
void KeepError(void* ctx, xmlErrorPtr err) {
  Instance* inst = static_cast<Instance*>(ctx);
  if (!inst || !err || err->level < XML_ERR_ERROR || inst->quiet) return;
  // A repeated id is reported by CheckIds only after the whole document was read. Until then later
  // errors are dropped here, or they would take the place of the earlier fault.
  if (inst->ids && inst->ids->FirstDuplicate().element != 0) return;  // a repeated id came first
  std::string file;
  if (err->file) {
    file = err->file;
    if (file.compare(0, 7, "file://") == 0) file.erase(0, 7);
    // libxml2 may name the file in escaped form. The unescaped name is taken only if the literal
    // one does not exist and the unescaped one does, so a file really called "a%20b.xml" keeps its
    // name.
    char* plain = xmlURIUnescapeString(file.c_str(), 0, nullptr);
    if (plain) {
      struct stat st;
      if (stat(file.c_str(), &st) != 0 && stat(plain, &st) == 0) file = plain;
      xmlFree(plain);
    }
  } else if (!inst->inSchema) {
    file = inst->documentPath;
  }
  std::string reason = valdrin::Utf8ToSjis(err->message ? err->message : "");
  if (inst->inSchema) reason = "スキーマファイルを読み込めませんでした。\r\n" + reason;
  // For errors with a position, libxml2 passes the column in int2.
  SetError(inst, err->code, file, err->line, err->int2, CrLfLines(reason));
}

// The folder of a path, taken from its text (no link is followed).
std::string Folder(const std::string& path) {
  // Relative paths start at the current folder, as in FileUri, so that the allowed folders match
  // the locations written into the wrapper schema. "/s/x/../a.xsd" gives "/s".
  std::filesystem::path p(path);
  std::error_code ec;
  if (p.is_relative()) p = std::filesystem::current_path(ec) / p;
  return p.lexically_normal().parent_path().string();
}

void OnError(void* ctx, xmlErrorPtr err) {
  // An exception must not pass through the C code of libxml2 that called this handler.
  try {
    KeepError(ctx, err);
  } catch (...) {
  }
}

// Entities and schema documents are read only from the folders of the
// appended schema files; nothing else (no network, no other file).
xmlParserInputPtr LoadAllowed(const char* url, xmlParserCtxtPtr ctxt) {
  if (!url || !g_current) return nullptr;
  std::string s = url;
  if (s.compare(0, 16, "file://localhost") == 0) s.erase(0, 16);
  else if (s.compare(0, 7, "file://") == 0) s.erase(0, 7);
  std::vector<std::string> candidates{s};
  if (char* plain = xmlURIUnescapeString(s.c_str(), 0, nullptr)) {
    candidates.emplace_back(plain);
    xmlFree(plain);
  }
  for (const std::string& c : candidates) {
    if (c.empty() || c[0] != '/') continue;
    // Normalised before the folder is compared, so that "/s/../t/x.xsd" counts as a file of "/t"
    // and not of "/s".
    const std::string path = std::filesystem::path(c).lexically_normal().string();
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // The folder must match exactly: with "/s" allowed, "/s/sub/x.xsd" is refused. A refused
    // candidate does not end the search, as the other form of the name may still fit.
    if (g_current->allowedFolders.count(Folder(path))) return xmlNewInputFromFile(ctxt, path.c_str());
  }
  return nullptr;
}

xmlParserInputPtr RestrictedLoader(const char* url, const char* /*id*/, xmlParserCtxtPtr ctxt) {
  try {
    return LoadAllowed(url, ctxt);
  } catch (...) {
    return nullptr;
  }
}

// Installs the error handler and the entity loader for one call and
// restores the previous ones.
class CallGuard {
 public:
  // The handlers of libxml2 are global settings that the rest of the program uses too, so the old
  // ones are saved here before they are replaced.
  explicit CallGuard(Instance* inst)
      : oldLoader_(xmlGetExternalEntityLoader()),
        oldError_(xmlStructuredError),
        oldErrorCtx_(xmlStructuredErrorContext),
        oldGeneric_(xmlGenericError),
        oldGenericCtx_(xmlGenericErrorContext),
        oldCurrent_(g_current) {
    g_current = inst;
    xmlSetExternalEntityLoader(RestrictedLoader);
    xmlSetStructuredErrorFunc(inst, OnError);
    xmlSetGenericErrorFunc(nullptr, Silent);
  }
  ~CallGuard() {
    xmlSetGenericErrorFunc(oldGenericCtx_, oldGeneric_);
    xmlSetStructuredErrorFunc(oldErrorCtx_, oldError_);
    xmlSetExternalEntityLoader(oldLoader_);
    g_current = oldCurrent_;
  }
  CallGuard(const CallGuard&) = delete;
  CallGuard& operator=(const CallGuard&) = delete;

 private:
  xmlExternalEntityLoader oldLoader_;
  // Swallows messages sent to the generic channel, which would otherwise go to stderr by default.
  static void Silent(void*, const char*, ...) {}

  xmlStructuredErrorFunc oldError_;
  void* oldErrorCtx_;
  xmlGenericErrorFunc oldGeneric_;
  void* oldGenericCtx_;
  Instance* oldCurrent_;
};

std::string FileUri(const std::string& path) {
  std::filesystem::path p(path);
  std::error_code ec;
  if (p.is_relative()) p = std::filesystem::current_path(ec) / p;
  const std::string abs = p.lexically_normal().string();
  xmlChar* escaped = xmlURIEscapeStr(reinterpret_cast<const xmlChar*>(abs.c_str()),
                                     reinterpret_cast<const xmlChar*>("/"));
  std::string uri = "file://" + std::string(escaped ? reinterpret_cast<const char*>(escaped) : abs.c_str());
  // xmlFree accepts null, which is what a failed escape leaves.
  xmlFree(escaped);
  return uri;
}

// Escapes what could end or break an attribute value in double quotes; "a&b" becomes "a&amp;b".
// Single quotes may stay as they are.
std::string XmlAttr(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A schema that imports every appended namespace from its file.
std::string WrapperSchema(const Instance& inst) {
  std::string xsd = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n";
  for (const auto& s : inst.schemas) {
    xsd += "<xs:import namespace=\"" + XmlAttr(s.first) + "\" schemaLocation=\"" + XmlAttr(FileUri(s.second)) +
           "\"/>\n";
  }
  xsd += "</xs:schema>\n";
  return xsd;
}

// The open file behind a libxml2 input. It is allocated with new because it must live as long as
// the input; CloseFd closes the descriptor and deletes it.
struct FdReader {
  int fd;
};

int ReadFd(void* ctx, char* buffer, int len) {
  FdReader* r = static_cast<FdReader*>(ctx);
  // A read broken off by a signal is repeated, so that it does not look like a damaged file. 0
  // means the end of the file, -1 an error.
  for (;;) {
    const ssize_t n = read(r->fd, buffer, static_cast<size_t>(len));
    if (n >= 0) return static_cast<int>(n);
    if (errno != EINTR) return -1;
  }
}

int CloseFd(void* ctx) {
  FdReader* r = static_cast<FdReader*>(ctx);
  close(r->fd);
  delete r;
  return 0;
}

// The text of line `line` (from 1) of a file, without its line end, and
// the byte offset of the error's column in the file. Of a very long line
// (a file written without line breaks) only the part around the column is
// kept, marked with "..." where it was cut.
void ReadSourceLine(ErrorInfo& e) {
  // Without a line or a file there is nothing to show, and filePos stays 0.
  if (e.line <= 0 || e.file.empty()) return;
  FILE* f = std::fopen(e.file.c_str(), "rb");
  if (!f) return;
  constexpr size_t kAround = 200;
  std::vector<char> buf(1 << 16);
  int32_t current = 1;
  long long lineStart = 0;  // offset of the line in the file
  bool found = e.line == 1, done = false;
  std::string before, after;  // the line's text before and from the column
  // With column 0 or 1 and no exact offset, the text belongs wholly to the part from the column
  // on.
  bool cutFront = false, cutBack = false, atColumn = e.offset < 0 && e.column <= 1;
  long long columnByte = 0;
  int32_t chars = 0;
  size_t n;
  while (!done && (n = std::fread(buf.data(), 1, buf.size(), f)) > 0) {
    size_t i = 0;
    while (i < n && !found) {
      const void* nl = std::memchr(buf.data() + i, '\n', n - i);
      if (!nl) {
        // The rest of this block belongs to an earlier line. Its length is still counted, since a
        // line can reach over several blocks.
        lineStart += static_cast<long long>(n - i);
        i = n;
        break;
      }
      const size_t k = static_cast<size_t>(static_cast<const char*>(nl) - buf.data());
      lineStart += static_cast<long long>(k - i + 1);
      i = k + 1;
      if (++current == e.line) found = true;
    }
    for (; found && i < n; ++i) {
      const char c = buf[i];
      if (c == '\n') {
        done = true;
        break;
      }
      if (!atColumn) {
        const bool lead = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (e.offset >= 0 ? lineStart + columnByte >= e.offset : lead && ++chars == e.column) {
          atColumn = true;
        } else {
          ++columnByte;
          before += c;
          // Trimming waits until 400 bytes have gathered and then keeps the last 200, so the text
          // is not shifted for every byte. columnByte goes on counting, so the cut does not change
          // filePos.
          if (before.size() > 2 * kAround) {
            before.erase(0, before.size() - kAround);
            cutFront = true;
          }
          continue;
        }
      }
      if (after.size() >= kAround) {
        cutBack = true;
        done = true;
        break;
      }
      after += c;
    }
  }
  std::fclose(f);
  if (!found) return;
  if (before.size() > kAround) {
    before.erase(0, before.size() - kAround);
    cutFront = true;
  }
  std::string text = before + after;
  // A CR at the end belongs to the line end only if the text was not cut off before it.
  if (!cutBack && !text.empty() && text.back() == '\r') text.pop_back();
  if (cutFront) {
    // The front cut may fall inside a character; its leftover continuation bytes are skipped.
    size_t skip = 0;
    while (skip < text.size() && (static_cast<unsigned char>(text[skip]) & 0xC0) == 0x80) ++skip;
    text = "..." + text.substr(skip);
  }
  if (cutBack) {
    // Drop a character whose bytes were cut.
    size_t lead = text.size();
    while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead > 0) {
      const unsigned char c = static_cast<unsigned char>(text[lead - 1]);
      // The length the character should have, from its first byte. If 0xE3 is followed by just one
      // byte, 2 of 3 are there and the character is removed.
      const size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      if (text.size() - (lead - 1) < need) text.erase(lead - 1);
    }
    text += "...";
  }
  const long long pos = lineStart + columnByte;
  // Positions beyond the 32-bit range of the output are held at its maximum.
  e.filePos = pos > INT32_MAX ? INT32_MAX : static_cast<int32_t>(pos);
  e.sourceText = valdrin::Utf8ToSjis(text);
}

// Start tags of the validated stream. The validation context is the SAX
// user data (libxml2 hands that to its own handlers too).
void OnStartElement(void*, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int attributeCount,
                    int, const xmlChar** attributes) {
  Instance* inst = g_current;
  // After an error ids no longer matter: the first error stands, and references are checked in
  // valid documents only.
  if (!inst || !inst->ids || inst->error.set) return;
  try {
    inst->ids->StartElement(attributeCount, attributes);
  } catch (...) {
    // The collector may be incomplete after an exception, so it is dropped and CheckIds has
    // nothing to judge. The recorded error makes the run fail.
    inst->ids.reset();
    SetError(inst, 0, inst->documentPath, 0, 0, "検証を完了できませんでした。");
  }
}

// Finds start tag number `element` (from 1) by parsing the file again: the
// line and column where the tag ends, as a validation error in it gets
// them, and the tag's name as written.
struct ElementPlace {
  // The numbers count start tags from 1 in document order, as IdCollector does; the two counts
  // must stay in step for the right tag to be found.
  size_t wanted = 0, seen = 0;
  xmlParserCtxtPtr ctxt = nullptr;
  int32_t line = 0, column = 0;
  long offset = -1;
  std::string name;
};

void OnPlaceStart(void* ctx, const xmlChar* local, const xmlChar* prefix, const xmlChar*, int, const xmlChar**, int,
                  int, const xmlChar**) {
  ElementPlace* place = static_cast<ElementPlace*>(ctx);
  if (++place->seen != place->wanted) return;
  if (place->ctxt->input) {
    place->line = place->ctxt->input->line;
    place->column = place->ctxt->input->col;
  }
  // The byte position is taken as well, because it is exact where the column is only a character
  // count.
  place->offset = xmlByteConsumed(place->ctxt);
  try {
    place->name = prefix ? std::string(reinterpret_cast<const char*>(prefix)) + ":" : std::string();
    place->name += reinterpret_cast<const char*>(local);
  } catch (...) {
  }
  // The rest of the file is of no interest once the tag is found.
  xmlStopParser(place->ctxt);
}

bool LocateElement(const std::string& path, ElementPlace& place) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  xmlSAXHandler sax;
  // All other handlers stay null, so this parse builds no tree and merely counts start tags.
  std::memset(&sax, 0, sizeof sax);
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = OnPlaceStart;
  FdReader* reader = new FdReader{fd};
  place.ctxt = xmlCreateIOParserCtxt(&sax, &place, ReadFd, CloseFd, reader, XML_CHAR_ENCODING_NONE);
  if (!place.ctxt) {
    CloseFd(reader);
    return false;
  }
  xmlCtxtUseOptions(place.ctxt, XML_PARSE_NONET);
  place.ctxt->linenumbers = 1;
  xmlParseDocument(place.ctxt);
  xmlFreeParserCtxt(place.ctxt);
  place.ctxt = nullptr;
  return place.seen >= place.wanted;
}

// A repeated id, else (in a valid document) a reference to no id.
void CheckIds(Instance* inst) {
  if (!inst->ids) return;
  // Takes the collector out of the instance, so it is freed when this function returns.
  const std::unique_ptr<valdrin::IdCollector> ids = std::move(inst->ids);
  const bool repeated = ids->FirstDuplicate().element != 0;
  // A validation error stands unless an id was repeated. Unresolved references are left aside in
  // that case, as the document was not collected to its end.
  if (!repeated && inst->error.set) return;
  const valdrin::IdFault fault = repeated ? ids->FirstDuplicate() : ids->FirstUnresolved();
  if (fault.element == 0) return;
  ElementPlace place;
  place.wanted = fault.element;
  // The error handler is still installed, and errors of this second parse must not be recorded as
  // new ones.
  inst->quiet = true;
  LocateElement(inst->documentPath, place);
  inst->quiet = false;
  // Gives a text such as 'p:item', 'ref': 'A1', with tag, attribute and value.
  const std::string what = valdrin::Utf8ToSjis("'" + place.name + "', '" + ids->Attribute(fault.attribute).name +
                                               "': '" + fault.value + "'");
  inst->error.offset = place.offset;
  if (repeated)
    SetError(inst, XML_DTD_ID_REDEFINED, inst->documentPath, place.line, place.column,
             "要素と属性 " + what + " : この id は文書の中で既に使われています。");
  else
    SetError(inst, XML_DTD_UNKNOWN_ID, inst->documentPath, place.line, place.column,
             "要素と属性 " + what + " : この id を持つ要素がありません。");
}

struct SchemaDeleter {
  void operator()(xmlSchemaPtr s) const { xmlSchemaFree(s); }
};
struct ParserCtxtDeleter {
  void operator()(xmlSchemaParserCtxtPtr p) const { xmlSchemaFreeParserCtxt(p); }
};
struct ValidCtxtDeleter {
  void operator()(xmlSchemaValidCtxtPtr v) const { xmlSchemaFreeValidCtxt(v); }
};

int Validate(Instance* inst, const std::string& sjisPath) {
  xmlInitParser();  // once per process; never cleaned up here, the program shares libxml2
  // Clears what the last run left, as an instance may be used for several documents. SetError
  // would otherwise keep the old error.
  inst->error = ErrorInfo();
  inst->ids.reset();
  inst->quiet = false;
  inst->error.url = sjisPath;
  inst->documentPath = valdrin::SjisToUtf8(sjisPath);
  if (inst->schemas.empty()) {
    SetError(inst, 0, std::string(), 0, 0, "検証に使うスキーマが登録されていません。");
    return 0;
  }
  // Must be filled before the schema is parsed, since LoadAllowed refuses files outside these
  // folders.
  inst->allowedFolders.clear();
  for (const auto& s : inst->schemas) inst->allowedFolders.insert(Folder(s.second));

  // Declared before the libxml2 objects, so that it is destroyed after them and the handlers stay
  // installed while they are freed.
  CallGuard guard(inst);
  inst->inSchema = true;
  const std::string wrapper = WrapperSchema(*inst);
  std::unique_ptr<xmlSchemaParserCtxt, ParserCtxtDeleter> pctxt(
      xmlSchemaNewMemParserCtxt(wrapper.data(), static_cast<int>(wrapper.size())));
  if (!pctxt) {
    SetError(inst, 0, std::string(), 0, 0, "スキーマファイルを読み込めませんでした。");
    return 0;
  }
  xmlSchemaSetParserStructuredErrors(pctxt.get(), OnError, inst);
  std::unique_ptr<xmlSchema, SchemaDeleter> schema(xmlSchemaParse(pctxt.get()));
  inst->inSchema = false;
  // A recorded error fails the run even if libxml2 returned a schema.
  if (!schema || inst->error.set) {
    // Takes effect only if no precise error was kept. ReadSourceLine then shows the faulty line of
    // the schema file, if one is known.
    SetError(inst, 0, std::string(), 0, 0, "スキーマファイルを読み込めませんでした。");
    ReadSourceLine(inst->error);
    return 0;
  }
  // The context uses the schema, so it is declared later and freed first.
  std::unique_ptr<xmlSchemaValidCtxt, ValidCtxtDeleter> vctxt(xmlSchemaNewValidCtxt(schema.get()));
  if (!vctxt) {
    SetError(inst, 0, std::string(), 0, 0, "検証を開始できませんでした。");
    return 0;
  }
  xmlSchemaSetValidStructuredErrors(vctxt.get(), OnError, inst);

  const int fd = open(inst->documentPath.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  // Checks the opened descriptor and not the path, so the test is about the very file that will be
  // read. Folders and devices are refused.
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) close(fd);
    SetError(inst, 0, inst->documentPath, 0, 0, "ファイルを開けませんでした。");
    return 0;
  }
  FdReader* reader = new FdReader{fd};
  xmlParserInputBufferPtr input = xmlParserInputBufferCreateIO(ReadFd, CloseFd, reader, XML_CHAR_ENCODING_NONE);
  if (!input) {
    CloseFd(reader);
    SetError(inst, 0, inst->documentPath, 0, 0, "ファイルを読み込めませんでした。");
    return 0;
  }
  std::vector<std::string> schemaPaths;
  for (const auto& s : inst->schemas) schemaPaths.push_back(s.second);
  // The schema files are read a second time to find the id attributes. They compiled already, so
  // messages from this scan are not recorded.
  inst->quiet = true;
  inst->ids.reset(new valdrin::IdCollector(valdrin::IdAttributes(schemaPaths)));
  inst->quiet = false;
  // This handler runs beside the validator's own, which lets ids be collected in the same pass
  // over the document.
  xmlSAXHandler sax;
  std::memset(&sax, 0, sizeof sax);
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = OnStartElement;
  // The input buffer belongs to the parser from here on.
  const int ret = xmlSchemaValidateStream(vctxt.get(), input, XML_CHAR_ENCODING_NONE, &sax, vctxt.get());
  // The validation can fail without a message, for example on an internal error. If a repeated id
  // suppressed the messages, CheckIds reports that instead.
  if (ret != 0 && !inst->error.set && (!inst->ids || inst->ids->FirstDuplicate().element == 0))
    SetError(inst, ret, inst->documentPath, 0, 0, "検証を完了できませんでした。");
  // Must come after the whole document was read, because a reference may name an id that follows
  // it, and before ReadSourceLine, which needs the final error.
  CheckIds(inst);
  if (!inst->error.set) return 1;
  ReadSourceLine(inst->error);
  return 0;
}

void AssignText(std::string* out, const std::string& value) {
  if (!out) return;
  // Copying may run out of memory, and the exception must not leave the C interface.
  try {
    *out = value;
  } catch (...) {
  }
}

void AssignInt(int32_t* out, int32_t value) {
  if (out) *out = value;
}

}  // namespace

extern "C" {

int CanUseValdrin(void) { return xmlHasFeature(XML_WITH_SCHEMAS) ? 1 : 0; }

VALDRIN_HANDLE CreateValdrinInstance(void) {
  try {
    std::unique_ptr<Instance> inst(new Instance);
    // Registered while the unique_ptr still owns it, so the instance is freed if the insertion
    // throws.
    Instances().insert(inst.get());
    return reinterpret_cast<VALDRIN_HANDLE>(inst.release());
  } catch (...) {
    return 0;
  }
}

void ReleaseValdrinInstance(VALDRIN_HANDLE instance) {
  Instance* inst = Find(instance);
  if (!inst) return;
  // Taken out of the set before it is deleted, so that Find no longer accepts the handle.
  Instances().erase(inst);
  delete inst;
}

void AppendValdrinInfo(VALDRIN_HANDLE instance, const char* namespaceUri, const char* schemaPath) {
  Instance* inst = Find(instance);
  if (!inst || !schemaPath || !*schemaPath) return;
  try {
    // The strings are converted here, but the schema file is not opened until Valdrin runs; a
    // missing file shows up there as a schema error.
    inst->schemas.emplace_back(valdrin::SjisToUtf8(namespaceUri ? namespaceUri : ""),
                               valdrin::SjisToUtf8(schemaPath));
  } catch (...) {
  }
}

int Valdrin(VALDRIN_HANDLE instance, const char* xmlPath) {
  Instance* inst = Find(instance);
  if (!inst || !xmlPath) return 0;
  try {
    return Validate(inst, xmlPath);
  } catch (...) {
    // What was recorded so far may be incomplete and is dropped. The caller gets 0 with empty
    // error texts.
    inst->error = ErrorInfo();
    inst->error.set = true;
    return 0;
  }
}

void GetErrorCode(VALDRIN_HANDLE instance, int32_t* code) {
  if (Instance* inst = Find(instance)) AssignInt(code, inst->error.code);
}

void GetErrorFileName(VALDRIN_HANDLE instance, std::string* fileName) {
  Instance* inst = Find(instance);
  if (!inst || !fileName) return;
  try {
    *fileName = valdrin::Utf8ToSjis(inst->error.file);
  } catch (...) {
  }
}

void GetErrorLineNumber(VALDRIN_HANDLE instance, int32_t* line) {
  if (Instance* inst = Find(instance)) AssignInt(line, inst->error.line);
}

void GetErrorLinePos(VALDRIN_HANDLE instance, int32_t* column) {
  if (Instance* inst = Find(instance)) AssignInt(column, inst->error.column);
}

void GetErrorFilePos(VALDRIN_HANDLE instance, int32_t* offset) {
  if (Instance* inst = Find(instance)) AssignInt(offset, inst->error.filePos);
}

void GetErrorReason(VALDRIN_HANDLE instance, std::string* reason) {
  if (Instance* inst = Find(instance)) AssignText(reason, inst->error.reason);
}

void GetErrorSourceText(VALDRIN_HANDLE instance, std::string* text) {
  if (Instance* inst = Find(instance)) AssignText(text, inst->error.sourceText);
}

void GetErrorDocumentURL(VALDRIN_HANDLE instance, std::string* url) {
  if (Instance* inst = Find(instance)) AssignText(url, inst->error.url);
}

}  // extern "C"
