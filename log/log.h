#pragma once

#include "format_buffer.h"
#include "printf_format.h"

#include <cstdarg>

// Appends printf-formatted lines to a text file, opening and closing it on
// every Write so each line is on disk when Write returns. A log made with a
// null file name writes nothing.
class PELKLog {
public:
    explicit PELKLog(const char* fileName);
    virtual ~PELKLog();

    PELKLog(const PELKLog&) = delete;
    PELKLog& operator=(const PELKLog&) = delete;

    // A template only so that Write("") picks the overload below: compilers
    // warn about an empty literal as a printf format, and user code built
    // with -Werror must be able to write an empty line.
    template <class = void>
    void Write(const char* format, ...) PELK_PRINTF_FORMAT(2, 3);
    // An empty line.
    void Write(const char (&empty)[1]);

    char* fileName;

private:
    void WriteFormatted(const char* format, std::va_list arguments);
    void WriteText(const char* text, int length);
};

template <class>
void PELKLog::Write(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    WriteFormatted(format, arguments);
    va_end(arguments);
}
