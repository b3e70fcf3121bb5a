// PELKRenderer's texture filters and wraps, translucency and fog.

#include "renderer.h"

#include "../math3d/texture.h"
#include "object_settings.h"
#include "render_mip_cache.h"
#include "render_setup.h"

namespace {

using namespace pelk::detail;

int SamplingOf(int filter)
{
    // Any value other than the two named filters, negative ones included, falls to nearest.
    return filter == FILTER_BILINEAR ? SAMPLE_BILINEAR : filter == FILTER_TRILINEAR ? SAMPLE_TRILINEAR : SAMPLE_NEAREST;
}

int WrapOf(int wrap)
{
    return wrap == WRAP_REPEAT ? WRAP_REPEAT_RULE : wrap == WRAP_MIRRORED_REPEAT ? WRAP_MIRROR_RULE : WRAP_CLAMP_RULE;
}

// round(255 * opacity) for opacity held in [0, 1]; NaN gives 0.
std::uint32_t OpacityByte(float opacity)
{
    // Negated so that NaN, which fails every comparison, also returns here and never reaches the
    // cast below.
    if (!(opacity > 0.0f)) {
        return 0;
    }
    if (opacity >= 1.0f) {
        return 255;
    }
    // Adding 0.5 before the truncating cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<std::uint32_t>(static_cast<double>(opacity) * 255.0 + 0.5);
}

} // namespace

void PELKRenderer::SetObjectTextureFilter(const PELKObject3D* object, int filter)
{
    ObjectSettings change;
    // A negative filter makes DressMesh fall back to the renderer's own textureFilter.
    change.filter = filter;
    objectSettings->Set(object, change);
}

void PELKRenderer::SetObjectTextureWrap(const PELKObject3D* object, int wrap)
{
    ObjectSettings change;
    change.wrap = wrap;
    objectSettings->Set(object, change);
}

void PELKRenderer::SetObjectOpacity(const PELKObject3D* object, float opacity)
{
    ObjectSettings change;
    change.opacity = opacity;
    objectSettings->Set(object, change);
}

void PELKRenderer::SetLinearFog(std::uint32_t color, float start, float end)
{
    fogMode = FOG_LINEAR;
    // Keeps the low 24 bits, so 0xFF336699 is stored as 0x336699.
    fogColor = color & 0xFFFFFFu;
    fogStart = start;
    fogEnd = end;
}

void PELKRenderer::SetExponentialFog(std::uint32_t color, float density)
{
    fogMode = FOG_EXPONENTIAL;
    fogColor = color & 0xFFFFFFu;
    fogDensity = density;
}

void PELKRenderer::ForgetMipLevels()
{
    mips->Clear();
}

void PELKRenderer::DressMesh(MeshWork& mesh, const ObjectSettings& own, const PELKTexture* texture)
{
    SpanLook& look = mesh.look;
    // Starts from defaults because the texture and opacity fields below are set only
    // conditionally; a reused mesh would otherwise keep old ones.
    look = SpanLook{};
    look.fog.mode = fogMode == FOG_LINEAR        ? FOG_LINEAR_RULE
                    : fogMode == FOG_EXPONENTIAL ? FOG_EXPONENTIAL_RULE
                                                 : FOG_OFF;
    look.fog.color = fogColor;
    look.fog.start = fogStart;
    look.fog.end = fogEnd;
    look.fog.density = fogDensity;
    bool looked = look.fog.mode != FOG_OFF;
    if (texture != nullptr) {
        // An unset filter reads as -1, so passing the >= 0 test also proves that own.filter holds
        // a value to dereference.
        look.sampling = SamplingOf(own.filter.value_or(-1) >= 0 ? *own.filter : textureFilter);
        look.wrap = WrapOf(own.wrap.value_or(-1) >= 0 ? *own.wrap : textureWrap);
        looked = looked || look.sampling != SAMPLE_NEAREST || look.wrap != WRAP_CLAMP_RULE;
        if (look.sampling == SAMPLE_TRILINEAR) {
            // Stores the address of the cache's entry, not a copy of the levels.
            look.levels = &mips->Levels(mesh.texels.pixels, mesh.texels.width, mesh.texels.height);
        }
    }
    // Texel alpha counts only once an opacity has been set: at 1.0 the byte is 255, yet a texture
    // with pixelAlpha still makes the mesh translucent.
    if (own.opacity.has_value()) {
        look.opacity = OpacityByte(*own.opacity);
        look.texelAlpha = texture != nullptr && texture->image.pixelAlpha != 0;
        look.translucent = look.opacity < 255 || look.texelAlpha;
    }
    // Stays false for an opaque mesh with no fog, nearest sampling and clamped wrap.
    mesh.looked = looked || look.translucent;
}
