// Renders a random mesh (corners anywhere, NaN and infinities included,
// indices outside the vertex array) with random texture coordinates over a
// texture of any shape up to 16384 texels long, under random filters, wraps,
// opacity and fog: nothing may be read or written outside the buffers, and
// several threads on the active pixel path must draw the pixels and depth of
// one thread on the portable path.

#include "drawing/buffer.h"
#include "fuzz_input.h"
#include "fuzz_target.h"
#include "scene/camera.h"
#include "scene/item.h"
#include "scene/raster.h"
#include "scene/renderer.h"
#include "simd/pixel_path.h"

#include <cstring>
#include <vector>

namespace {

using pelk::fuzz::Input;
using pelk::fuzz::Require;

// Input bytes become sizes, a bit set of options, a texture and a mesh, and from these one scene
// is built. Two passes render that scene, each with its own renderer and target, and copy out
// colours and depth for comparison at the end. The pixel path outlives each call, so it is saved
// before the passes and put back after them.
constexpr int MOST_CORNERS = 48;
constexpr int MOST_FACES = 48;

struct Settings {
    int filter;
    int wrap;
    bool translucent;
    float opacity;
    int fog;
    std::uint32_t fogColor;
    float fogStart;
    float fogEnd;
    float fogDensity;
    int shading;
    int culling;
};

// The sequence depends on the seed alone and wraps modulo 2^32, so an input replays with the same
// texels. All 32 bits vary, the top byte included.
void Paint(PELKBuffer& image, std::uint32_t seed)
{
    for (int i = 0; i < image.width * image.height; ++i) {
        seed = seed * 1664525u + 1013904223u;
        image.pixels[i] = seed;
    }
}

void ReadMesh(Input& input, PELKItem& item)
{
    // The remainder plus one gives 1 to 48 corners: a word of 47 gives 48, a word of 48 gives 1.
    const int corners = static_cast<int>(input.Word() % MOST_CORNERS) + 1;
    item.vertexCount = corners;
    item.vertices = new PELKPoint3D[std::size_t(corners)];
    for (int i = 0; i < corners; ++i) {
        // Division keeps NaN and infinities as they are. The shift centres depth on -2, in front
        // of the wall at -3.
        const float x = input.Real() / 4096.0f, y = input.Real() / 4096.0f, z = input.Real() / 4096.0f - 2.0f;
        item.vertices[i].Set(x, y, z, 1.0f);
        item.vertices[i].nx = input.Real();
        item.vertices[i].ny = input.Real();
        item.vertices[i].nz = 1.0f;
    }
    const int faces = static_cast<int>(input.Word() % MOST_FACES) + 1;
    item.faceCount = faces;
    item.faces = new PELKPoligon[std::size_t(faces)];
    for (int f = 0; f < faces; ++f) {
        PELKPoligon& face = item.faces[f];
        for (int k = 0; k < 3; ++k) {
            // Now and then one past the last corner.
            face.vertexIndex[k] = static_cast<int>(input.Word() % std::uint32_t(corners + 1));
            face.texCoord[k].x = input.Real() / 1024.0f;
            face.texCoord[k].y = input.Real() / 1024.0f;
        }
        face.normal = PELKVector3D(0, 0, 1, 1);
    }
}

void Apply(const Settings& s, const PELKItem& item, PELKRenderer& renderer)
{
    renderer.SetTextureFilter(s.filter);
    // Wrap and opacity are set by the item's address, so this must be the very object added to the
    // scene.
    renderer.SetObjectTextureWrap(&item, s.wrap);
    if (s.translucent) {
        renderer.SetObjectOpacity(&item, s.opacity);
    }
    // Fog has two bits, so at least two of its four values match neither constant and leave the
    // renderer's fog untouched.
    if (s.fog == FOG_LINEAR) {
        renderer.SetLinearFog(s.fogColor, s.fogStart, s.fogEnd);
    } else if (s.fog == FOG_EXPONENTIAL) {
        renderer.SetExponentialFog(s.fogColor, s.fogDensity);
    }
    renderer.SetShading(s.shading);
    renderer.SetCulling(s.culling);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input input(data, size);
    // Bits 0 to 12 are all taken, some in pairs, so a new option needs bit 13 or above.
    const std::uint32_t flags = input.Word();
    const int width = static_cast<int>(input.Word() % 96) + 1, height = static_cast<int>(input.Word() % 96) + 1;
    // A texture of up to 4096 texels, or 16384 on one row or column.
    int textureWidth = static_cast<int>(input.Word() % 4096) + 1;
    int textureHeight = static_cast<int>(input.Word() % 64) + 1;
    // Width 1000 allows 4096 / 1000 = 4 rows. Width never exceeds 4096, so the height stays at
    // least 1.
    if (textureHeight > 4096 / textureWidth) {
        textureHeight = 4096 / textureWidth;
    }
    if ((flags & 0x800) != 0) {
        textureWidth = (flags & 0x1000) != 0 ? 16384 : 1;
        textureHeight = (flags & 0x1000) != 0 ? 1 : 16384;
    }
    const std::uint32_t seed = input.Word();
    // Gives 2 to 5, so the second pass always asks for several threads.
    const int threads = static_cast<int>(input.Word() % 4) + 2;
    Settings s{};
    s.filter = static_cast<int>(flags & 3);    // 3: no such filter
    s.wrap = static_cast<int>(flags >> 2 & 3); // 3: no such wrap
    s.translucent = (flags & 0x10) != 0;
    s.opacity = input.Real() / 8.0f; // also outside [0, 1]
    s.fog = static_cast<int>(flags >> 6 & 3);
    s.fogColor = input.Word();
    s.fogStart = input.Real();
    s.fogEnd = input.Real();
    s.fogDensity = input.Real() / 64.0f;
    s.shading = (flags & 0x200) != 0 ? SHADING_FLAT : SHADING_SMOOTH;
    s.culling = int(flags >> 10 & 1);

    PELKCamera camera;
    camera.SetViewParameters(width, height, 1.0f, 0.0f, 0.0f);
    camera.SetTarget(0, 0, -1);
    camera.UpdateView();
    PELKRaster scene;
    scene.AddCamera(&camera, "camara");
    scene.SetColor(PELKColor(0, 1, 1, 1));
    PELKBuffer image(textureWidth, textureHeight);
    Paint(image, seed);
    image.SetPixelAlpha(int(flags >> 5 & 1));
    PELKItem item;
    ReadMesh(input, item);
    item.SetTexture(image);
    // Set after the texture, so this bit has the last word.
    item.textured = int(flags >> 8 & 1);
    item.SetColor(0.9f, 0.5f, 0.2f);
    scene.AddObject(&item, "malla");
    // An opaque square behind, for translucency to mix over.
    PELKItem wall;
    wall.vertexCount = 3;
    wall.vertices = new PELKPoint3D[3];
    wall.vertices[0].Set(-9, -9, -3, 1);
    wall.vertices[1].Set(9, -9, -3, 1);
    wall.vertices[2].Set(0, 9, -3, 1);
    wall.faceCount = 1;
    wall.faces = new PELKPoligon[1];
    wall.faces[0].vertexIndex[0] = 0;
    wall.faces[0].vertexIndex[1] = 1;
    wall.faces[0].vertexIndex[2] = 2;
    scene.AddObject(&wall, "muro");

    std::vector<std::uint32_t> pixels[2];
    std::vector<float> depth[2];
    // Read before the loop, because the first pass forces the portable path.
    const pelk::detail::PixelPath active = pelk::detail::ActivePixelPath();
    for (int pass = 0; pass < 2; ++pass) {
        pelk::detail::ForcePixelPath(pass == 0 ? pelk::detail::PixelPath::Portable : active);
        PELKRenderer renderer;
        renderer.SetThreads(pass == 0 ? 1 : threads);
        Apply(s, item, renderer);
        PELKBuffer target(width, height);
        // Both passes start from one colour, so pixels that nothing covers still match.
        target.Clear(0x00123456u);
        Require(renderer.Render(scene, "camara", &target) == 1);
        pixels[pass].assign(target.pixels, target.pixels + width * height);
        // The depth is read through the renderer, which ends with this pass, so it is copied here.
        depth[pass].assign(renderer.GetDepth(), renderer.GetDepth() + width * height);
    }
    // Without this the next input could take a forced path for the active one.
    pelk::detail::ForcePixelPath(active);
    Require(pixels[0] == pixels[1]);
    // Comparing bytes lets identical NaNs match and tells 0.0 from -0.0, unlike comparing floats.
    Require(std::memcmp(depth[0].data(), depth[1].data(), depth[0].size() * sizeof(float)) == 0);
    return 0;
}
