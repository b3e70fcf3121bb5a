// BlitScaled and BlitTransformed: small cases worked out by hand, the limits,
// and seeded random draws against the sampling rule applied to every
// destination pixel, once on every pixel path the CPU has.

#include "drawing/alpha_rule.h"
#include "drawing/bilinear_rule.h"
#include "drawing/blend.h"
#include "drawing/buffer.h"
#include "drawing/sample_map.h"
#include "support/forced_pixel_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace pelk::detail;

// The key is compared with the whole 32-bit pixel, so a texel with the same colour but a non-zero
// high byte is drawn, not skipped.
constexpr std::uint32_t KEY = 0x00FF00FFu;
// The non-zero high byte lets a test see whether a draw kept or replaced it.
constexpr std::uint32_t BACKGROUND = 0x11223344u;

// A snapshot of the whole picture, rows packed without padding. Comparing whole pictures also
// catches stray writes outside the drawn area.
std::vector<std::uint32_t> PixelsOf(const PELKBuffer& buffer)
{
    return std::vector<std::uint32_t>(buffer.pixels, buffer.pixels + buffer.width * buffer.height);
}

// Gives pixel i the value (i + 1) << 16, so that a texel fetched from the wrong place shows. From
// i = 255 on the number spills into the high byte; the values stay distinct and non-zero up to
// 65535 pixels, well above the 12288 used here.
void Number(PELKBuffer& buffer)
{
    for (int i = 0; i < buffer.width * buffer.height; ++i) {
        buffer.pixels[i] = 0x00010000u * std::uint32_t(i + 1);
    }
}

// --- The rule, pixel by pixel ------------------------------------------------

// A nearest texel drawn as Blit draws a source pixel.
std::uint32_t DrawnTexel(const PELKBuffer& source, std::uint32_t old, std::uint32_t texel)
{
    // The key is tested before any mixing: a key texel leaves the destination pixel as it was,
    // with or without pixel alpha.
    if (source.colorKey != NO_COLOR_KEY && texel == source.colorKey) {
        return old;
    }
    // With the pixel-alpha flag the texel's own alpha and the buffer's opacity combine into one
    // share, which decides how far the texel replaces the old pixel.
    if (source.GetPixelAlpha() != 0) {
        return MixByShare(old, texel, DrawnShare(texel, OpacityOf(source.alpha)));
    }
    // Factor 0 copies the texel whole, high byte included, instead of sending it through the mix.
    return source.alpha == 0.0f ? texel : BlendFactor(source.alpha).Mix(old, texel);
}

// The initialisers go by position. The two flags next to each other are first the key's, then
// pixel alpha's; swapped, they would still compile.
SampledImage ImageOf(const PELKBuffer& source)
{
    return SampledImage{source.pixels,
                        source.width,
                        source.height,
                        source.colorKey,
                        source.colorKey != NO_COLOR_KEY,
                        source.GetPixelAlpha() != 0,
                        OpacityOf(source.alpha)};
}

// Needs low <= high. The callers pass 0 and (size - 1) << 16, which holds for a source of at least
// one pixel.
std::int64_t Clamp(std::int64_t value, std::int64_t low, std::int64_t high)
{
    return value < low ? low : value > high ? high : value;
}

// Builds the wanted picture in a copy of the destination, so pixels outside the rectangle keep
// their values and the source is read unchanged even when both arguments are the same buffer. A
// filter other than FILTER_NEAREST is taken as bilinear here, so unknown filters must not be
// passed.
std::vector<std::uint32_t> ExpectedScaled(const PELKBuffer& source, const PELKBuffer& destination, int x, int y,
                                          int width, int height, int filter)
{
    std::vector<std::uint32_t> expected = PixelsOf(destination);
    // The far edge is added in 64 bits because y + height can pass the int range when the height
    // is near INT_MAX. The loops are cut to the destination, but Y - y still counts from the
    // rectangle's own top, so clipping doesn't shift the picture.
    for (std::int64_t Y = std::max(y, 0); Y < std::min<std::int64_t>(std::int64_t(y) + height, destination.height);
         ++Y) {
        for (std::int64_t X = std::max(x, 0); X < std::min<std::int64_t>(std::int64_t(x) + width, destination.width);
             ++X) {
            // The centre's point, floor(65536 * (k + 1/2) * source / size).
            const std::int64_t u = 65536 * (2 * (X - x) + 1) * source.width / (2 * std::int64_t(width));
            // Rows work as columns do. For 2 source rows drawn 4 high, k = 1 gives 65536 * 3 * 2 /
            // 8 = 49152, three quarters into texel 0, and k = 2 gives 81920, a quarter into texel
            // 1. Y - y is never negative here, so the integer division is a floor.
            const std::int64_t v = 65536 * (2 * (Y - y) + 1) * source.height / (2 * std::int64_t(height));
            std::uint32_t& pixel = expected[std::size_t(Y * destination.width + X)];
            // Points are 16.16 fixed point, so the shift by 16 gives the index of the texel that
            // contains the point.
            if (filter == FILTER_NEAREST) {
                pixel = DrawnTexel(source, pixel, source.GetPixel(int(u >> 16), int(v >> 16)));
            } else {
                // Bilinear weights count from texel centres, which lie half a texel (32768) in.
                // The clamp holds points beyond the outermost centres at the edge texels, so a
                // scaled picture does not fade at its border.
                const std::int64_t sx = Clamp(u - 32768, 0, std::int64_t(source.width - 1) << 16);
                const std::int64_t sy = Clamp(v - 32768, 0, std::int64_t(source.height - 1) << 16);
                pixel = CompositeOver(pixel, BilinearSample(ImageOf(source), sx, sy), OpacityOf(source.alpha));
            }
        }
    }
    return expected;
}

// Visits every destination pixel instead of a bounding box, so a draw that cuts its area too
// tightly shows up as a mismatch. The map leads from destination pixels back to source points, and
// pixels whose point misses the source keep their old value under nearest sampling.
std::vector<std::uint32_t> ExpectedTransformed(const PELKBuffer& source, const PELKBuffer& destination,
                                               const AffineMap& map, int filter)
{
    std::vector<std::uint32_t> expected = PixelsOf(destination);
    for (int Y = 0; Y < destination.height; ++Y) {
        for (int X = 0; X < destination.width; ++X) {
            // Each point is computed from the origin rather than by adding steps along the row, so
            // no error can build up from pixel to pixel.
            const std::int64_t u = map.u0 + X * map.uPerX + Y * map.uPerY;
            const std::int64_t v = map.v0 + X * map.vPerX + Y * map.vPerY;
            std::uint32_t& pixel = expected[std::size_t(Y * destination.width + X)];
            if (filter == FILTER_BILINEAR) {
                // Unlike in ExpectedScaled the point is not clamped: points off the image reach
                // BilinearSample as they are.
                pixel = CompositeOver(pixel, BilinearSample(ImageOf(source), u - 32768, v - 32768),
                                      OpacityOf(source.alpha));
            } else if (u >= 0 && v >= 0 && u >> 16 < source.width && v >> 16 < source.height) {
                // Both points are known to be inside the source here, so the shifted values are
                // valid column and row numbers.
                pixel = DrawnTexel(source, pixel, source.GetPixel(int(u >> 16), int(v >> 16)));
            }
        }
    }
    return expected;
}

// --- Cases worked out by hand ------------------------------------------------

TEST(BlitScaledTest, NearestDoublingRepeatsEachPixelInATwoByTwoBlock)
{
    PELKBuffer source(2, 2);
    Number(source);
    PELKBuffer destination(6, 6);
    destination.Clear(BACKGROUND);

    source.BlitScaled(&destination, 1, 1, 4, 4, FILTER_NEAREST);

    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            // The rectangle covers 1 to 4 in both directions, since 1 + 4 = 5 is exclusive. That
            // leaves a border on all four sides to catch a draw that is one pixel too large.
            const bool inside = x >= 1 && x < 5 && y >= 1 && y < 5;
            ASSERT_EQ(destination.GetPixel(x, y), inside ? source.GetPixel((x - 1) / 2, (y - 1) / 2) : BACKGROUND)
                << x << ", " << y;
        }
    }
}

TEST(BlitScaledTest, BilinearRampHoldsTheEdgeTexels)
{
    PELKBuffer source(2, 1);
    source.PutPixel(0, 0, 0x000000u);
    source.PutPixel(1, 0, 0xFFFFFFu);
    PELKBuffer destination(4, 1);
    // The high byte 0xAB has to survive the bilinear draw, while the three colour channels are
    // replaced.
    destination.Clear(0xAB000000u);

    source.BlitScaled(&destination, 0, 0, 4, 1, FILTER_BILINEAR);

    // Points -1/4 (held at 0), 1/4, 3/4 and 5/4 (held at 1) of a texel.
    const std::vector<std::uint32_t> expected{0xAB000000u, 0xAB404040u, 0xABBFBFBFu, 0xABFFFFFFu};
    // A quarter of 255 is 63.75 and gives 0x40, three quarters are 191.25 and give 0xBF: the
    // results are rounded to nearest, not truncated.
    EXPECT_EQ(PixelsOf(destination), expected);
}

TEST(BlitScaledTest, BilinearScalingOfAnOpaqueColourFillsExactlyTheRectangle)
{
    PELKBuffer source(7, 5);
    source.Clear(0x00C08040u);
    // For the 7 x 5 source these sizes shrink it, keep its width and enlarge it. At x = -2, size 1
    // ends left of the destination and draws nothing, and size 3 leaves a single visible column.
    for (const int size : {1, 3, 7, 20, 33}) {
        PELKBuffer destination(40, 40);
        destination.Clear(BACKGROUND);
        source.BlitScaled(&destination, -2, 5, size, size + 1, FILTER_BILINEAR);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                // The right end is -2 + size and the bottom end 5 + (size + 1), both exclusive.
                const bool inside = x < size - 2 && y >= 5 && y < size + 6;
                // Mixing equal texels must give back exactly their colour, without a rounding
                // loss, and the high byte 0x11 stays from the background.
                ASSERT_EQ(destination.GetPixel(x, y), inside ? 0x11C08040u : BACKGROUND)
                    << "size " << size << " at " << x << ", " << y;
            }
        }
    }
}

TEST(BlitTransformedTest, AQuarterTurnTurnsTheRowDownwards)
{
    PELKBuffer source(3, 1);
    Number(source);
    PELKBuffer destination(10, 10);
    destination.Clear(BACKGROUND);

    // (5.5, 5.5) is the centre of pixel (5, 5), so the middle texel lands there and its neighbours
    // on the rows above and below. Rows count downwards, so a positive angle carries the right end
    // of the sprite down.
    source.BlitTransformed(&destination, 5.5f, 5.5f, float(M_PI / 2), 1.0f, 1.0f, FILTER_NEAREST);

    std::vector<std::uint32_t> expected(100, BACKGROUND);
    expected[4 * 10 + 5] = source.GetPixel(0, 0);
    expected[5 * 10 + 5] = source.GetPixel(1, 0);
    expected[6 * 10 + 5] = source.GetPixel(2, 0);
    EXPECT_EQ(PixelsOf(destination), expected);
}

// At the sprite's own size and a whole-pixel place, nearest sampling draws
// what Blit draws, under every attribute.
TEST(BlitScaledTest, OwnSizeNearestDrawsWhatBlitDraws)
{
    struct Attributes {
        float alpha;
        std::uint32_t key;
        int pixelAlpha;
    };
    // Covers copying, the key, mixing, pixel alpha and mixtures of them; the last case has a
    // factor above 1.
    const Attributes cases[] = {
        {0.0f, NO_COLOR_KEY, 0}, {0.0f, KEY, 0}, {0.4f, NO_COLOR_KEY, 0}, {0.4f, KEY, 0},
        {0.0f, NO_COLOR_KEY, 1}, {0.3f, KEY, 1}, {2.0f, NO_COLOR_KEY, 0},
    };
    std::mt19937 random(7);
    PELKBuffer source(9, 6);
    for (int i = 0; i < 54; ++i) {
        // Every fourth pixel is the key, so keyed cases skip some and draw others. The rest are
        // random in all 32 bits, which gives varied alphas to the pixel-alpha cases.
        source.pixels[i] = i % 4 == 0 ? KEY : std::uint32_t(random());
    }
    for (const Attributes& a : cases) {
        source.SetAlpha(a.alpha);
        source.SetColorKey(a.key);
        source.SetPixelAlpha(a.pixelAlpha);
        PELKBuffer blitted(12, 8);
        PELKBuffer scaled(12, 8);
        PELKBuffer turned(12, 8);
        for (PELKBuffer* destination : {&blitted, &scaled, &turned}) {
            destination->Clear(BACKGROUND);
        }
        // At (5, -2) the 9 x 6 sprite loses its top two rows and its last two columns in the 12 x
        // 8 destination, so clipping is compared as well.
        source.Blit(&blitted, 5, -2);
        source.BlitScaled(&scaled, 5, -2, 9, 6, FILTER_NEAREST);
        // BlitTransformed takes the centre, not the corner: 5 + 9 / 2 = 9.5 and -2 + 6 / 2 = 1.
        source.BlitTransformed(&turned, 9.5f, 1.0f, 0.0f, 1.0f, 1.0f, FILTER_NEAREST);
        EXPECT_EQ(PixelsOf(scaled), PixelsOf(blitted)) << a.alpha << " " << a.key << " " << a.pixelAlpha;
        EXPECT_EQ(PixelsOf(turned), PixelsOf(blitted)) << a.alpha << " " << a.key << " " << a.pixelAlpha;
    }
}

// --- Limits: nothing drawn, or drawn within the rule, never a fault -----------

TEST(BlitTransformedTest, ArgumentsWithoutAPictureDrawNothing)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    struct Transform {
        const char* name;
        float centreX, centreY, angle, scaleX, scaleY;
        int filter;
    };
    // clang-format off
    const Transform transforms[] = {
        {"nan angle", 4, 4, nan, 1, 1, FILTER_NEAREST},     {"infinite angle", 4, 4, infinity, 1, 1, FILTER_BILINEAR},
        {"nan scale", 4, 4, 0, nan, 1, FILTER_NEAREST},     {"infinite scale", 4, 4, 0, 1, -infinity, FILTER_BILINEAR},
        {"zero scale", 4, 4, 0, 0, 1, FILTER_NEAREST},      {"zero scale y", 4, 4, 0, 1, -0.0f, FILTER_BILINEAR},
        {"nan centre", nan, 4, 0, 1, 1, FILTER_NEAREST},    {"infinite centre", 4, -infinity, 0, 1, 1, FILTER_BILINEAR},
        {"far centre", 1e30f, 4, 0, 1, 1, FILTER_NEAREST},  {"shrunk away", 4, 4, 0, 1e-30f, 1e-30f, FILTER_BILINEAR},
        {"unknown filter", 4, 4, 0, 1, 1, 2},               {"negative filter", 4, 4, 0, 1, 1, -1},
    };
    // clang-format on
    PELKBuffer source(4, 4);
    // Differs from BACKGROUND in each channel, so a pixel drawn by mistake can't go unnoticed.
    source.Clear(0x00ABCDEFu);
    // Apart from the one or two values its name points at, each row is an ordinary transform that
    // would put the 4 x 4 sprite in the middle of the destination.
    for (const Transform& t : transforms) {
        PELKBuffer destination(8, 8);
        destination.Clear(BACKGROUND);
        source.BlitTransformed(&destination, t.centreX, t.centreY, t.angle, t.scaleX, t.scaleY, t.filter);
        EXPECT_EQ(PixelsOf(destination), std::vector<std::uint32_t>(64, BACKGROUND)) << t.name;
    }
}

TEST(BlitScaledTest, RectanglesWithoutPixelsOrOutsideDrawNothing)
{
    struct Rectangle {
        int x, y, width, height, filter;
    };
    // clang-format off
    const Rectangle rectangles[] = {
        {0, 0, 0, 4, FILTER_NEAREST}, {0, 0, 4, 0, FILTER_BILINEAR}, {0, 0, -4, 4, FILTER_NEAREST},
        {0, 0, 4, INT_MIN, FILTER_BILINEAR}, {8, 0, 4, 4, FILTER_NEAREST}, {0, 8, 4, 4, FILTER_BILINEAR},
        {-4, 0, 4, 4, FILTER_NEAREST}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX, FILTER_BILINEAR},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, FILTER_NEAREST}, {0, 0, 4, 4, 7},
    };
    // clang-format on
    PELKBuffer source(4, 4);
    source.Clear(0x00ABCDEFu);
    PELKBuffer empty;
    for (const Rectangle& r : rectangles) {
        PELKBuffer destination(8, 8);
        destination.Clear(BACKGROUND);
        source.BlitScaled(&destination, r.x, r.y, r.width, r.height, r.filter);
        EXPECT_EQ(PixelsOf(destination), std::vector<std::uint32_t>(64, BACKGROUND))
            << r.x << " " << r.y << " " << r.width << " " << r.height;
    }
    PELKBuffer destination(8, 8);
    destination.Clear(BACKGROUND);
    // Of these six calls the first two, from an empty source, could change the destination checked
    // below. The other four draw to an empty buffer or to null and only have to return.
    empty.BlitScaled(&destination, 0, 0, 4, 4, FILTER_NEAREST);
    empty.BlitTransformed(&destination, 4, 4, 0, 1, 1, FILTER_BILINEAR);
    source.BlitScaled(&empty, 0, 0, 4, 4, FILTER_NEAREST);
    source.BlitTransformed(&empty, 0, 0, 0, 1, 1, FILTER_BILINEAR);
    source.BlitScaled(nullptr, 0, 0, 4, 4, FILTER_NEAREST);
    source.BlitTransformed(nullptr, 0, 0, 0, 1, 1, FILTER_BILINEAR);
    EXPECT_EQ(PixelsOf(destination), std::vector<std::uint32_t>(64, BACKGROUND));
}

// The stepped points are ScaledPoint's at every k, from any start, at the
// bounds of source and size too.
TEST(ScaledPointsTest, StepsThroughScaledPointExactly)
{
    // The cases reach from a single point to numbers where the plain product 65536 * (2k + 1) *
    // source is near 2^75 and no longer fits 64 bits, as in the last row.
    const struct {
        std::int64_t first;
        std::int64_t source;
        std::int64_t size;
    } cases[] = {
        {0, 1, 1},
        {0, 1024, 512},
        {0, 512, 1024},
        {3, 7, 3000},
        {0, 4096, INT_MAX},
        {1 << 30, 4096, INT_MAX},
        {0, 1 << 26, 3},
        {0, (1 << 26) - 1, 65537},
        {0xFFFFFF00LL, 1 << 26, 0xFFFFFFFFLL},
    };
    for (const auto& c : cases) {
        ScaledPoints points(c.first, c.source, c.size);
        // At most 5000 points a case, and none at or past size: the last row checks 255 points,
        // the row with size 3 just three.
        const std::int64_t end = std::min(c.size, c.first + 5000);
        for (std::int64_t k = c.first; k < end; ++k) {
            // Stops at the first difference, since each point follows from the steps before it and
            // later ones would most likely be wrong too.
            ASSERT_EQ(points.Next(), ScaledPoint(k, c.source, c.size))
                << "k " << k << ", source " << c.source << ", size " << c.size;
        }
    }
}

// Sizes near the int range and a scale so large that one texel covers the
// destination; the largest sides the fuzz target uses stay within the rule.
TEST(BlitScaledTest, ExtremeSizesAndScalesStayWithinTheRule)
{
    PELKBuffer source(4096, 3);
    Number(source);
    for (const int filter : {FILTER_NEAREST, FILTER_BILINEAR}) {
        PELKBuffer destination(16, 4);
        destination.Clear(BACKGROUND);
        // Destination column 0 is column 2^30 of the scaled picture. Its point is 65536 * (2^31 +
        // 1) * 4096 / (2 * INT_MAX), which floors to 2^27, the left edge of texel 2048; all
        // sixteen columns stay within that texel.
        const int x = -(1 << 30);
        std::vector<std::uint32_t> expected = ExpectedScaled(source, destination, x, -1, INT_MAX, 5, filter);
        source.BlitScaled(&destination, x, -1, INT_MAX, 5, filter);
        EXPECT_EQ(PixelsOf(destination), expected) << filter;

        destination.Clear(BACKGROUND);
        // Taken with the same arguments as the draw below. The dereference relies on these finite,
        // non-zero scales having a map.
        const AffineMap map = *TransformedMap(4096, 3, 8.0f, 2.0f, 0.3f, 1e30f, -1e30f);
        // At scale 1e30 a step of one destination pixel is far less than 1/65536 of a texel and
        // becomes 0, so a whole row samples one point.
        EXPECT_EQ(map.uPerX, 0);
        expected = ExpectedTransformed(source, destination, map, filter);
        source.BlitTransformed(&destination, 8.0f, 2.0f, 0.3f, 1e30f, -1e30f, filter);
        EXPECT_EQ(PixelsOf(destination), expected) << filter;
        // Guards against a hollow pass, in which the rule and the draw both leave the background
        // alone.
        EXPECT_NE(destination.GetPixel(0, 0), BACKGROUND);
    }
}

// --- Random draws on every path ----------------------------------------------

class SpriteRandomness {
public:
    // A fixed seed repeats the same cases on each run. Every draw advances the one engine, so
    // adding or reordering calls changes all cases after it. The standard leaves the
    // distributions' algorithms open, so another standard library may give other cases.
    explicit SpriteRandomness(unsigned seed) : engine(seed) {}

    // Both ends are included, whereas Real leaves out its high end.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine); }
    float Real(float low, float high) { return std::uniform_real_distribution<float>(low, high)(engine); }

    // Alphas in runs of 0, 255 and anything; the key now and then.
    void Paint(PELKBuffer& buffer)
    {
        // The outer loop has no step of its own: the runs advance i, and as each is at least one
        // pixel long the loop ends. The inner bound cuts the last run at the buffer's end.
        for (int i = 0; i < buffer.width * buffer.height;) {
            const int kind = Between(0, 3);
            for (int run = Between(1, 12); run > 0 && i < buffer.width * buffer.height; --run, ++i) {
                const std::uint32_t alpha = kind == 0 ? 0u : kind == 1 ? 255u : std::uint32_t(Between(0, 255));
                // In runs of kind 3 about one pixel in three is the key; the others there have
                // random alphas, as in kind 2. The key draw happens just for kind 3, because &&
                // stops early.
                buffer.pixels[i] = kind == 3 && Between(0, 2) == 0 ? KEY : alpha << 24 | (engine() & 0x00FFFFFFu);
            }
        }
    }

    // A painted sprite with random attributes and a painted destination.
    void Buffers(PELKBuffer& source, PELKBuffer& destination)
    {
        // The size has to be set before Paint, which fills width * height pixels. The destination
        // gets no attributes, since the source's decide how a sprite is drawn.
        source.Create(Between(1, 40), Between(1, 30));
        Paint(source);
        Attributes(source);
        destination.Create(Between(1, 70), Between(1, 50));
        Paint(destination);
    }

    void Attributes(PELKBuffer& buffer)
    {
        // 0 stands twice so that a third of the sprites take the path without a factor. The random
        // entry is drawn on each call, even when another one is picked.
        const float factors[] = {0.0f, 0.0f, 0.25f, 0.5f, 1.0f, Real(0.0f, 1.0f)};
        buffer.SetAlpha(factors[Between(0, 5)]);
        buffer.SetColorKey(Between(0, 1) == 0 ? NO_COLOR_KEY : KEY);
        buffer.SetPixelAlpha(Between(0, 1));
    }

    std::mt19937 engine;
};

class SpriteReferenceTest : public PixelPathTest {};

TEST_P(SpriteReferenceTest, ScaledBlitsMatchTheRuleAtEveryPixel)
{
    SpriteRandomness random(1201);
    for (int round = 0; round < 400; ++round) {
        PELKBuffer source;
        PELKBuffer destination;
        random.Buffers(source, destination);
        // Starts from -60 up to the destination's width, with sizes up to 100, give rectangles cut
        // at either side, covering everything, or lying wholly outside.
        const int x = random.Between(-60, destination.width);
        const int y = random.Between(-60, destination.height);
        const int width = random.Between(1, 100);
        const int height = random.Between(1, 100);
        // Alternates the filters, which counts on their two constants being 0 and 1.
        const int filter = round % 2;
        // Has to be computed before the draw, because it starts from the destination's old pixels.
        const std::vector<std::uint32_t> expected = ExpectedScaled(source, destination, x, y, width, height, filter);

        source.BlitScaled(&destination, x, y, width, height, filter);

        ASSERT_EQ(PixelsOf(destination), expected) << "round " << round;
    }
}

TEST_P(SpriteReferenceTest, TransformedBlitsMatchTheRuleAtEveryPixel)
{
    SpriteRandomness random(4711);
    for (int round = 0; round < 400; ++round) {
        PELKBuffer source;
        PELKBuffer destination;
        random.Buffers(source, destination);
        const float centreX = random.Real(-20.0f, float(destination.width + 20));
        const float centreY = random.Real(-20.0f, float(destination.height + 20));
        // A quarter of the angles are multiples of a quarter turn, where sprite edges run along
        // pixel edges; the others go a little past a full turn either way.
        const float angle = random.Between(0, 3) == 0 ? float(random.Between(-4, 4) * M_PI / 2) : random.Real(-7, 7);
        const float sign = random.Between(0, 3) == 0 ? -1.0f : 1.0f;
        const float scaleX = sign * random.Real(0.2f, 4.0f);
        // A third of the sprites keep their proportions. The others take an independent scaleY,
        // which may mirror the sprite or flatten it almost to nothing.
        const float scaleY = random.Between(0, 2) == 0 ? scaleX : random.Real(-4.0f, 4.0f);
        const int filter = round % 2;
        const std::optional<AffineMap> map =
            TransformedMap(source.width, source.height, centreX, centreY, angle, scaleX, scaleY);
        // Fatal, as the next line dereferences the map.
        ASSERT_TRUE(map);
        const std::vector<std::uint32_t> expected = ExpectedTransformed(source, destination, *map, filter);

        source.BlitTransformed(&destination, centreX, centreY, angle, scaleX, scaleY, filter);

        ASSERT_EQ(PixelsOf(destination), expected) << "round " << round;
    }
}

// Rows long enough for many vectors of picked texels: halved (texels picked
// from whole vectors of the row, up to its last column), shrunk three and
// seven times (picked one by one), enlarged; opaque and keyed.
TEST_P(SpriteReferenceTest, NearestScalingOfLongRowsMatchesTheRule)
{
    struct Case {
        int sourceWidth;
        int width;
    };
    // 64 to 32 and 1024 to 512 are exact halves and 203 to 101 is just off one; 700 to 100 is
    // exactly seven times, 300 to 97 a little over three.
    const Case cases[] = {{64, 32}, {203, 101}, {1024, 512}, {300, 97}, {700, 100}, {17, 40}};
    SpriteRandomness random(8);
    for (const Case& c : cases) {
        for (const std::uint32_t key : {NO_COLOR_KEY, KEY}) {
            PELKBuffer source(c.sourceWidth, 6);
            random.Paint(source);
            source.SetColorKey(key);
            // Drawn from column 1 and 3 rows high, the picture leaves one column on the left, two
            // on the right and the bottom row, where a vector writing past its row would show.
            PELKBuffer destination(c.width + 3, 4);
            random.Paint(destination);
            const std::vector<std::uint32_t> expected =
                ExpectedScaled(source, destination, 1, 0, c.width, 3, FILTER_NEAREST);

            source.BlitScaled(&destination, 1, 0, c.width, 3, FILTER_NEAREST);

            EXPECT_EQ(PixelsOf(destination), expected) << c.sourceWidth << " to " << c.width << " key " << key;
        }
    }
}

// Wider than the SIMD functions take: the plain rule draws it.
TEST_P(SpriteReferenceTest, SourcesWiderThanTheVectorFunctionsTakeMatchTheRule)
{
    SpriteRandomness random(99);
    PELKBuffer source(20000, 2);
    random.Paint(source);
    source.SetPixelAlpha(1);
    PELKBuffer destination(64, 8);
    random.Paint(destination);
    // Scale 0.01 brings the 20000 columns down to 200, still wider than the 64-pixel destination,
    // and scale 3 makes the two rows 6 high, so much of the picture is visible.
    const AffineMap map = *TransformedMap(20000, 2, 32.0f, 4.0f, 0.1f, 0.01f, 3.0f);
    const std::vector<std::uint32_t> expected = ExpectedTransformed(source, destination, map, FILTER_BILINEAR);
    source.BlitTransformed(&destination, 32.0f, 4.0f, 0.1f, 0.01f, 3.0f, FILTER_BILINEAR);
    EXPECT_EQ(PixelsOf(destination), expected);
}

// A buffer drawn onto itself samples its pixels as they were before.
TEST_P(SpriteReferenceTest, DrawingABufferOntoItselfSamplesItsOldPixels)
{
    SpriteRandomness random(31);
    for (int round = 0; round < 40; ++round) {
        PELKBuffer buffer(random.Between(1, 30), random.Between(1, 30));
        random.Paint(buffer);
        random.Attributes(buffer);
        // The copy is drawn onto itself while buffer keeps the old pixels for the rule. The
        // attributes are carried over one by one, since CopyFrom is given nothing but the pixels.
        PELKBuffer copy(buffer.width, buffer.height);
        copy.CopyFrom(buffer.pixels);
        copy.SetAlpha(buffer.alpha);
        copy.SetColorKey(buffer.colorKey);
        copy.SetPixelAlpha(buffer.GetPixelAlpha());
        const int filter = round % 2;
        const float angle = random.Real(-3, 3);
        // Together with round % 2 this goes through both operations with both filters in each four
        // rounds, ten times in all.
        if (round % 4 < 2) {
            copy.BlitScaled(&copy, 0, 0, buffer.width, buffer.height, filter);
            // The same buffer serves as source and old destination, which works because the rule
            // writes to its own copy.
            const std::vector<std::uint32_t> expected =
                ExpectedScaled(buffer, buffer, 0, 0, buffer.width, buffer.height, filter);
            EXPECT_EQ(PixelsOf(copy), expected) << "round " << round;
        } else {
            const AffineMap map = *TransformedMap(buffer.width, buffer.height, 10.0f, 10.0f, angle, 1.5f, 1.5f);
            // Turned and enlarged about (10, 10), the picture reads pixels that an in-place draw
            // could already have overwritten.
            copy.BlitTransformed(&copy, 10.0f, 10.0f, angle, 1.5f, 1.5f, filter);
            EXPECT_EQ(PixelsOf(copy), ExpectedTransformed(buffer, buffer, map, filter)) << "round " << round;
        }
    }
}

// TEST_P tests run only for suites instantiated like this; the plain TEST cases above are not
// repeated for each path.
PELK_INSTANTIATE_FOR_EVERY_PIXEL_PATH(SpriteReferenceTest);

} // namespace
