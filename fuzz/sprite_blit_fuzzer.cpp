// Draws a sprite scaled or transformed with arbitrary sizes (0 to 4096 a
// side, at most 2^12 pixels each), attributes and maps, NaN and infinities
// included: nothing may be read or written outside the buffers, the active
// pixel path must draw what the portable one draws, and BlitScaled must leave
// every pixel outside its rectangle alone.

#include "drawing/buffer.h"
#include "fuzz_input.h"
#include "fuzz_target.h"
#include "simd/pixel_path.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using pelk::fuzz::Input;
using pelk::fuzz::Require;

// A side of 0 to 4096, the other side cut so that the buffer stays small.
void Sides(Input& input, int& width, int& height)
{
    width = static_cast<int>(input.Word() % 4097);
    height = static_cast<int>(input.Word() % 4097);
    constexpr int MAX_AREA = 1 << 12;
    if (width > 0 && height > MAX_AREA / width) {
        height = MAX_AREA / width;
    }
}

void Paint(PELKBuffer& buffer, std::uint32_t seed)
{
    for (int i = 0; i < buffer.width * buffer.height; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Runs of transparent and opaque alphas, as sprites have.
        const std::uint32_t alpha = (seed >> 28) < 5 ? 0u : (seed >> 28) < 10 ? 0xFFu : seed >> 24;
        buffer.pixels[i] = alpha << 24 | (seed >> 4 & 0x00FFFFFFu);
    }
}

struct Drawing {
    bool scaled;
    bool ontoItself;
    int x, y, width, height;
    float centreX, centreY, angle, scaleX, scaleY;
    int filter;
};

void Draw(const Drawing& d, PELKBuffer& source, PELKBuffer& destination)
{
    PELKBuffer& target = d.ontoItself ? source : destination;
    if (d.scaled) {
        source.BlitScaled(&target, d.x, d.y, d.width, d.height, d.filter);
    } else {
        source.BlitTransformed(&target, d.centreX, d.centreY, d.angle, d.scaleX, d.scaleY, d.filter);
    }
}

std::vector<std::uint32_t> PixelsOf(const PELKBuffer& buffer)
{
    return std::vector<std::uint32_t>(buffer.pixels, buffer.pixels + std::size_t(buffer.width) * buffer.height);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input input(data, size);
    const std::uint32_t flags = input.Word();
    Drawing d{};
    d.scaled = (flags & 1) != 0;
    d.ontoItself = (flags & 0x30) == 0x30;
    // Now and then a filter that does not exist.
    const std::uint32_t filterBits = flags >> 20 & 0xF;
    d.filter = filterBits == 15 ? 2 : filterBits == 14 ? -1 : int(flags >> 8 & 1);
    int sourceWidth = 0;
    int sourceHeight = 0;
    int destinationWidth = 0;
    int destinationHeight = 0;
    Sides(input, sourceWidth, sourceHeight);
    Sides(input, destinationWidth, destinationHeight);
    const std::uint32_t seed = input.Word();
    const float factor = (flags & 0x400) != 0 ? input.Real() : 0.0f;
    const std::uint32_t key = (flags & 0x800) != 0 ? input.Word() : NO_COLOR_KEY;
    d.x = static_cast<std::int32_t>(input.Word());
    d.y = static_cast<std::int32_t>(input.Word());
    d.width = static_cast<std::int32_t>(input.Word());
    d.height = static_cast<std::int32_t>(input.Word());
    if ((flags & 0x1000) != 0) {
        // Rectangles near the destination, as most calls draw.
        d.x %= 4097;
        d.y %= 4097;
        d.width %= 8193;
        d.height %= 8193;
    }
    d.centreX = input.Real();
    d.centreY = input.Real();
    d.angle = input.Real();
    d.scaleX = input.Real();
    d.scaleY = (flags & 0x2000) != 0 ? d.scaleX : input.Real();

    // The same drawing on the portable path and on the active one.
    std::vector<std::uint32_t> results[2];
    const pelk::detail::PixelPath active = pelk::detail::ActivePixelPath();
    for (int pass = 0; pass < 2; ++pass) {
        pelk::detail::ForcePixelPath(pass == 0 ? pelk::detail::PixelPath::Portable : active);
        PELKBuffer source(sourceWidth, sourceHeight);
        PELKBuffer destination(destinationWidth, destinationHeight);
        Paint(source, seed);
        Paint(destination, ~seed);
        source.SetAlpha(factor);
        // A key that some pixel has.
        const bool keyed = key != NO_COLOR_KEY && source.pixels != nullptr;
        source.SetColorKey(keyed ? source.pixels[key % std::uint32_t(source.width * source.height)] : key);
        source.SetPixelAlpha(int(flags >> 16 & 1));
        const std::vector<std::uint32_t> before = PixelsOf(destination);
        Draw(d, source, destination);
        results[pass] = PixelsOf(d.ontoItself ? source : destination);
        if (d.scaled && !d.ontoItself) {
            for (int y = 0; y < destination.height; ++y) {
                for (int x = 0; x < destination.width; ++x) {
                    const bool inside = x >= std::int64_t(d.x) && x < std::int64_t(d.x) + d.width &&
                                        y >= std::int64_t(d.y) && y < std::int64_t(d.y) + d.height;
                    if (!inside) {
                        Require(destination.GetPixel(x, y) == before[std::size_t(y) * destination.width + x]);
                    }
                }
            }
        }
    }
    pelk::detail::ForcePixelPath(active);
    Require(results[0] == results[1]);
    return 0;
}
