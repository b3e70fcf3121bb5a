#include "log.h"

#include "../detail/copy_name.h"

#include <cstdio>

PELKLog::PELKLog(const char* fileName)
    : fileName(pelk::detail::CopyName(fileName))
{
}

PELKLog::~PELKLog()
{
    delete[] fileName;
}

void PELKLog::Write(const char* format, ...)
{
    char text[FORMAT_BUFFER_SIZE];
    std::va_list arguments;
    va_start(arguments, format);
    const int length = pelk::detail::FormatText(text, format, arguments);
    va_end(arguments);

    std::FILE* file = std::fopen(fileName, "a");
    if (file == nullptr)
        return;
    std::fwrite(text, 1, static_cast<std::size_t>(length), file);
    std::fputc('\n', file);
    std::fflush(file);
    std::fclose(file);
}
