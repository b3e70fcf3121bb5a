/*
 * Holds a colour as four float components and converts it to and from packed integer pixels.
 * Components are not limited to 0 to 1 while arithmetic runs on them; the Clamped conversions
 * limit them first and so change the object, while the plain ones pack the values as they stand.
 * Packing goes through TruncatedBits, which keeps the float-to-integer cast defined for odd
 * values.
 */
#include "color.h"

#include <cmath>
#include <limits>

namespace {

float ByteToComponent(std::uint32_t byte)
{
    return static_cast<float>(byte) / 255.0f;
}

// Truncation toward zero as a C cast does it, but defined for every float:
// NaN gives 0 and values beyond the int range saturate.
std::uint32_t TruncatedBits(float value)
{
    if (std::isnan(value)) {
        return 0;
    }
    constexpr float lowest = static_cast<float>(std::numeric_limits<std::int32_t>::min());
    // The int maximum, 2^31 - 1, has no exact float and would round up to 2^31, which the cast
    // cannot hold. The minimum, -2^31, is exact.
    constexpr float highest = 2147483520.0f; // largest float below 2^31
    const float bounded = value < lowest ? lowest : (value > highest ? highest : value);
    // Going through the signed type keeps a negative value's two's complement bits: -1.0 gives
    // 0xFFFFFFFF.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(bounded));
}

// NaN fails both comparisons and comes back unchanged; TruncatedBits later makes it 0.
float ClampComponent(float value)
{
    if (value > 1.0f) {
        value = 1.0f;
    }
    if (value < 0.0f) {
        value = 0.0f;
    }
    return value;
}

} // namespace

PELKColor::PELKColor() : a(0.0f), r(0.0f), g(0.0f), b(0.0f) {}

PELKColor::PELKColor(float alpha, float red, float green, float blue) : a(alpha), r(red), g(green), b(blue) {}

PELKColor::PELKColor(std::uint32_t pixel)
{
    SetFromPixel(pixel);
}

PELKColor::~PELKColor() = default;

void PELKColor::Set(float alpha, float red, float green, float blue)
{
    this->a = alpha;
    this->r = red;
    this->g = green;
    this->b = blue;
}

void PELKColor::SetFromPixel(std::uint32_t pixel)
{
    // Alpha is the top byte, then red, green and blue: 0x80FF0000 gives a = 128/255, about 0.502,
    // r = 1 and g = b = 0.
    a = ByteToComponent(pixel >> 24);
    r = ByteToComponent((pixel >> 16) & 0xFFu);
    g = ByteToComponent((pixel >> 8) & 0xFFu);
    b = ByteToComponent(pixel & 0xFFu);
}

std::uint32_t PELKColor::ToPixel() const
{
    // Fractions are dropped, not rounded: 0.5 gives 127.5 and is stored as 127. The bytes are not
    // masked, so components must lie in 0 to 1 to stay clear of their neighbours; ToPixelClamped
    // sees to that.
    return (TruncatedBits(a * 255.0f) << 24) | (TruncatedBits(r * 255.0f) << 16) | (TruncatedBits(g * 255.0f) << 8) |
           TruncatedBits(b * 255.0f);
}

std::uint32_t PELKColor::ToPixelClamped()
{
    Clamp();
    return ToPixel();
}

std::uint16_t PELKColor::To565() const
{
    const std::uint32_t word =
        (TruncatedBits(r * 16.0f) << 11) | (TruncatedBits(g * 32.0f) << 5) | TruncatedBits(b * 16.0f);
    return static_cast<std::uint16_t>(word & 0xFFFFu);
}

std::uint16_t PELKColor::To565Clamped()
{
    Clamp();
    return To565();
}

std::uint16_t PELKColor::To555() const
{
    const std::uint32_t word =
        (TruncatedBits(r * 16.0f) << 10) | (TruncatedBits(g * 16.0f) << 5) | TruncatedBits(b * 16.0f);
    return static_cast<std::uint16_t>(word & 0xFFFFu);
}

std::uint16_t PELKColor::To555Clamped()
{
    Clamp();
    return To555();
}

void PELKColor::Clamp()
{
    a = ClampComponent(a);
    r = ClampComponent(r);
    g = ClampComponent(g);
    b = ClampComponent(b);
}

PELKColor& PELKColor::operator+=(const PELKColor& other)
{
    a += other.a;
    r += other.r;
    g += other.g;
    b += other.b;
    return *this;
}

PELKColor& PELKColor::operator-=(const PELKColor& other)
{
    a -= other.a;
    r -= other.r;
    g -= other.g;
    b -= other.b;
    return *this;
}

PELKColor& PELKColor::operator*=(const PELKColor& other)
{
    a *= other.a;
    r *= other.r;
    g *= other.g;
    b *= other.b;
    return *this;
}

// Divisors are not checked: under IEEE arithmetic a zero component gives infinity or NaN, which
// stays in the colour until it is clamped or packed.
PELKColor& PELKColor::operator/=(const PELKColor& other)
{
    a /= other.a;
    r /= other.r;
    g /= other.g;
    b /= other.b;
    return *this;
}

PELKColor& PELKColor::operator+=(const float& k)
{
    return *this += PELKColor(k, k, k, k);
}

PELKColor& PELKColor::operator-=(const float& k)
{
    return *this -= PELKColor(k, k, k, k);
}

PELKColor& PELKColor::operator*=(const float& k)
{
    // k applies to alpha as well. It is copied into the temporary before a component changes, so k
    // may refer to a component of this same colour.
    return *this *= PELKColor(k, k, k, k);
}

PELKColor& PELKColor::operator/=(const float& k)
{
    return *this /= PELKColor(k, k, k, k);
}
