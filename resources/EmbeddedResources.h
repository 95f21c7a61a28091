// The dialog layouts of resources/*.xrc and the images of resources/images,
// built into the binary so that they are found wherever the program runs.
#pragma once
#include <cstddef>

namespace qres {

struct EmbeddedFile {
  const char* name;           // file name, e.g. "dlg9050.xrc"
  const unsigned char* data;  // the file's bytes (a NUL follows them)
  size_t size;
};

const EmbeddedFile* GetEmbeddedFiles(size_t& count);
// The images of resources/images/*.png (tool bar strips, icons).
const EmbeddedFile* GetEmbeddedImages(size_t& count);

}  // namespace qres
