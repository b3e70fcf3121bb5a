/*
 * Holds one image and a flag that says whether its pixels are borrowed. Loading and sharing both
 * pass through DropImage first, which settles the old pixels' ownership before new ones arrive.
 */
#include "texture.h"

#include "texel_index.h"

PELKTexture::PELKTexture() : sharesPixels(false) {}

PELKTexture::~PELKTexture()
{
    DropImage();
}

void PELKTexture::DropImage()
{
    if (sharesPixels) {
        // Borrowed pixels are detached before Create empties the image, since they belong to the
        // source.
        image.pixels = nullptr;
        sharesPixels = false;
    }
    image.Create(0, 0);
}

void PELKTexture::Load(const char* path)
{
    LoadWithStatus(path);
}

ImageStatus PELKTexture::LoadWithStatus(const char* path)
{
    DropImage();
    return image.LoadImageWithStatus(path);
}

void PELKTexture::ShareImage(const PELKBuffer& source)
{
    // Sharing with itself would empty the image before its fields were read.
    if (&source == &image) {
        return;
    }
    DropImage();
    image.width = source.width;
    image.height = source.height;
    image.colorKey = source.colorKey;
    image.alpha = source.alpha;
    image.pixelAlpha = source.pixelAlpha;
    image.hasAlpha = source.hasAlpha;
    image.pixels = source.pixels;
    image.target = source.target;
    sharesPixels = true;
}

std::uint32_t PELKTexture::Sample(float u, float v) const
{
    if (image.pixels == nullptr || image.width <= 0 || image.height <= 0) {
        return 0;
    }
    // With width 256, u = 0.5 gives 127.5 and so column 127.
    return image.GetPixel(pelk::detail::TexelIndex(image.width, u), pelk::detail::TexelIndex(image.height, v));
}

PELKColor PELKTexture::SampleColor(float u, float v) const
{
    return PELKColor(Sample(u, v));
}
