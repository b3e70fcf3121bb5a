#pragma once

#include <cstdint>

// Colour of the 3D layer: four reals, nominally 0..1, that pack into the
// engine's 32-bit pixel word (a in the top byte) and into 16-bit words.
// Nothing keeps the components in range except Clamp and the *Clamped forms.
class PELKColor {
public:
    PELKColor();
    PELKColor(float a, float r, float g, float b);
    explicit PELKColor(std::uint32_t pixel);
    PELKColor(const PELKColor&) = default;
    virtual ~PELKColor();

    void Set(float a, float r, float g, float b);
    void SetFromPixel(std::uint32_t pixel);

    // Each component times 255, truncated toward zero and shifted into place
    // without masking: a component outside 0..1 spills into its neighbours.
    std::uint32_t ToPixel() const;
    std::uint32_t ToPixelClamped();
    // 16-bit words with multipliers 16 (5-bit fields) and 32 (6-bit field); a is ignored.
    std::uint16_t To565() const;
    std::uint16_t To565Clamped();
    std::uint16_t To555() const;
    std::uint16_t To555Clamped();
    // Limits every component to [0, 1]; a NaN component stays NaN.
    void Clamp();

    PELKColor& operator=(const PELKColor& other) = default;
    PELKColor& operator+=(const PELKColor& other);
    PELKColor& operator-=(const PELKColor& other);
    PELKColor& operator*=(const PELKColor& other);
    PELKColor& operator/=(const PELKColor& other);
    PELKColor& operator+=(const float& k);
    PELKColor& operator-=(const float& k);
    PELKColor& operator*=(const float& k);
    PELKColor& operator/=(const float& k);

    float a;
    float r;
    float g;
    float b;
};
