// Draws the images of the widgets example and writes them as run-length
// encoded TGA files into a folder:
//     make_widget_images <folder>
// widgets_background.tga: 640 x 480, a dark gradient under a faint grid.
// widgets_cursor.tga: 16 x 16, a yellow arrow head on magenta (its colour key).
#include "drawing/buffer.h"
#include "run_length_tga.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

constexpr std::uint32_t CURSOR_KEY = 0xFF00FF;

std::uint32_t Mix(std::uint32_t from, std::uint32_t to, int step, int steps)
{
    std::uint32_t mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = (from >> shift) & 0xFF;
        const int b = (to >> shift) & 0xFF;
        mixed |= static_cast<std::uint32_t>(a + (b - a) * step / steps) << shift;
    }
    return mixed;
}

void DrawBackground(PELKBuffer& image)
{
    constexpr int GRID = 40;
    image.Create(640, 480);
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t ground = Mix(0x22324A, 0x0B0E16, y, image.height - 1);
        const std::uint32_t line = Mix(ground, 0x4A6A8A, 1, 5);
        for (int x = 0; x < image.width; ++x) {
            image.PutPixel(x, y, x % GRID == 0 || y % GRID == 0 ? line : ground);
        }
    }
}

// A right-pointing arrow head over the rows 1 to 14.
bool InArrow(int x, int y)
{
    return y >= 1 && y <= 14 && x >= 1 && x <= 15 - std::abs(2 * y - 15);
}

// The arrow's edge pixels (a neighbour lies outside) form its dark rim.
void DrawCursor(PELKBuffer& image)
{
    image.Create(16, 16);
    image.Clear(CURSOR_KEY);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!InArrow(x, y)) {
                continue;
            }
            const bool rim = !InArrow(x - 1, y) || !InArrow(x + 1, y) || !InArrow(x, y - 1) || !InArrow(x, y + 1);
            image.PutPixel(x, y, rim ? 0x3A2A00 : Mix(0xFFE066, 0xF0A000, x, 14));
        }
    }
}

bool Save(const PELKBuffer& image, const std::string& path)
{
    if (SaveRunLengthTGA(image, path.c_str()) != 1) {
        std::cerr << path << ": cannot write\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_widget_images <folder>\n";
        return 2;
    }
    const std::string folder = argv[1];
    PELKBuffer background;
    DrawBackground(background);
    PELKBuffer cursor;
    DrawCursor(cursor);
    const bool saved = Save(background, folder + "/widgets_background.tga");
    return saved && Save(cursor, folder + "/widgets_cursor.tga") ? 0 : 1;
}
