// The row-loop blits and fills against a plain per-pixel version of the
// drawing rule, on seeded random sources, rectangles, offsets and attributes,
// once on every pixel path the CPU has.

#include "drawing/buffer.h"
#include "drawing/pixel_kernels.h"
#include "support/forced_pixel_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The low 8 bits of the channel truncated toward zero, for any finite
// channel (fmod is exact); 0 when it is infinite or NaN.
std::uint32_t ReferenceLowByte(double channel)
{
    if (!std::isfinite(channel)) {
        return 0;
    }
    const double low = std::fmod(std::trunc(channel), 256.0);
    return std::uint32_t(low < 0.0 ? low + 256.0 : low);
}

// The factor is clamped to [0, 1] first, NaN counting as 1.
std::uint32_t ReferenceMix(std::uint32_t old, std::uint32_t value, float factor)
{
    const float used = std::isnan(factor) ? 1.0f : std::clamp(factor, 0.0f, 1.0f);
    std::uint32_t mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double channel =
            double((old >> shift) & 0xFF) * double(used) + double((value >> shift) & 0xFF) * (1.0 - double(used));
        mixed |= ReferenceLowByte(channel) << shift;
    }
    return mixed;
}

// The per-pixel-alpha rule in plain integer division: the opacity is
// round(255 * (1 - alpha)) clamped to [0, 255], NaN as 0.
std::uint32_t ReferenceMixByAlpha(std::uint32_t old, std::uint32_t value, std::uint32_t pixelAlpha, float factor)
{
    const double opacity = std::clamp(1.0 - double(factor), 0.0, 1.0);
    const std::uint32_t scale = std::isnan(factor) ? 0 : std::uint32_t(std::floor(opacity * 255.0 + 0.5));
    const std::uint32_t a = (pixelAlpha * scale + 127) / 255;
    std::uint32_t mixed = old & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        mixed |= (((value >> shift) & 0xFF) * a + ((old >> shift) & 0xFF) * (255 - a) + 127) / 255 << shift;
    }
    return mixed;
}

// The clip steps and the per-pixel loop written out plainly, one pixel at a
// time, as the reference every faster path must match; fill is true for the
// masked fills.
void ReferenceDraw(const PELKBuffer& s, std::uint32_t* destination, int W, int H, int sx0, int sy0, int sx1, int sy1,
                   int dx, int dy, bool fill, std::uint32_t color)
{
    if (dx >= W || dy >= H) {
        return;
    }
    if (sx1 - sx0 + dx >= W) {
        sx1 = W - dx + sx0;
    }
    if (sy1 - sy0 + dy >= H) {
        sy1 = H - dy + sy0;
    }
    if (sx1 - sx0 + dx < 0 || sy1 - sy0 + dy < 0) {
        return;
    }
    if (dx < 0) {
        sx0 = sx0 - dx;
        dx = 0;
    }
    if (dy < 0) {
        sy0 = sy0 - dy;
        dy = 0;
    }
    for (int y = sy0; y < sy1; ++y) {
        for (int x = sx0; x < sx1; ++x) {
            const std::uint32_t pixel = s.GetPixel(x, y);
            const std::uint32_t value = fill ? color : pixel;
            std::uint32_t& out = destination[(dy + y - sy0) * W + dx + x - sx0];
            if (s.colorKey != NO_COLOR_KEY && pixel == s.colorKey) {
                continue;
            }
            if (s.GetPixelAlpha() != 0) {
                out = ReferenceMixByAlpha(out, value, pixel >> 24, s.alpha);
            } else {
                out = s.alpha == 0.0f ? value : ReferenceMix(out, value, s.alpha);
            }
        }
    }
}

class Randomness {
public:
    explicit Randomness(unsigned seed) : engine(seed) {}

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine); }

    // A small palette, so that colour keys match often.
    std::uint32_t Pixel()
    {
        static const std::uint32_t palette[] = {0x00FF00FF, 0x00000000, 0x00FFFFFF, 0x00123456,
                                                0x00808080, 0x01FF00FF, 0xFF000000, 0x007F3F1F};
        return Between(0, 3) == 0 ? std::uint32_t(engine()) : palette[Between(0, 7)];
    }

    // Half the factors lie in [0, 1], some at its ends; the other half lie
    // outside it, where the rule clamps them.
    float Alpha()
    {
        constexpr float infinity = std::numeric_limits<float>::infinity();
        static const float inside[] = {0.0f, 0.0f, -0.0f, 0.5f, 0.25f, 1.0f, 1e-45f, 0.99999994f};
        static const float outside[] = {1.5f,     -0.25f,    2.0f,
                                        1e30f,    -1e-45f,   1.0000001f,
                                        infinity, -infinity, std::numeric_limits<float>::quiet_NaN()};
        return Between(0, 1) == 0 ? OneOf(inside, 0.0f, 1.0f) : OneOf(outside, -2.0f, 3.0f);
    }

    void Fill(PELKBuffer& buffer)
    {
        for (int i = 0; i < buffer.width * buffer.height; ++i) {
            buffer.pixels[i] = Pixel();
        }
    }

private:
    // One of the factors, or a uniform one in [low, high).
    template <std::size_t N>
    float OneOf(const float (&factors)[N], float low, float high)
    {
        const std::size_t choice = std::size_t(Between(0, int(N)));
        return choice < N ? factors[choice] : std::uniform_real_distribution<float>(low, high)(engine);
    }

    std::mt19937 engine;
};

// Sizes include the widths with fast row offsets.
int RandomWidth(Randomness& random)
{
    static const int widths[] = {320, 640, 800, 1024};
    return random.Between(0, 4) == 0 ? widths[random.Between(0, 3)] : random.Between(1, 40);
}

struct Trial {
    int sx0, sy0, sx1, sy1, dx, dy;
    std::uint32_t color;
};

// A rectangle inside the source (possibly empty or inverted) and offsets
// that reach well before and past the destination.
Trial RandomTrial(Randomness& random, const PELKBuffer& source, int W, int H)
{
    Trial t{};
    t.sx0 = random.Between(0, source.width);
    t.sy0 = random.Between(0, source.height);
    t.sx1 = random.Between(0, source.width);
    t.sy1 = random.Between(0, source.height);
    t.dx = random.Between(-source.width - 3, W + 3);
    t.dy = random.Between(-source.height - 3, H + 3);
    t.color = random.Pixel();
    return t;
}

void RandomAttributes(Randomness& random, PELKBuffer& source)
{
    source.SetAlpha(random.Alpha());
    source.SetColorKey(random.Between(0, 1) == 0 ? NO_COLOR_KEY : random.Pixel());
}

// Sources whose alphas come in runs of 0, of 255 and of anything, as soft
// sprites have, so that the vector functions meet whole vectors of each.
void FillWithAlphaRuns(Randomness& random, PELKBuffer& buffer)
{
    for (int i = 0; i < buffer.width * buffer.height;) {
        const int kind = random.Between(0, 2);
        for (int run = random.Between(1, 24); run > 0 && i < buffer.width * buffer.height; --run, ++i) {
            const std::uint32_t alpha = kind == 0 ? 0u : kind == 1 ? 255u : std::uint32_t(random.Between(0, 255));
            buffer.pixels[i] = alpha << 24 | (random.Pixel() & 0x00FFFFFFu);
        }
    }
}

class BlitReferenceTest : public PixelPathTest {};

// One of the five rectangle operations (0 to 4: BlitRect, BlitRectTo, Blit,
// FillMasked, FillMaskedTo) on the destination and, by the reference, on
// `expected`.
void DrawBoth(int operation, const PELKBuffer& source, PELKBuffer& destination, std::vector<std::uint32_t>& expected,
              const Trial& t)
{
    const int W = destination.width;
    const int H = destination.height;
    const bool fill = operation >= 3;
    switch (operation) {
    case 0: source.BlitRect(&destination, t.sx0, t.sy0, t.sx1, t.sy1, t.dx, t.dy); break;
    case 1: source.BlitRectTo(destination.pixels, W, H, t.sx0, t.sy0, t.sx1, t.sy1, t.dx, t.dy); break;
    case 2: source.Blit(&destination, t.dx, t.dy); break;
    case 3: source.FillMasked(&destination, t.sx0, t.sy0, t.sx1, t.sy1, t.dx, t.dy, t.color); break;
    default: source.FillMaskedTo(destination.pixels, W, H, t.sx0, t.sy0, t.sx1, t.sy1, t.dx, t.dy, t.color); break;
    }
    if (operation == 2) {
        ReferenceDraw(source, expected.data(), W, H, 0, 0, source.width, source.height, t.dx, t.dy, false, 0);
    } else {
        ReferenceDraw(source, expected.data(), W, H, t.sx0, t.sy0, t.sx1, t.sy1, t.dx, t.dy, fill, t.color);
    }
}

TEST_P(BlitReferenceTest, RectangleOperationsMatchThePerPixelRule)
{
    Randomness random(20240611);
    // Then again with the pixel-alpha flag, on sources with alpha runs.
    for (const int pixelAlpha : {0, 1}) {
        for (int round = 0; round < 600; ++round) {
            PELKBuffer source(random.Between(1, pixelAlpha != 0 ? 60 : 40), random.Between(1, 40));
            if (pixelAlpha != 0) {
                FillWithAlphaRuns(random, source);
            } else {
                random.Fill(source);
            }
            RandomAttributes(random, source);
            source.SetPixelAlpha(pixelAlpha);
            PELKBuffer destination(RandomWidth(random), random.Between(1, 30));
            random.Fill(destination);
            std::vector<std::uint32_t> expected(destination.pixels,
                                                destination.pixels + destination.width * destination.height);
            const Trial t = RandomTrial(random, source, destination.width, destination.height);
            const int operation = random.Between(0, 4);
            DrawBoth(operation, source, destination, expected, t);

            ASSERT_EQ(std::vector<std::uint32_t>(destination.pixels,
                                                 destination.pixels + destination.width * destination.height),
                      expected)
                << "round " << round << ", operation " << operation << ", pixel alpha " << pixelAlpha;
        }
    }
}

// Every (old, value) channel pair at the alphas where rounding turns, under
// opacities 255, 128 and 1: destination pixel (x, y) holds x in each channel,
// source pixel (x, y) holds y.
TEST_P(BlitReferenceTest, PixelAlphaBlitsMatchTheRuleForEveryChannelPair)
{
    for (const std::uint32_t pixelAlpha : {0u, 1u, 127u, 128u, 254u, 255u}) {
        for (const float factor : {0.0f, 0.5f, 0.998f}) {
            PELKBuffer source(256, 256);
            PELKBuffer destination(256, 256);
            for (int y = 0; y < 256; ++y) {
                for (int x = 0; x < 256; ++x) {
                    source.PutPixel(x, y, pixelAlpha << 24 | std::uint32_t(y) * 0x010101u);
                    destination.PutPixel(x, y, 0x5A000000u | std::uint32_t(x) * 0x010101u);
                }
            }
            source.SetAlpha(factor);
            source.SetPixelAlpha(1);
            source.Blit(&destination, 0, 0);
            int mismatches = 0;
            for (int y = 0; y < 256; ++y) {
                for (int x = 0; x < 256; ++x) {
                    const std::uint32_t expected = ReferenceMixByAlpha(
                        0x5A000000u | std::uint32_t(x) * 0x010101u, std::uint32_t(y) * 0x010101u, pixelAlpha, factor);
                    mismatches += destination.GetPixel(x, y) != expected;
                }
            }
            EXPECT_EQ(mismatches, 0) << "alpha " << pixelAlpha << ", factor " << factor;
        }
    }
}

// Sources made of runs of key and drawn pixels, as sprites are, so that
// whole vectors of key pixels occur, under every case that tests the key.
TEST_P(BlitReferenceTest, KeyedRunsMatchThePerPixelRule)
{
    Randomness random(31337);
    constexpr std::uint32_t key = 0x00FF00FF;
    for (int round = 0; round < 300; ++round) {
        // Rows and key runs long enough for whole 64-pixel groups of key
        // pixels, of others and of both.
        PELKBuffer source(random.Between(1, 200), random.Between(1, 8));
        for (int i = 0; i < source.width * source.height;) {
            const bool keyRun = random.Between(0, 1) == 0;
            for (int run = random.Between(1, 90); run > 0 && i < source.width * source.height; --run, ++i) {
                source.pixels[i] = keyRun ? key : random.Pixel();
            }
        }
        const float factors[] = {0.0f, 0.5f, 0.3f};
        source.SetAlpha(factors[round % 3]);
        source.SetColorKey(key);
        PELKBuffer destination(random.Between(1, 220), random.Between(1, 10));
        random.Fill(destination);
        std::vector<std::uint32_t> expected(destination.pixels,
                                            destination.pixels + destination.width * destination.height);
        const Trial t = RandomTrial(random, source, destination.width, destination.height);
        const bool fill = round / 3 % 2 == 1;
        if (fill) {
            source.FillMasked(&destination, 0, 0, source.width, source.height, t.dx, t.dy, t.color);
        } else {
            source.Blit(&destination, t.dx, t.dy);
        }
        ReferenceDraw(source, expected.data(), destination.width, destination.height, 0, 0, source.width, source.height,
                      t.dx, t.dy, fill, t.color);
        ASSERT_EQ(
            std::vector<std::uint32_t>(destination.pixels, destination.pixels + destination.width * destination.height),
            expected)
            << "round " << round;
    }
}

// Draws the buffer onto itself and compares with the per-pixel rule drawn
// on a copy.
void AssertSelfBlitMatchesThePerPixelRule(PELKBuffer& buffer, const Trial& t, int round)
{
    PELKBuffer reference(buffer.width, buffer.height);
    reference.CopyFrom(buffer.pixels);
    reference.SetAlpha(buffer.alpha);
    reference.SetColorKey(buffer.colorKey);
    reference.SetPixelAlpha(buffer.GetPixelAlpha());

    buffer.BlitRect(&buffer, t.sx0, t.sy0, t.sx1, t.sy1, t.dx, t.dy);
    ReferenceDraw(reference, reference.pixels, reference.width, reference.height, t.sx0, t.sy0, t.sx1, t.sy1, t.dx,
                  t.dy, false, 0);

    ASSERT_EQ(std::vector<std::uint32_t>(buffer.pixels, buffer.pixels + buffer.width * buffer.height),
              std::vector<std::uint32_t>(reference.pixels, reference.pixels + buffer.width * buffer.height))
        << "round " << round << ", alpha " << buffer.alpha << ", key " << std::hex << buffer.colorKey;
}

// Drawing a buffer onto itself visits pixels in the per-pixel order, so an
// overlap reads pixels already written, exactly as the per-pixel rule does.
TEST_P(BlitReferenceTest, DrawingABufferOntoItselfMatchesThePerPixelRule)
{
    Randomness random(77);
    for (const int pixelAlpha : {0, 1}) {
        for (int round = 0; round < 300; ++round) {
            PELKBuffer buffer(random.Between(1, 24), random.Between(1, 24));
            random.Fill(buffer);
            RandomAttributes(random, buffer);
            buffer.SetPixelAlpha(pixelAlpha);
            const Trial t = RandomTrial(random, buffer, buffer.width, buffer.height);
            ASSERT_NO_FATAL_FAILURE(AssertSelfBlitMatchesThePerPixelRule(buffer, t, round));
        }
    }
}

// Shifts along the buffer's own rows, where a destination starting inside
// its source row repeats pixels, under each of the four attribute cases.
TEST_P(BlitReferenceTest, ShiftingWithinOwnRowsMatchesThePerPixelRule)
{
    Randomness random(5150);
    for (int round = 0; round < 400; ++round) {
        PELKBuffer buffer(random.Between(2, 40), random.Between(1, 6));
        random.Fill(buffer);
        buffer.SetAlpha(round % 2 == 0 ? 0.0f : 0.5f);
        buffer.SetColorKey(round / 2 % 2 == 0 ? NO_COLOR_KEY : random.Pixel());
        Trial t{};
        t.sx0 = random.Between(0, buffer.width - 1);
        t.sx1 = random.Between(t.sx0 + 1, buffer.width);
        t.sy0 = random.Between(0, buffer.height - 1);
        t.sy1 = random.Between(t.sy0 + 1, buffer.height);
        t.dx = t.sx0 + random.Between(t.sx0 - t.sx1, t.sx1 - t.sx0);
        t.dy = t.sy0;
        ASSERT_NO_FATAL_FAILURE(AssertSelfBlitMatchesThePerPixelRule(buffer, t, round));
    }
}

// A 256 x 256 grey ramp: source pixel (x, y) holds y in each channel, and
// the destination's pixel x, so one blit mixes every (old, value) pair of
// channel values. The colour key 1 never matches a grey.
class ChannelPairs {
public:
    ChannelPairs() : source(256, 256)
    {
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                source.PutPixel(x, y, std::uint32_t(y) * 0x010101u);
            }
        }
    }

    // Blits with the factor and key; the mismatches with the rule are
    // described in `first` (the first of them) and counted.
    int Mismatches(float factor, std::uint32_t key, std::string& first)
    {
        source.SetAlpha(factor);
        source.SetColorKey(key);
        PELKBuffer destination(256, 256);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                destination.PutPixel(x, y, std::uint32_t(x) * 0x010101u);
            }
        }
        source.Blit(&destination, 0, 0);
        int mismatches = 0;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                const std::uint32_t expected =
                    ReferenceMix(std::uint32_t(x) * 0x010101u, std::uint32_t(y) * 0x010101u, factor);
                if (destination.GetPixel(x, y) != expected && mismatches++ == 0) {
                    std::ostringstream out;
                    out << "old " << x << ", value " << y << " gives " << std::hex << destination.GetPixel(x, y)
                        << " instead of " << expected;
                    first = out.str();
                }
            }
        }
        return mismatches;
    }

private:
    PELKBuffer source;
};

// Every channel pair at factors on both sides of the ends of [0, 1].
TEST_P(BlitReferenceTest, BlendedBlitsMatchThePerPixelRuleForEveryChannelPair)
{
    const float factors[] = {1e-45f,
                             0x1p-24f,
                             0.1f,
                             0.3f,
                             0.5f,
                             0.99999994f,
                             1.0f,
                             -1e-45f,
                             1.0000001f,
                             -1.0f,
                             2.0f,
                             1e30f,
                             std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    ChannelPairs pairs;
    for (const float factor : factors) {
        for (const std::uint32_t key : {NO_COLOR_KEY, 0x00000001u}) {
            std::string first;
            EXPECT_EQ(pairs.Mismatches(factor, key, first), 0)
                << "factor " << factor << ", key " << std::hex << key << "; first: " << first;
        }
    }
}

// Every multiple of 1/256 has an integer form, and each of the forms' vector
// loops (any weights, weights summing to 256, the halves) must give the rule
// for every channel pair; keyed and unkeyed loops alternate.
TEST_P(BlitReferenceTest, EveryMultipleOf256thMixesByTheRule)
{
    ChannelPairs pairs;
    for (int k = 0; k <= 256; ++k) {
        const float factor = static_cast<float>(k) / 256.0f;
        std::string first;
        ASSERT_EQ(pairs.Mismatches(factor, k % 2 == 0 ? NO_COLOR_KEY : 0x00000001u, first), 0)
            << "factor " << k << "/256; first: " << first;
    }
}

// The vector loops of every form of the integer mix (any weights, weights
// summing to 256, the halves; with bias or not) give the form's own channels
// for every pair, drawing the source or one colour.
TEST_P(BlitReferenceTest, EveryIntegerMixFormGivesItsChannels)
{
    const pelk::detail::PixelKernels* kernels = pelk::detail::ActivePixelKernels();
    if (kernels == nullptr) {
        GTEST_SKIP() << "the portable path mixes by the rule itself";
    }
    const pelk::detail::IntegerMix forms[] = {{77, 179, 0}, {0, 255, 0},   {100, 100, 55}, {64, 192, 0},
                                              {255, 1, 0},  {128, 128, 0}, {128, 128, 1}};
    std::vector<std::uint32_t> source(256 * 256), destination(256 * 256);
    for (const pelk::detail::IntegerMix& mix : forms) {
        for (const bool fixedColor : {false, true}) {
            const std::uint32_t color = 0x00FF7F01u;
            for (std::size_t i = 0; i < source.size(); ++i) {
                source[i] = std::uint32_t(i / 256) * 0x010101u;
                destination[i] = std::uint32_t(i % 256) * 0x010101u;
            }
            const pelk::detail::Rows rows{source.data(), 256, destination.data(), 256, 256, 256};
            kernels->mix[fixedColor][false](rows, pelk::detail::RowArguments{0, color, mix});
            for (std::size_t i = 0; i < source.size(); ++i) {
                const std::uint32_t old = std::uint32_t(i % 256);
                const std::uint32_t value = fixedColor ? color : source[i];
                std::uint32_t expected = 0;
                for (int shift = 0; shift < 24; shift += 8) {
                    expected |= mix.Channel(old, value >> shift & 0xFF) << shift;
                }
                ASSERT_EQ(destination[i], expected) << "form " << mix.keep << "/" << mix.take << "/" << mix.bias
                                                    << (fixedColor ? ", colour" : ", source") << ", pixel " << i;
            }
        }
    }
}

TEST_P(BlitReferenceTest, CopyToTargetMatchesThePerPixelRule)
{
    Randomness random(4242);
    for (int round = 0; round < 400; ++round) {
        PELKBuffer source(RandomWidth(random), random.Between(1, 12));
        random.Fill(source);
        RandomAttributes(random, source);
        // The first 200 rounds without the pixel-alpha flag, the others with it.
        source.SetPixelAlpha(round >= 200);
        PELKBuffer target(source.width, source.height);
        random.Fill(target);
        std::vector<std::uint32_t> expected(target.pixels, target.pixels + target.width * target.height);

        source.SetTarget(target.pixels);
        source.CopyToTarget();
        ReferenceDraw(source, expected.data(), source.width, source.height, 0, 0, source.width, source.height, 0, 0,
                      false, 0);

        ASSERT_EQ(std::vector<std::uint32_t>(target.pixels, target.pixels + target.width * target.height), expected)
            << "round " << round;
    }
}

PELK_INSTANTIATE_FOR_EVERY_PIXEL_PATH(BlitReferenceTest);

} // namespace
