// Draws the demo's sprite, a shaded ball on a magenta (transparent) ground,
// and writes it as a TGA file: make_sprite <output.tga>
#include "drawing/buffer.h"
#include "image_files/tga_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int SIZE = 48;
constexpr std::uint32_t TRANSPARENT = 0xFF00FF;

std::uint32_t Pack(double r, double g, double b)
{
    auto channel = [](double v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0, 255.0)); };
    return channel(r) << 16 | channel(g) << 8 | channel(b);
}

// Lambert light from the upper left plus a tight highlight; the rim is drawn
// darker so the ball reads well over the white background.
std::uint32_t Shade(double nx, double ny, double nz, double rim)
{
    const double lx = -0.45, ly = -0.6, lz = 0.66;
    const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
    const double reflect = 2 * (nx * lx + ny * ly + nz * lz) * nz - lz;
    const double specular = std::pow(std::max(0.0, reflect), 24);
    const double light = 0.25 + 0.75 * diffuse;
    double r = 235 * light + 255 * specular;
    double g = 92 * light + 255 * specular;
    double b = 40 * light + 255 * specular;
    if (rim > 0.93) {
        r *= 0.45;
        g *= 0.45;
        b *= 0.45;
    }
    return Pack(r, g, b);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sprite <output.tga>\n");
        return 2;
    }
    PELKBuffer sprite(SIZE, SIZE);
    const double centre = (SIZE - 1) / 2.0;
    const double radius = SIZE / 2.0 - 1;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const double nx = (x - centre) / radius;
            const double ny = (y - centre) / radius;
            const double d2 = nx * nx + ny * ny;
            sprite.PutPixel(x, y, d2 > 1 ? TRANSPARENT : Shade(nx, ny, std::sqrt(1 - d2), std::sqrt(d2)));
        }
    }
    return SaveTGA(sprite.width, sprite.height, sprite.GetPixels(), argv[1]) ? 0 : 1;
}
