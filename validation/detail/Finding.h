// printf-style building of one finding line.
#pragma once
#include <string>

namespace qvalidation {
namespace detail {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace detail
}  // namespace qvalidation
