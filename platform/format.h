#pragma once
// printf-style formatting into a std::string, for the fixed message patterns
// ("ZRA Error at %x, Frame %d, Line %d"). The pattern is always a literal; texts such as
// file names go in as %s arguments, so a '%' inside them is printed as it is.

#include <string>

namespace zra {

std::string StrPrintf(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zra
