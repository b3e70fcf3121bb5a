#pragma once

// Prints the text the text registry delivers, one flushed line a piece:
// "text " and the piece's UTF-8.
#include <pelk/pelk.h>

#include <cstdio>

class TextEcho : public iTextReceiver {
public:
    void OnText(const char* utf8) override
    {
        std::printf("text %s\n", utf8);
        std::fflush(stdout);
    }
};
