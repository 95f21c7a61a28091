# cmake -DOUT=<file.cpp> -DFILES=<a|b|...> [-DFUNC=<name>] -P EmbedFiles.cmake
# Writes a C++ source that holds the bytes of every file, listed by file name
# and handed out by qres::<FUNC> (GetEmbeddedFiles unless given).
if(NOT FUNC)
  set(FUNC GetEmbeddedFiles)
endif()
string(REPLACE "|" ";" files "${FILES}")
set(body "")
set(table "")
set(i 0)
foreach(f IN LISTS files)
  get_filename_component(name "${f}" NAME)
  file(READ "${f}" hex HEX)
  file(SIZE "${f}" size)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  string(APPEND body "const unsigned char kFile${i}[] = {\n${bytes}0x00};\n")
  string(APPEND table "    {\"${name}\", kFile${i}, ${size}},\n")
  math(EXPR i "${i} + 1")
endforeach()
if(i EQUAL 0)
  set(table "    {nullptr, nullptr, 0},\n")
endif()
file(WRITE "${OUT}.new" "// Generated from resources/ by EmbedFiles.cmake; do not edit.
#include \"resources/EmbeddedResources.h\"

namespace qres {
namespace {
${body}const EmbeddedFile kFiles[] = {
${table}};
}  // namespace

const EmbeddedFile* ${FUNC}(size_t& count) {
  count = ${i};
  return kFiles;
}
}  // namespace qres
")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
