/*
 * Builds benchmark text by cycling through a fixed word list, a space after each word, and
 * counting UTF-8 characters rather than bytes until the requested length is reached.
 */
#pragma once

#include <string>

// A Spanish paragraph of exactly `characters` code points (words, commas,
// accents and ñ, spaces; no line feeds), for the text benchmarks.
inline std::string SpanishParagraph(std::size_t characters)
{
    static const char* const words[] = {"El",       "veloz",   "murciélago", "hindú",  "comía",    "feliz",
                                        "cardillo", "y",       "kiwi,",      "la",     "cigüeña",  "tocaba",
                                        "el",       "saxofón", "detrás",     "del",    "palenque", "de",
                                        "paja;",    "año",     "niño",       "AVATAR", "Wave."};
    std::string text;
    std::size_t count = 0;
    for (std::size_t w = 0; count < characters; ++w) {
        const std::string word = std::string(words[w % (sizeof words / sizeof words[0])]) + " ";
        for (std::size_t i = 0; i < word.size() && count < characters;) {
            const unsigned char lead = static_cast<unsigned char>(word[i]);
            // The lead byte gives the sequence length: below 0x80 one byte, below 0xE0 two (ñ is
            // C3 B1), otherwise three. The list must therefore hold no four-byte characters.
            const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
            text.append(word, i, bytes);
            i += bytes;
            ++count;
        }
    }
    return text;
}
