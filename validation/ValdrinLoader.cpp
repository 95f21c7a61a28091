/*
 * Binds the schema-check library at run time and runs one map file through it. A constructor picks
 * the path and hands it to Load, which opens the library, looks up the entry points and creates
 * the instance that later calls work on. Nothing here throws on a failed load: the members stay
 * null or zero, and IsUsable tells whether checking is possible. RunSchemaCheck asks that first,
 * then appends the schema, then validates; the error getters read from the same instance, so they
 * must be called while the loader lives.
 */
#include "validation/ValdrinLoader.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include "tarnix/TarnixIni.h"
#include "win/SjisText.h"

const char* const kMapXmlNamespace = "http://www.moj.go.jp/MINJI/tizuxml";

const char* const kValdrinMsxmlMissing1 =
    "MSXMLパーサ Ver6 が環境へインストールされていないためスキーマチェックは行えませんでした。";
const char* const kValdrinMsxmlMissing2 = "※ MSXML6.0はマイクロソフト社からダウンロード取得可能";
const char* const kValdrinSchemaMissing1 =
    "本プログラムに付属するはずのスキーマファイルが存在しないため、スキーマチェックを行えませんでした。";
const char* const kValdrinSchemaMissing2 = "動作環境をご確認ください。";

namespace {

bool IsFile(const std::string& fsPath) {
  struct stat st;
  return stat(fsPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A name the library does not export leaves fn null, which is why callers test each pointer before
// using it.
template <typename T>
void Resolve(void* module, const char* name, T& fn) {
  fn = reinterpret_cast<T>(dlsym(module, name));
}

}  // namespace

ValdrinLoader::ValdrinLoader() {
  const std::string folder = TarnixIni::GetTarnixPath(TarnixIni::kProgramFolder);
  const std::string beside = qwin::FsPath(folder) + "/" VALDRIN_LIBRARY_NAME;
  // When the program folder is unknown or holds no such file, the bare name is passed on; having
  // no '/', it makes dlopen search the system's library paths.
  Load(!folder.empty() && IsFile(beside) ? beside : std::string(VALDRIN_LIBRARY_NAME));
}

ValdrinLoader::ValdrinLoader(const std::string& library) { Load(qwin::FsPath(library)); }

void ValdrinLoader::Load(const std::string& fsPath) {
  if (fsPath.empty()) return;
  // RTLD_NOW makes a library with unresolvable symbols fail here rather than in the middle of a
  // check.
  module = dlopen(fsPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return;
  Resolve(module, "CanUseValdrin", pfnCanUseValdrin);
  Resolve(module, "CreateValdrinInstance", pfnCreateValdrinInstance);
  Resolve(module, "ReleaseValdrinInstance", pfnReleaseValdrinInstance);
  Resolve(module, "AppendValdrinInfo", pfnAppendValdrinInfo);
  Resolve(module, "Valdrin", pfnValdrin);
  Resolve(module, "GetErrorCode", pfnGetErrorCode);
  Resolve(module, "GetErrorFileName", pfnGetErrorFileName);
  Resolve(module, "GetErrorLineNumber", pfnGetErrorLineNumber);
  Resolve(module, "GetErrorLinePos", pfnGetErrorLinePos);
  Resolve(module, "GetErrorFilePos", pfnGetErrorFilePos);
  Resolve(module, "GetErrorReason", pfnGetErrorReason);
  Resolve(module, "GetErrorSourceText", pfnGetErrorSourceText);
  Resolve(module, "GetErrorDocumentURL", pfnGetErrorDocumentURL);
  // An instance is created only after CanUseValdrin agrees; otherwise it stays 0 and the getters
  // return empty results.
  if (pfnCanUseValdrin && pfnCanUseValdrin() != 0 && pfnCreateValdrinInstance) instance = pfnCreateValdrinInstance();
}

// The instance must be released before dlclose, because the release function itself lives in the
// library being unloaded.
ValdrinLoader::~ValdrinLoader() {
  if (!module) return;
  if (instance && pfnReleaseValdrinInstance) {
    pfnReleaseValdrinInstance(instance);
    instance = 0;
  }
  dlclose(module);
  module = nullptr;
}

BOOL ValdrinLoader::IsUsable() {
  if (!module || !pfnCanUseValdrin || pfnCanUseValdrin() == 0) return FALSE;
  if (!instance) return FALSE;
  return pfnCreateValdrinInstance && pfnReleaseValdrinInstance && pfnAppendValdrinInfo && pfnValdrin &&
                 pfnGetErrorCode && pfnGetErrorFileName && pfnGetErrorLineNumber && pfnGetErrorLinePos &&
                 pfnGetErrorFilePos && pfnGetErrorReason && pfnGetErrorSourceText && pfnGetErrorDocumentURL
             ? TRUE
             : FALSE;
}

void ValdrinLoader::AppendInfo(const std::string& schemaPath) {
  if (instance && pfnAppendValdrinInfo) pfnAppendValdrinInfo(instance, kMapXmlNamespace, schemaPath.c_str());
}

void ValdrinLoader::AddMessage(const std::string& text) { messages.push_back(text); }

std::string ValdrinLoader::GetMessage(int index) const {
  return index >= 0 && index < GetMessageCount() ? messages[static_cast<size_t>(index)] : std::string();
}

// The library receives the address of a std::string to fill, so both sides must agree on that
// type's layout.
std::string ValdrinLoader::GetErrorReason() {
  std::string text;
  if (instance && pfnGetErrorReason) pfnGetErrorReason(instance, &text);
  return text;
}

std::string ValdrinLoader::GetErrorSourceText() {
  std::string text;
  if (instance && pfnGetErrorSourceText) pfnGetErrorSourceText(instance, &text);
  return text;
}

long ValdrinLoader::GetErrorLineNumber() {
  int32_t line = 0;
  if (instance && pfnGetErrorLineNumber) pfnGetErrorLineNumber(instance, &line);
  return line;
}

// FALSE has two meanings: the file is valid, or the check could not run and notices were added.
// Callers tell them apart by the message count.
BOOL RunSchemaCheck(ValdrinLoader& loader, const std::string& programFolder, const std::string& xmlPath) {
  if (!loader.IsUsable()) {
    loader.AddMessage(kValdrinMsxmlMissing1);
    loader.AddMessage(kValdrinMsxmlMissing2);
    return FALSE;
  }
  const std::string mainSchema = programFolder + "/tizuxml.xsd";
  const std::string spatialSchema = programFolder + "/tizuspatial.xsd";
  // Both schema files must exist, although only tizuxml.xsd is appended below.
  if (!IsFile(qwin::FsPath(mainSchema)) || !IsFile(qwin::FsPath(spatialSchema))) {
    loader.AddMessage(kValdrinSchemaMissing1);
    loader.AddMessage(kValdrinSchemaMissing2);
    return FALSE;
  }
  loader.AppendInfo(mainSchema);
  if (!loader.instance || !loader.pfnValdrin) return TRUE;
  // The library's result is inverted here: 0 from Valdrin becomes TRUE, meaning invalid.
  return loader.pfnValdrin(loader.instance, xmlPath.c_str()) == 0 ? TRUE : FALSE;
}
