#pragma once

// Prints what the text registry delivers, one flushed line each: "text "
// and a piece's UTF-8, "typed key down 72", "typed key up 72".
#include <pelk/pelk.h>

#include <cstdio>

class TextEcho : public iTextReceiver {
public:
    void OnText(const char* utf8) override
    {
        std::printf("text %s\n", utf8);
        std::fflush(stdout);
    }
    void OnTextKey(int key, bool down) override
    {
        std::printf("typed key %s %d\n", down ? "down" : "up", key);
        std::fflush(stdout);
    }
};
