#pragma once

#include "input/text_receiver.h"

#include <string>
#include <vector>

// A text receiver that writes every call it gets into a journal:
// "text ñ", "down 65", "up 65".
class TextJournal : public iTextReceiver {
public:
    void OnText(const char* utf8) override { lines.push_back(std::string("text ") + utf8); }
    void OnTextKey(int key, bool down) override
    {
        lines.push_back(std::string(down ? "down " : "up ") + std::to_string(key));
    }

    std::vector<std::string> lines;
};
