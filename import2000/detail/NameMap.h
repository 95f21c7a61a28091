// A map from a text to a 32-bit value for the working indexes of the
// import: the model's string index (one key array, no allocation per key).
#pragma once
#include <cstdint>

#include "model/StringIndex.h"

namespace import2000_detail {

using NameMap = qmodel::StringIndex<uint32_t>;

}  // namespace import2000_detail
