#pragma once

#include "../drawing/buffer.h"
#include "color.h"

#include <cstdint>

// The image a mesh object is painted with. It owns the pixels Load reads;
// pixels handed over by ShareImage stay owned by their source, which must
// outlive the sharing, and are never released here.
class PELKTexture {
public:
    PELKTexture();
    virtual ~PELKTexture();

    PELKTexture(const PELKTexture&) = delete;
    PELKTexture& operator=(const PELKTexture&) = delete;

    // Reads an image file into image, as PELKBuffer::LoadImage reads it (PNG,
    // JPEG or TGA); pixels owned or shared before are let go first.
    void Load(const char* path);
    // Load, telling how reading went.
    ImageStatus LoadWithStatus(const char* path);
    // image shows source's pixels (and its size, colour key, alpha, pixel-alpha
    // and has-alpha flags, and target)
    // without copying them; pixels this texture owned are released first.
    void ShareImage(const PELKBuffer& source);
    // Texel at column (width - 1) * u, row (height - 1) * v, truncated. u and v
    // outside [0, 1] (or NaN) clamp to the nearest edge; an empty image gives 0.
    std::uint32_t Sample(float u, float v) const;
    PELKColor SampleColor(float u, float v) const;

    PELKBuffer image;

private:
    // Leaves image empty, releasing its pixels only when they are this texture's.
    void DropImage();

    bool sharesPixels;
};
