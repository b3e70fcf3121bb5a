// PELKRenderer's shading: the lights, flat and smooth normals, perspective-
// correct texturing, and the same pixels from every pixel loop.
#include "render_scene.h"
#include "support/forced_pixel_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <iterator>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace render_test;

struct Light {
    int kind;
    float x, y, z;    // direction (directional) or position
    float tx, ty, tz; // spot target
    int exponent;
    float factor;
};

struct LightCase {
    const char* name;
    Light light;
    float expected; // light reaching the square's centre, per unit of light colour
};

// The square faces +z at depth 4, its centre at (0, 0, -4).
const LightCase LIGHT_CASES[] = {
    {"directional head-on", {LIGHT_DIRECTIONAL, 0, 0, -1, 0, 0, 0, 0, 1}, 1.0f},
    {"directional at 60 degrees", {LIGHT_DIRECTIONAL, 0, -0.8660254f, -0.5f, 0, 0, 0, 0, 1}, 0.5f},
    {"directional from behind", {LIGHT_DIRECTIONAL, 0, 0, 1, 0, 0, 0, 0, 1}, 0.0f},
    {"directional at half factor", {LIGHT_DIRECTIONAL, 0, 0, -1, 0, 0, 0, 0, 0.5f}, 0.5f},
    {"point in front", {LIGHT_POINT, 0, 0, 0, 0, 0, 0, 0, 1}, 1.0f},
    {"point to the side", {LIGHT_POINT, 4, 0, 0, 0, 0, 0, 0, 1}, 0.70710678f},
    {"point behind the square", {LIGHT_POINT, 0, 0, -8, 0, 0, 0, 0, 1}, 0.0f},
    {"spot straight at it", {LIGHT_SPOT, 0, 0, 0, 0, 0, -4, 8, 1}, 1.0f},
    {"spot 45 degrees off, exponent 0", {LIGHT_SPOT, 0, 0, 0, 4, 0, -4, 0, 1}, 1.0f},
    {"spot 45 degrees off, exponent 2", {LIGHT_SPOT, 0, 0, 0, 4, 0, -4, 2, 1}, 0.5f},
    {"spot 45 degrees off, exponent 8", {LIGHT_SPOT, 0, 0, 0, 4, 0, -4, 8, 1}, 0.0625f},
    {"spot turned away", {LIGHT_SPOT, 0, 0, 0, 0, 0, 4, 1, 1}, 0.0f},
};

class LightCaseTest : public ::testing::TestWithParam<LightCase> {};

TEST_P(LightCaseTest, GivesTheCentreTheCaseLight)
{
    const LightCase& c = GetParam();
    Scene s;
    PELKItem square;
    SetGrid(square, 0, 0, -4, 1, 16);
    square.SetColor(1.0f, 0.5f, 0.25f);
    s.scene.AddObject(&square, "square");
    s.scene.SetColor(PELKColor(0, 0.1f, 0.1f, 0.1f)); // ambient
    PELKLight light;
    const PELKColor color(0, 0.8f, 0.8f, 0.8f);
    const Light& l = c.light;
    if (l.kind == LIGHT_DIRECTIONAL) {
        light.SetDirectional(l.x, l.y, l.z, color);
    } else if (l.kind == LIGHT_POINT) {
        light.SetPoint(l.x, l.y, l.z, color);
    } else {
        light.SetSpot(l.x, l.y, l.z, l.tx, l.ty, l.tz, l.exponent, color);
    }
    light.SetFactor(l.factor);
    s.scene.AddLight(&light, "light");
    for (int mode : {SHADING_SMOOTH, SHADING_FLAT}) {
        s.renderer.SetShading(mode);
        s.Render();
        const std::uint32_t pixel = s.frame.GetPixel(32, 32);
        const float reaching = 0.1f + 0.8f * c.expected;
        const int channels[3] = {int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)};
        const float shares[3] = {1.0f, 0.5f, 0.25f};
        for (int i = 0; i < 3; ++i) {
            // The centre pixel and the grid's corners lie a little off the centre.
            EXPECT_NEAR(channels[i], std::min(1.0f, reaching * shares[i]) * 255.0f, 4.0f)
                << c.name << ", channel " << i << (mode == SHADING_FLAT ? ", flat" : ", smooth");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lights, LightCaseTest, ::testing::ValuesIn(LIGHT_CASES),
                         [](const ::testing::TestParamInfo<LightCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

TEST(RendererShading, FlatShadingUsesTheFaceNormalAndSmoothTheVertexNormals)
{
    // One triangle whose vertex normals lean apart; the face normal faces the light.
    Scene s;
    PELKItem tri;
    SetMesh(tri, {{-1, -1, -2, -0.6f, 0, 0.8f}, {1, -1, -2, 0.6f, 0, 0.8f}, {0, 1, -2, 0, 0, 1}}, {{0, 1, 2}});
    tri.SetColor(1, 1, 1);
    PELKLight light;
    light.SetDirectional(0, 0, -1, PELKColor(0, 1, 1, 1));
    light.SetFactor(1.0f);
    s.scene.AddObject(&tri, "tri");
    s.scene.AddLight(&light, "light");

    s.renderer.SetObjectShading(&tri, SHADING_FLAT);
    s.Render();
    EXPECT_EQ(s.frame.GetPixel(22, 40), 0x00FFFFFFu);
    EXPECT_EQ(s.frame.GetPixel(40, 40), 0x00FFFFFFu);

    s.renderer.SetObjectShading(&tri, SHADING_SMOOTH);
    s.Render();
    const std::uint32_t left = s.frame.GetPixel(18, 46), middle = s.frame.GetPixel(32, 30);
    EXPECT_LT(left & 0xFF, 0xE0u) << "towards the leaning corner, less light";
    EXPECT_GT(middle & 0xFF, left & 0xFF);
}

// The triangle of the test above.
void SetLeaningTriangle(PELKItem& tri)
{
    SetMesh(tri, {{-1, -1, -2, -0.6f, 0, 0.8f}, {1, -1, -2, 0.6f, 0, 0.8f}, {0, 1, -2, 0, 0, 1}}, {{0, 1, 2}});
    tri.SetColor(1, 1, 1);
}

// A white light straight down -z, as the test above has.
struct HeadOnLight {
    HeadOnLight()
    {
        light.SetDirectional(0, 0, -1, PELKColor(0, 1, 1, 1));
        light.SetFactor(1.0f);
    }
    PELKLight light;
};

// True when the triangle, lit head-on, came out flat: fully lit towards its
// leaning corner.
bool DrawnFlat(Scene& s)
{
    s.frame.Clear(BACKGROUND);
    EXPECT_EQ(s.Render(), 1);
    return s.frame.GetPixel(18, 46) == 0x00FFFFFFu;
}

// The frame of the square, lit by a white ambient, in the renderer.
std::vector<std::uint32_t> LookedFrame(PELKRenderer& renderer, PELKItem& square)
{
    Scene s;
    s.scene.SetColor(PELKColor(0, 1, 1, 1));
    s.scene.AddObject(&square, "cuadrado");
    EXPECT_EQ(renderer.Render(s.scene, "camara", &s.frame), 1);
    return std::vector<std::uint32_t>(s.frame.pixels, s.frame.pixels + SIDE * SIDE);
}

// A setting is the object's, not its address's: a new object made where a
// destroyed one lay starts with the renderer's shading and look, in every
// renderer that held a setting for the old one, and other objects keep theirs.
TEST(RendererShading, AnObjectsShadingEndsWithTheObject)
{
    Scene s;
    PELKRenderer other;
    HeadOnLight head;
    PELKLight* light = &head.light;
    s.scene.AddLight(light, "light");
    PELKItem kept;
    s.renderer.SetObjectShading(&kept, SHADING_FLAT);

    alignas(PELKItem) unsigned char place[sizeof(PELKItem)];
    PELKItem* first = new (place) PELKItem;
    SetLeaningTriangle(*first);
    s.scene.AddObject(first, "tri");
    s.renderer.SetObjectShading(first, SHADING_FLAT);
    other.SetObjectShading(first, SHADING_FLAT);
    EXPECT_TRUE(DrawnFlat(s));
    first->~PELKItem();

    PELKItem* second = new (place) PELKItem;
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    SetLeaningTriangle(*second);
    EXPECT_FALSE(DrawnFlat(s)) << "the destroyed object's setting";
    s.renderer.SetShading(SHADING_FLAT);
    EXPECT_TRUE(DrawnFlat(s)) << "the renderer's own shading applies";
    s.renderer.SetShading(SHADING_SMOOTH);
    second->~PELKItem();

    // The other renderer forgot it too, and the kept object's setting stands.
    PELKItem* third = new (place) PELKItem;
    SetLeaningTriangle(*third);
    Scene t;
    t.scene.AddLight(light, "light");
    t.scene.AddObject(third, "tri");
    EXPECT_EQ(other.Render(t.scene, "camara", &t.frame), 1);
    EXPECT_NE(t.frame.GetPixel(18, 46), 0x00FFFFFFu);
    third->~PELKItem();

    // The looks end with the object too: each alone changes the frame, and
    // the new object draws as in a renderer that never held a look.
    PELKBuffer checker(2, 2);
    const std::uint32_t texels[4] = {0x00FFFFFFu, 0x00000000u, 0x00000000u, 0x00FFFFFFu};
    std::copy(texels, texels + 4, checker.pixels);
    PELKItem* looked = new (place) PELKItem;
    SetCopiedSquare(*looked, checker, 3.0f);
    PELKRenderer unset;
    const std::vector<std::uint32_t> plain = LookedFrame(unset, *looked);
    const std::function<void(PELKRenderer&)> looks[] = {
        [looked](PELKRenderer& r) { r.SetObjectTextureFilter(looked, FILTER_BILINEAR); },
        [looked](PELKRenderer& r) { r.SetObjectTextureWrap(looked, WRAP_REPEAT); },
        [looked](PELKRenderer& r) { r.SetObjectOpacity(looked, 0.5f); },
    };
    for (std::size_t i = 0; i < std::size(looks); ++i) {
        PELKRenderer alone;
        looks[i](alone);
        EXPECT_NE(LookedFrame(alone, *looked), plain) << "look " << i;
        looks[i](s.renderer);
        looks[i](other);
    }
    EXPECT_NE(LookedFrame(s.renderer, *looked), plain);
    looked->~PELKItem();
    PELKItem* relooked = new (place) PELKItem;
    SetCopiedSquare(*relooked, checker, 3.0f);
    EXPECT_EQ(LookedFrame(s.renderer, *relooked), plain) << "the destroyed object's look";
    EXPECT_EQ(LookedFrame(other, *relooked), plain) << "the destroyed object's look, in the other renderer";
    relooked->~PELKItem();

    SetLeaningTriangle(kept);
    Scene u;
    u.scene.AddLight(light, "light");
    u.scene.AddObject(&kept, "kept");
    EXPECT_EQ(s.renderer.Render(u.scene, "camara", &u.frame), 1);
    EXPECT_EQ(u.frame.GetPixel(18, 46), 0x00FFFFFFu);
}

// Objects die on one thread while a renderer sets and reads its modes on
// another (the thread-sanitizer build checks the lock).
TEST(RendererShading, ObjectsMayDieOnAnotherThread)
{
    Scene s;
    HeadOnLight head;
    s.scene.AddLight(&head.light, "light");
    PELKItem tri;
    SetLeaningTriangle(tri);
    s.scene.AddObject(&tri, "tri");
    std::atomic<bool> rendering{true};
    std::thread dying([&] {
        while (rendering) {
            const PELKItem passing;
        }
    });
    for (int i = 0; i < 50; ++i) {
        s.renderer.SetObjectShading(&tri, i % 2 == 0 ? SHADING_FLAT : SHADING_SMOOTH);
        EXPECT_EQ(DrawnFlat(s), i % 2 == 0);
    }
    rendering = false;
    dying.join();
}

TEST(RendererShading, TexturesArePerspectiveCorrectAndUseTheSampledTexel)
{
    // A square leaning back from depth 2 (bottom) to depth 6 (top), with a
    // texture of 8 x 8 distinct texels; the square's texture is the whole image,
    // v = 0 (the image's top row) at the far edge.
    Scene s;
    PELKItem square;
    SetMesh(square,
            {{-1, -1, -2, 0, 0, 1, 0, 1},
             {1, -1, -2, 0, 0, 1, 1, 1},
             {1, 1, -6, 0, 0, 1, 1, 0},
             {-1, 1, -6, 0, 0, 1, 0, 0}},
            {{0, 1, 2}, {0, 2, 3}});
    PELKBuffer image(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            image.PutPixel(x, y, std::uint32_t(0x100000 * (x * 2 + 1) + 0x1000 * (y * 2 + 1)));
        }
    }
    square.SetTexture(image);
    square.textured = 1;
    s.scene.AddObject(&square, "square");
    s.scene.SetColor(PELKColor(0, 1, 1, 1));
    s.Render();
    // The square's middle, (0, 0, -4), lands at the screen's centre; (u, v)
    // there is (0.5, 0.5): texel (3, 3). An affine mapping would reach the
    // screen's centre at v = 1/3 instead, texel row 2.
    EXPECT_EQ(s.frame.GetPixel(32, 32), image.GetPixel(3, 3));
    // Near the corners, the corner texels, as Sample picks them: the last row
    // and column only at v = 1 and u = 1 exactly.
    EXPECT_EQ(s.frame.GetPixel(17, 47), image.GetPixel(0, 6));
    EXPECT_EQ(s.frame.GetPixel(27, 27), image.GetPixel(0, 0));
}

TEST(RendererShading, EveryPixelLoopGivesTheSamePixels)
{
    // The lit, textured sphere of the assets, through the fast and the portable loop.
    Scene s;
    PELKItem sphere;
    sphere.LoadMesh(PELK_ASSETS_DIR "/sphere.mesh");
    sphere.LoadTexture(PELK_ASSETS_DIR "/sphere.tga");
    ASSERT_GT(sphere.faceCount, 0);
    ASSERT_NE(sphere.texture.image.pixels, nullptr);
    sphere.SetTranslation(0.2f, -0.1f, -2.5f);
    sphere.SetRotation(0.4f, 1.1f, 0.0f);
    PELKLight sun, lamp;
    sun.SetDirectional(-0.3f, -0.5f, -0.8f, PELKColor(0, 1, 0.9f, 0.8f));
    lamp.SetSpot(2, 2, 0, 0, 0, -2.5f, 6, PELKColor(0, 0.5f, 0.7f, 1));
    s.scene.AddObject(&sphere, "sphere");
    s.scene.AddLight(&sun, "sun");
    s.scene.AddLight(&lamp, "lamp");
    s.scene.SetColor(PELKColor(0, 0.1f, 0.1f, 0.1f));

    PELKBuffer portable(SIDE * 4, SIDE * 3);
    {
        const ForcedPixelPath forced(pelk::detail::PixelPath::Portable);
        s.renderer.Render(s.scene, "camara", &portable);
    }
    for (const pelk::detail::PixelPath path : pelk::detail::SupportedPixelPaths()) {
        const ForcedPixelPath forced(path);
        PELKBuffer fast(SIDE * 4, SIDE * 3);
        s.renderer.Render(s.scene, "camara", &fast);
        EXPECT_TRUE(std::equal(fast.pixels, fast.pixels + fast.width * fast.height, portable.pixels))
            << pelk::detail::PixelPathName(path);
    }
    int drawn = 0;
    for (int i = 0; i < portable.width * portable.height; ++i) {
        drawn += portable.pixels[i] != 0;
    }
    EXPECT_GT(drawn, portable.width * portable.height / 8);
}

} // namespace
