#include "format.h"

#include <cstdio>
#include <cstring>

namespace pelk::detail {

int FormatText(char (&buffer)[FORMAT_BUFFER_SIZE], const char* format, std::va_list arguments)
{
    const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    if (length < 0) {
        // Encoding error: whatever was produced is not trusted.
        std::memset(buffer, 0, sizeof buffer);
        return 0;
    }
    // The engine's texts are zero-terminated: one with a NUL in it (from %c
    // of 0, say) ends there, and nothing of it stays past that NUL.
    const std::size_t text = std::strlen(buffer);
    std::memset(buffer + text, 0, sizeof buffer - text);
    return static_cast<int>(text);
}

} // namespace pelk::detail
