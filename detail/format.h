#pragma once

#include <cstdarg>

// Size of the engine's formatting buffers (log lines, drawn text): a formatted
// text holds at most FORMAT_BUFFER_SIZE - 1 characters; longer ones are cut.
constexpr int FORMAT_BUFFER_SIZE = 1024;

#if defined(__GNUC__)
#define PELK_PRINTF_FORMAT(format_index, first_arg) __attribute__((format(printf, format_index, first_arg)))
#else
#define PELK_PRINTF_FORMAT(format_index, first_arg)
#endif

namespace pelk::detail {

// Formats into a zero-filled buffer of FORMAT_BUFFER_SIZE bytes, never past
// its end; returns the length of the (possibly cut) text.
int FormatText(char (&buffer)[FORMAT_BUFFER_SIZE], const char* format, std::va_list arguments);

} // namespace pelk::detail
