// The rasteriser's coverage against FreeType's for the same glyphs of the
// shipped font: every character of the benchmarks' paragraph at 12, 16, 24
// and 48 px, each glyph placed at the same whole-pixel origin, FreeType
// unhinted (the same outlines, another rasteriser) and with its default
// hinting. Prints the mean absolute coverage difference over the pixels
// either one inks (0..255). With a path, writes a picture of one line drawn
// by both, at the same pen positions, to look at.
//
//   font_quality_report [picture.png]

#include "bench/text_paragraph.h"
#include "image_files/png_writer.h"
#include "text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// Both rasterisers open this one path in main, so what the report measures comes from the
// rasterising and not from different outlines.
const std::string FONT = std::string(PELK_ASSETS_DIR) + "/DejaVuSans.ttf";

// Coverage on a canvas: the engine's white-on-black drawing, or FreeType's
// bitmap placed by its bearings.
struct Canvas {
    int width;
    int height;
    // Row by row, width values to a row, each 0..255. They are ints so that Add can subtract two
    // of them and get a negative result.
    std::vector<int> coverage;

    Canvas(int w, int h) : width(w), height(h), coverage(std::size_t(w) * std::size_t(h), 0) {}

    // The position is the bitmap's top left corner and may be negative or run past the edge,
    // because each pixel is tested and those outside the canvas are dropped.
    void Place(const FT_Bitmap& bitmap, int left, int top)
    {
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = left + int(column);
                const int y = top + int(row);
                if (x >= 0 && x < width && y >= 0 && y < height) {
                    // Rows in the bitmap lie pitch bytes apart, which can be more than its width.
                    // The canvas has no such padding.
                    coverage[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                        bitmap.buffer[row * unsigned(bitmap.pitch) + column];
                }
            }
        }
    }
};

// Steps through the UTF-8 text by lead bytes. The set removes repeats, so each character counts
// once in the report however often the paragraph uses it.
std::vector<std::string> Characters(const std::string& text)
{
    std::set<std::string> distinct;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xC3, which opens "ñ" (C3 B1), is below 0xE0 and so
        // takes 2 bytes. Continuation bytes are not checked, so the text must be valid UTF-8.
        const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (text[i] != ' ') {
            distinct.insert(text.substr(i, bytes));
        }
        i += bytes;
    }
    return {distinct.begin(), distinct.end()};
}

// Takes one whole character and joins the payload bits of its bytes. For "ñ", C3 B1, that is 3 <<
// 6 | 0x31 = 192 + 49 = 241, or U+00F1.
std::uint32_t CodePoint(const std::string& character)
{
    const auto* b = reinterpret_cast<const unsigned char*>(character.data());
    switch (character.size()) {
    case 1: return b[0];
    case 2: return (b[0] & 0x1Fu) << 6 | (b[1] & 0x3Fu);
    case 3: return (b[0] & 0x0Fu) << 12 | (b[1] & 0x3Fu) << 6 | (b[2] & 0x3Fu);
    default: return (b[0] & 0x07u) << 18 | (b[1] & 0x3Fu) << 12 | (b[2] & 0x3Fu) << 6 | (b[3] & 0x3Fu);
    }
}

Canvas Engine(PELKFont& font, const std::string& text, int size, int width, int height, int x)
{
    PELKBuffer buffer(width, height);
    TextStyle style;
    style.size = float(size);
    font.Draw(buffer, x, 0, text.data(), text.size(), style);
    Canvas canvas(width, height);
    for (std::size_t i = 0; i < canvas.coverage.size(); ++i) {
        // The low byte can stand for coverage because white text on black has the same value in
        // each colour channel.
        canvas.coverage[i] = int(buffer.pixels[i] & 0xFF);
    }
    return canvas;
}

// Glyph by glyph at the engine's own pen positions.
Canvas FreeType(FT_Face face, PELKFont& font, const std::string& text, int size, int width, int height, int x,
                FT_Int32 flags)
{
    Canvas canvas(width, height);
    // A width of 0 means the same as the height. The face is shared between calls and keeps its
    // last size, so it is set each time.
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
    TextStyle style;
    style.size = float(size);
    const std::vector<TextCaret> carets = font.Carets(text.data(), text.size(), style);
    // Engine draws with y at 0, so its own ascent is the baseline here too, and the two canvases
    // line up by row.
    const int baseline = font.Metrics(float(size)).ascent;
    // Each character lies between two neighbouring carets, and the last caret just closes the last
    // one. Writing c + 1 on the left also keeps an empty list from wrapping below zero.
    for (std::size_t c = 0; c + 1 < carets.size(); ++c) {
        const std::string character = text.substr(carets[c].offset, carets[c + 1].offset - carets[c].offset);
        if (FT_Load_Char(face, CodePoint(character), FT_LOAD_RENDER | flags) == 0) {
            // bitmap_top counts upwards from the baseline while canvas rows count downwards, hence
            // the subtraction: a baseline of 15 and a top of 12 start the glyph at row 3.
            canvas.Place(face->glyph->bitmap, x + carets[c].x + face->glyph->bitmap_left,
                         baseline - face->glyph->bitmap_top);
        }
    }
    return canvas;
}

// Running totals for one size and one hinting mode. main divides them at the end, so the mean is
// per pixel and larger glyphs weigh more.
struct Difference {
    double sum = 0;
    long pixels = 0;
};

// Both canvases must have the same size, since a's length bounds the reading of b.
void Add(Difference& total, const Canvas& a, const Canvas& b)
{
    for (std::size_t i = 0; i < a.coverage.size(); ++i) {
        // Pixels blank in both are left out, or the margins would dilute the mean. Rows 0 200 0
        // and 0 180 40 give a sum of 60 over 2 pixels, a mean of 30.
        if (a.coverage[i] != 0 || b.coverage[i] != 0) {
            total.sum += std::abs(a.coverage[i] - b.coverage[i]);
            ++total.pixels;
        }
    }
}

void WritePicture(FT_Face face, PELKFont& font, const char* path)
{
    const std::string line = "¡Señor Ñandú! AVATAR Wave, 16 px";
    const int size = 24;
    const int width = 520;
    const int band = 36;
    // From top to bottom: the engine, FreeType unhinted, FreeType hinted. They share one width, so
    // appending their pixels in turn stacks them, and the height given to SavePNG must follow
    // their number.
    const Canvas rows[] = {Engine(font, line, size, width, band, 8),
                           FreeType(face, font, line, size, width, band, 8, FT_LOAD_NO_HINTING),
                           FreeType(face, font, line, size, width, band, 8, FT_LOAD_DEFAULT)};
    std::vector<std::uint32_t> pixels;
    for (const Canvas& row : rows) {
        for (const int c : row.coverage) {
            // Repeats the coverage in the three colour bytes to make a grey: 0x80 becomes
            // 0x808080.
            pixels.push_back(std::uint32_t(c) * 0x010101u);
        }
    }
    if (SavePNG(width, band * 3, pixels.data(), path) == 0) {
        std::fprintf(stderr, "no se pudo escribir %s\n", path);
    }
}

} // namespace

int main(int argc, char** argv)
{
    PELKFont font;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The order matters: the face can be opened only once the library has been initialised.
    if (font.LoadFile(FONT.c_str()) != FontStatus::Loaded || FT_Init_FreeType(&library) != 0 ||
        FT_New_Face(library, FONT.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "no se pudo abrir %s\n", FONT.c_str());
        return 1;
    }
    const std::vector<std::string> characters = Characters(SpanishParagraph(2000));
    std::printf("coverage against FreeType, %zu characters of the paragraph, mean |difference| over inked pixels "
                "(0..255):\n",
                characters.size());
    for (const int size : {12, 16, 24, 48}) {
        Difference unhinted;
        Difference hinted;
        // The canvas leaves room around the glyph: at 12 px it is 48 by 24 with the pen at x = 12,
        // so strokes reaching left of the pen are kept.
        const int width = 4 * size;
        const int height = 2 * size;
        for (const std::string& character : characters) {
            const Canvas engine = Engine(font, character, size, width, height, size);
            Add(unhinted, engine, FreeType(face, font, character, size, width, height, size, FT_LOAD_NO_HINTING));
            Add(hinted, engine, FreeType(face, font, character, size, width, height, size, FT_LOAD_DEFAULT));
        }
        std::printf("  %2d px: %5.2f unhinted, %5.2f hinted\n", size, unhinted.sum / double(unhinted.pixels),
                    hinted.sum / double(hinted.pixels));
    }
    if (argc > 1) {
        WritePicture(face, font, argv[1]);
    }
    // The face goes first, because closing the library also destroys the faces still open in it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}
