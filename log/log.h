#pragma once

#include "../detail/format.h"

// Appends printf-formatted lines to a text file, opening and closing it on
// every Write so each line is on disk when Write returns.
class PELKLog {
public:
    explicit PELKLog(const char* fileName);
    virtual ~PELKLog();

    PELKLog(const PELKLog&) = delete;
    PELKLog& operator=(const PELKLog&) = delete;

    void Write(const char* format, ...) PELK_PRINTF_FORMAT(2, 3);

    char* fileName;
};
