#pragma once

#include <pelk/pelk.h>

#include <cstdint>

constexpr int SHOWCASE_WIDTH = 640;
constexpr int SHOWCASE_HEIGHT = 480;

// The fonts example's whole frame, SHOWCASE_WIDTH x SHOWCASE_HEIGHT pixels:
// text at 12, 16, 24 and 48 px, kerning on and off, a paragraph wrapped and
// aligned three ways, Spanish with its accents, a missing character and
// ill-formed UTF-8.
void DrawFontShowcase(PELKFont& font, std::uint32_t* pixels);
