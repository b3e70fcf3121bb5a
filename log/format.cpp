#include "../detail/format.h"

#include <cstdio>
#include <cstring>

namespace pelk::detail {

int FormatText(char (&buffer)[FORMAT_BUFFER_SIZE], const char* format, std::va_list arguments)
{
    std::memset(buffer, 0, sizeof buffer);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    if (length < 0) {
        // Encoding error: whatever was produced is not trusted.
        buffer[0] = '\0';
        return 0;
    }
    return length < FORMAT_BUFFER_SIZE ? length : FORMAT_BUFFER_SIZE - 1;
}

} // namespace pelk::detail
