#include "log.h"

#include <cstdio>
#include <cstring>

PELKLog::PELKLog(const char* fileName)
    : fileName(new char[std::strlen(fileName) + 1]())
{
    std::strcpy(this->fileName, fileName);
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
