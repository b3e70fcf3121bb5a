#pragma once

#include <cstddef>

namespace pelk::detail {

// Numbers read from [text, text + length) exactly as atof and atoi read the
// same characters: leading white space passed over, reading up to the first
// character that cannot continue the number, 0 when there is none.
// ParseInteger saturates at the int range.
double ParseReal(const char* text, std::size_t length);
int ParseInteger(const char* text, std::size_t length);

} // namespace pelk::detail
