/*
 * Appends lines to a file that is opened and closed again for each one, so no handle is kept
 * between writes. Formatted text is built in a stack buffer, and both kinds of line end in
 * WriteText, which adds the newline.
 */
#include "log.h"

#include "../detail/copy_name.h"
#include "format.h"

#include <cstdio>

PELKLog::PELKLog(const char* name) : fileName(name != nullptr ? pelk::detail::CopyName(name) : nullptr) {}

PELKLog::~PELKLog()
{
    // The object owns the name's array; deleting null does nothing.
    delete[] fileName;
}

void PELKLog::Write(const char (&)[1])
{
    WriteText("", 0);
}

void PELKLog::WriteFormatted(const char* format, std::va_list arguments)
{
    char text[FORMAT_BUFFER_SIZE];
    const int length = pelk::detail::FormatText(text, format, arguments);
    WriteText(text, length);
}

void PELKLog::WriteText(const char* text, int length)
{
    if (fileName == nullptr) {
        return;
    }
    std::FILE* file = std::fopen(fileName, "a");
    // A file that cannot be opened loses the line silently; the next write tries again.
    if (file == nullptr) {
        return;
    }
    std::fwrite(text, 1, static_cast<std::size_t>(length), file);
    std::fputc('\n', file);
    std::fflush(file);
    std::fclose(file);
}
