#pragma once

#include <charconv>
#include <cstddef>

namespace pelk::detail {

// Numbers read from [text, text + length) exactly as atof and atoi read the
// same characters: leading white space passed over, reading up to the first
// character that cannot continue the number, 0 when there is none.
// ParseInteger saturates at the int range.
double ParseReal(const char* text, std::size_t length);

// The common form of a real, [-]digits[.digits] with at most 15 digits in
// all, read from text up to end: true with the value and the character after
// the number in `stop`, false for every other form. Such a number is an exact
// integer divided by an exact power of ten, so one division rounds it exactly
// as strtod does.
bool ParsePlainDecimal(const char* text, const char* end, double& value, const char*& stop);
int ParseInteger(const char* text, std::size_t length);

// std::from_chars for a double in its general form, also where the C++
// library has none (the web build's): there strtod reads a copy of the field,
// up to MAX_FIELD characters and cut before any 'x' so that a hexadecimal
// number stops at its 'x' as from_chars does; both round correctly.
std::from_chars_result ReadDecimal(const char* text, const char* end, double& value);

} // namespace pelk::detail
