// Built-in tool button images (PNG bytes), by base name ("skv8403").
#pragma once

namespace skv {
namespace detail {

bool FindToolImage(const char* name, const unsigned char** data, unsigned long* size);

}  // namespace detail
}  // namespace skv
