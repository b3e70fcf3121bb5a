#pragma once

#include "format_buffer.h"
#include "printf_format.h"

#include <cstdarg>

namespace pelk::detail {

// Formats into a zero-filled buffer of FORMAT_BUFFER_SIZE bytes, never past
// its end; returns the length of the (possibly cut) text, which ends at the
// first NUL the formatting produced.
int FormatText(char (&buffer)[FORMAT_BUFFER_SIZE], const char* format, std::va_list arguments);

} // namespace pelk::detail
