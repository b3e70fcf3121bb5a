// PELKRenderer's texture filters and wraps, translucent objects and fog: what
// each draws, the same pixels and depth at every thread count and on every
// pixel path, frames unchanged while none is set, and bad textures and
// coordinates read nothing outside the texels.
#include "drawing/alpha_rule.h"
#include "render_scene.h"
#include "scene/render_look.h"
#include "support/forced_pixel_path.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace render_test;

// The 1 is here as well, so that each pixel path also runs single-threaded against the portable
// reference.
constexpr int THREAD_COUNTS[] = {1, 2, 3, 8, 16};
// Ordered comparisons with NaN are false, so it slips through a clamp written as plain < and >
// tests; the cases below use it as opacity and as texture coordinate.
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

// A checker of black and white squares of `cell` texels, side x side texels.
void Checker(PELKBuffer& image, int side, int cell)
{
    image.Create(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The parity of cell column plus cell row picks the colour: with cell 8, texel (0, 0)
            // gives 0 + 0, white, (8, 0) gives 1 + 0, black, and (8, 8) gives 1 + 1, white again.
            image.PutPixel(x, y, (x / cell + y / cell) % 2 == 0 ? 0x00FFFFFFu : 0x00000000u);
        }
    }
}

// A floor at height -1 from z = -0.5 to z = -400, n x n faces, one texture
// copy per 2 units.
void Floor(PELKItem& floor, int n)
{
    std::vector<Corner> corners;
    std::vector<std::array<int, 3>> faces;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float x = -200.0f + 400.0f * float(i) / float(n), z = -0.5f - 399.5f * float(j) / float(n);
            // With x from -200 to 200, u runs from -100 to 100, far outside [0, 1], so the wrap
            // setting decides what nearly the whole floor shows.
            corners.push_back({x, -1.0f, z, 0, 1, 0, x * 0.5f, z * 0.5f});
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // Corners are stored in rows of n + 1, nearest row first. For n = 24, j = 1, i = 2 the
            // face's corners are a = 27, b = 28, c = 53 and d = 52. Near left, near right, far
            // right winds counter-clockwise from the camera, as SetMesh wants it.
            const int a = j * (n + 1) + i, b = a + 1, c = a + n + 2, d = a + n + 1;
            faces.push_back({a, b, c});
            faces.push_back({a, c, d});
        }
    }
    SetMesh(floor, corners, faces);
}

// The floor, a textured sphere and three translucent squares, one textured by
// per-pixel alpha, seen by a camera at the origin looking down -z.
struct LookScene {
    // The scene is given the addresses of the members, and the per-object settings use them too,
    // so a LookScene is used where it was built and passed by reference.
    explicit LookScene(int width, int height)
    {
        camera.SetViewParameters(width, height, 1.0f, 0.0f, 0.0f);
        camera.SetTarget(0, 0, -1);
        camera.UpdateView();
        scene.AddCamera(&camera, "camara");
        scene.SetColor(PELKColor(0, 1, 1, 1));
        Checker(checker, 64, 8);
        Floor(floor, 24);
        floor.SetTexture(checker);
        floor.textured = 1;
        sphere.LoadMesh(PELK_ASSETS_DIR "/sphere.mesh");
        sphere.LoadTexture(PELK_ASSETS_DIR "/sphere.tga");
        sphere.SetTranslation(0.3f, 0.0f, -4.0f);
        sphere.SetRotation(0.4f, 1.1f, 0.0f);
        glassImage.Create(4, 4);
        for (int i = 0; i < 16; ++i) {
            // The shift binds tighter than the |, so alpha goes in the top byte over one fixed
            // colour: texel 0 has alpha 0, texel 5 has 80 (0x5020C040), texel 15 has 240.
            glassImage.pixels[i] = std::uint32_t(i * 16) << 24 | 0x0020C040u;
        }
        // Must come before the SetTexture below: the flag is taken when the image is shared, and
        // set later it would not reach glass[2].
        glassImage.SetPixelAlpha(1);
        // On screen the three squares partly overlap one another, glass[0] farthest and glass[2]
        // nearest, so there are pixels where the order of mixing shows. The depths are in the
        // translations, since the drawing order goes by the objects' origins.
        const float places[3][3] = {{-0.6f, 0.2f, -3.0f}, {0.0f, -0.2f, -2.5f}, {0.5f, 0.3f, -2.0f}};
        const float colours[3][3] = {{1, 0, 0}, {0, 0, 1}, {1, 1, 0}};
        for (int i = 0; i < 3; ++i) {
            SetSquare(glass[i], 0, 0, 0, 0.6f);
            glass[i].SetTranslation(places[i][0], places[i][1], places[i][2]);
            glass[i].SetColor(colours[i][0], colours[i][1], colours[i][2]);
        }
        glass[2].SetTexture(glassImage);
        glass[2].textured = 1;
        // Added neither by depth nor with the opaque objects first, so a correct frame depends on
        // the renderer's own ordering.
        scene.AddObject(&glass[1], "vidrio1");
        scene.AddObject(&floor, "suelo");
        scene.AddObject(&glass[0], "vidrio0");
        scene.AddObject(&sphere, "esfera");
        scene.AddObject(&glass[2], "vidrio2");
    }

    PELKCamera camera;
    PELKRaster scene;
    PELKBuffer checker;
    PELKBuffer glassImage;
    PELKItem floor;
    PELKItem sphere;
    PELKItem glass[3];
};

// A copy of one finished frame, which stays valid when the renderer draws the next one. The depth
// is empty if the renderer had none to give.
struct Frame {
    std::vector<std::uint32_t> pixels;
    std::vector<float> depth;
};

// Draws into a fresh target cleared to BACKGROUND, so pixels no object covers are equal in any two
// frames and a comparison sees only what was drawn.
Frame Draw(const LookScene& s, PELKRenderer& renderer, int width, int height)
{
    PELKBuffer target(width, height);
    target.Clear(BACKGROUND);
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
    // returning a Frame cannot do.
    EXPECT_EQ(renderer.Render(s.scene, "camara", &target), 1);
    // The pointer leads to the renderer's own depth values, width x height of them, so they are
    // copied before another Render can change them.
    const float* depth = renderer.GetDepth();
    Frame frame{{target.pixels, target.pixels + width * height}, {}};
    if (depth != nullptr) {
        frame.depth.assign(depth, depth + width * height);
    }
    return frame;
}

// Half, a third and whole opacity together. The whole one would make an untextured object opaque;
// glass[2] still mixes because its image carries pixel alpha.
void Translucent(LookScene& s, PELKRenderer& renderer)
{
    renderer.SetObjectOpacity(&s.glass[0], 0.5f);
    renderer.SetObjectOpacity(&s.glass[1], 0.3f);
    renderer.SetObjectOpacity(&s.glass[2], 1.0f); // by its texels' alpha alone
}

// One setting under test. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores. The setter gets the scene too, because per-object settings
// are keyed by the object's address.
struct LookCase {
    const char* name;
    std::function<void(LookScene&, PELKRenderer&)> set;
};

const LookCase LOOK_CASES[] = {
    {"bilinear_clamp", [](LookScene&, PELKRenderer& r) { r.SetTextureFilter(FILTER_BILINEAR); }},
    {"nearest_repeat", [](LookScene&, PELKRenderer& r) { r.SetTextureWrap(WRAP_REPEAT); }},
    {"bilinear_mirrored",
     [](LookScene&, PELKRenderer& r) {
         r.SetTextureFilter(FILTER_BILINEAR);
         r.SetTextureWrap(WRAP_MIRRORED_REPEAT);
     }},
    {"trilinear_repeat",
     [](LookScene& s, PELKRenderer& r) {
         // Set for the floor alone: the sphere and glass[2] keep the renderer's nearest and clamp,
         // so one frame mixes objects with different looks.
         r.SetObjectTextureFilter(&s.floor, FILTER_TRILINEAR);
         r.SetObjectTextureWrap(&s.floor, WRAP_REPEAT);
     }},
    {"translucent", Translucent},
    {"linear_fog", [](LookScene&, PELKRenderer& r) { r.SetLinearFog(0x00A0B0C0, 2.0f, 60.0f); }},
    {"everything",
     [](LookScene& s, PELKRenderer& r) {
         // All looks at once, so that filtering, mixing and fog meet in the same pixels.
         r.SetTextureFilter(FILTER_TRILINEAR);
         r.SetTextureWrap(WRAP_REPEAT);
         Translucent(s, r);
         r.SetExponentialFog(0x00708090, 0.05f);
     }},
};

class LookCaseTest : public ::testing::TestWithParam<LookCase> {};

// The portable path on one thread gives the reference frame. The same renderer then draws the same
// scene on each supported path with each thread count, and pixels and depth must be exactly equal,
// with no tolerance for the floats.
TEST_P(LookCaseTest, EveryThreadCountAndPixelPathDrawsThePixelsAndDepthOfOne)
{
    // Neither number divides by 2, 3, 8 or 16, so rows do not share out evenly among the threads
    // and a row does not split into whole groups of pixels.
    constexpr int WIDTH = 173, HEIGHT = 131;
    LookScene s(WIDTH, HEIGHT);
    PELKRenderer renderer;
    renderer.SetCulling(0);
    GetParam().set(s, renderer);
    Frame first;
    {
        // The block ends this object's life before the loop below forces other paths, so no two
        // are alive at once.
        const ForcedPixelPath portable(pelk::detail::PixelPath::Portable);
        renderer.SetThreads(1);
        first = Draw(s, renderer, WIDTH, HEIGHT);
    }
    PELKRenderer plain;
    // Culling is off here as in the renderer under test, so a difference between the two frames
    // comes from the case's setting and not from back faces.
    plain.SetCulling(0);
    plain.SetThreads(1);
    EXPECT_NE(Draw(s, plain, WIDTH, HEIGHT).pixels, first.pixels) << "the setting changes nothing: it tests nothing";
    for (pelk::detail::PixelPath path : pelk::detail::SupportedPixelPaths()) {
        const ForcedPixelPath forced(path);
        for (int threads : THREAD_COUNTS) {
            renderer.SetThreads(threads);
            const Frame frame = Draw(s, renderer, WIDTH, HEIGHT);
            EXPECT_EQ(frame.pixels, first.pixels) << threads << " threads, " << pelk::detail::PixelPathName(path);
            EXPECT_EQ(frame.depth, first.depth) << threads << " threads, " << pelk::detail::PixelPathName(path);
        }
    }
}

// Without the name function the cases would be numbered; with it a failure names its setting, such
// as "linear_fog".
INSTANTIATE_TEST_SUITE_P(Renderer, LookCaseTest, ::testing::ValuesIn(LOOK_CASES),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST(RendererLooks, TheDefaultsSetByNameDrawTodaysFrame)
{
    constexpr int WIDTH = 120, HEIGHT = 90;
    LookScene s(WIDTH, HEIGHT);
    // No setter is called on this renderer, so its frame shows the built-in defaults that the
    // calls on the other one must reproduce.
    PELKRenderer plain;
    const Frame expected = Draw(s, plain, WIDTH, HEIGHT);
    PELKRenderer named;
    named.SetTextureFilter(FILTER_NEAREST);
    named.SetTextureWrap(WRAP_CLAMP);
    named.SetObjectTextureFilter(&s.sphere, 77); // unknown: nearest
    named.SetObjectTextureWrap(&s.floor, -5);    // the renderer's
    named.SetObjectOpacity(&s.glass[0], 1.0f);   // untextured and whole: opaque
    named.SetObjectOpacity(&s.glass[1], 2.0f);   // held at 1
    // Full fog from distance 2 on: were any of it left after SetNoFog, the squares, the sphere and
    // most of the floor would turn red.
    named.SetLinearFog(0x00FF0000, 1.0f, 2.0f);
    named.SetNoFog();
    const Frame frame = Draw(s, named, WIDTH, HEIGHT);
    EXPECT_EQ(frame.pixels, expected.pixels);
    EXPECT_EQ(frame.depth, expected.depth);
}

// A square filling the middle of the 64 x 64 frame (pixels 16 to 47), white
// light, UV 0 to `copies` across, under the renderer's settings.
struct SquareScene : Scene {
    // The square shares the image's pixels, so tests may write texels into `image` after this and
    // see them drawn. After a new Create or a change of the alpha flag they must call SetTexture
    // again.
    explicit SquareScene(float copies)
    {
        // White light leaves colours unscaled, so the tests can compare pixels with the texel
        // values themselves.
        scene.SetColor(PELKColor(0, 1, 1, 1));
        SetCopiedSquare(square, image, copies);
        scene.AddObject(&square, "cuadrado");
    }

    PELKBuffer image{2, 2};
    PELKItem square;
};

TEST(RendererLooks, RepeatDrawsACopyOfTheTexturePerUnitOfCoordinate)
{
    SquareScene s(4.0f);
    // Row by row from the top: red and green, then blue and white. Four different colours show a
    // swapped axis or a flipped row.
    const std::uint32_t texels[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0x00FFFFFFu};
    std::memcpy(s.image.pixels, texels, sizeof texels);
    s.renderer.SetTextureWrap(WRAP_REPEAT);
    ASSERT_EQ(s.Render(), 1);
    // 32 pixels, 4 copies of 2 texels: each texel 4 pixels wide.
    for (int y = 16; y < 48; ++y) {
        for (int x = 16; x < 48; ++x) {
            // For x = 21, (21 - 16) / 4 is 1, so column 1; for x = 24 it is 2, which the % 2
            // brings back to column 0 of the next copy.
            const int column = (x - 16) / 4 % 2, row = (y - 16) / 4 % 2;
            ASSERT_EQ(s.frame.GetPixel(x, y), texels[row * 2 + column]) << x << ", " << y;
        }
    }
    // Clamped (the default), the image shows once in the top-left quarter's corner.
    SquareScene clamped(4.0f);
    std::memcpy(clamped.image.pixels, texels, sizeof texels);
    ASSERT_EQ(clamped.Render(), 1);
    // Pixel 40 has coordinate 24.5 / 32 * 4, about 3.06, past 1 both ways, so it holds the last
    // texel; pixel 17 has about 0.19 and reads the first.
    EXPECT_EQ(clamped.frame.GetPixel(40, 40), texels[3]);
    EXPECT_EQ(clamped.frame.GetPixel(17, 17), texels[0]);
}

TEST(RendererLooks, MirroredRepeatFlipsEverySecondCopy)
{
    SquareScene s(2.0f);
    const std::uint32_t texels[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0x00FFFFFFu};
    std::memcpy(s.image.pixels, texels, sizeof texels);
    // Set through the object, where the repeat test sets the renderer's own wrap, so both ways of
    // choosing a wrap are drawn.
    s.renderer.SetObjectTextureWrap(&s.square, WRAP_MIRRORED_REPEAT);
    ASSERT_EQ(s.Render(), 1);
    // Columns of 8 pixels: texel 0, 1, then mirrored 1, 0.
    const int order[4] = {0, 1, 1, 0};
    for (int y = 16; y < 48; ++y) {
        for (int x = 16; x < 48; ++x) {
            // For x = 35, (35 - 16) / 8 is 2 and order[2] is texel 1, the mirrored copy's first;
            // for x = 40 it is 3, texel 0.
            ASSERT_EQ(s.frame.GetPixel(x, y), texels[order[(y - 16) / 8] * 2 + order[(x - 16) / 8]]) << x << ", " << y;
        }
    }
}

TEST(RendererLooks, BilinearBlendsBetweenTexelCentres)
{
    SquareScene s(1.0f);
    // Both rows are alike, so blending up and down changes nothing and the row read below does not
    // matter.
    const std::uint32_t texels[4] = {0x00000000u, 0x00FC0000u, 0x00000000u, 0x00FC0000u};
    std::memcpy(s.image.pixels, texels, sizeof texels);
    s.renderer.SetTextureFilter(FILTER_BILINEAR);
    ASSERT_EQ(s.Render(), 1);
    // Red rises from the left texel's centre (pixel 24) to the right one's (40).
    std::uint32_t previous = 0;
    for (int x = 16; x < 48; ++x) {
        const std::uint32_t red = s.frame.GetPixel(x, 30) >> 16;
        EXPECT_EQ(s.frame.GetPixel(x, 30) & 0xFFFF, 0u);
        EXPECT_GE(red, previous) << x;
        previous = red;
        // Left of the first texel's centre the clamp blends the edge texel with itself, so red
        // stays 0; from pixel 40 on the same holds it at 0xFC.
        if (x < 24) {
            EXPECT_EQ(red, 0u) << x;
        }
        if (x >= 40) {
            EXPECT_EQ(red, 0xFCu) << x;
        }
    }
    // Pixel 32's centre is 8.5 of the 16 pixels along the ramp, so the exact blend is 252 * 8.5 /
    // 16 = 133.9. The tolerance of 8 around 126 takes in that half pixel and the rounding.
    EXPECT_NEAR(double(s.frame.GetPixel(32, 30) >> 16), 0xFC / 2.0, 8.0);
}

// The fraction of the floor's far half (rows just below the horizon) that is
// neither near black nor near white.
double FarGreyShare(const Frame& frame, int width, int height)
{
    int grey = 0, all = 0;
    // Five rows, 76 to 80 for a height of 150, showing the floor from about distance 50 to 14.
    // They must lie wholly on the floor: BACKGROUND's low byte, 0x56, would count as grey.
    for (int y = height / 2 + 1; y < height / 2 + 6; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t level = frame.pixels[std::size_t(y * width + x)] & 0xFF;
            all += 1;
            grey += level > 0x40 && level < 0xC0;
        }
    }
    return double(grey) / double(all);
}

TEST(RendererLooks, TrilinearTurnsTheFarCheckerGreyWhereNearestAliases)
{
    constexpr int WIDTH = 200, HEIGHT = 150;
    LookScene s(WIDTH, HEIGHT);
    // The sphere and the squares would cover part of the rows that are counted.
    s.scene.RemoveObject("esfera");
    for (const char* name : {"vidrio0", "vidrio1", "vidrio2"}) {
        s.scene.RemoveObject(name);
    }
    PELKRenderer nearest;
    // Clamped, the far floor would show only edge texels, with no checker to alias.
    nearest.SetTextureWrap(WRAP_REPEAT);
    PELKRenderer trilinear;
    trilinear.SetTextureWrap(WRAP_REPEAT);
    trilinear.SetTextureFilter(FILTER_TRILINEAR);
    // From row 76 to row 77 the floor comes from distance 50 to 30, ten copies of the texture.
    // Nearest picks one black or white texel out of all that, while the mip levels average it to
    // grey.
    const Frame aliased = Draw(s, nearest, WIDTH, HEIGHT), filtered = Draw(s, trilinear, WIDTH, HEIGHT);
    EXPECT_LT(FarGreyShare(aliased, WIDTH, HEIGHT), 0.05);
    EXPECT_GT(FarGreyShare(filtered, WIDTH, HEIGHT), 0.95);
}

TEST(RendererLooks, TranslucentObjectsMixOverWhatIsBehindFarthestFirstWithoutDepth)
{
    Scene s;
    s.scene.SetColor(PELKColor(0, 1, 1, 1));
    PELKItem back, middle, front;
    // Placed by their translation: the order goes by the objects' origins.
    SetSquare(back, 0, 0, 0, 4); // fills the frame, opaque blue
    back.SetTranslation(0, 0, -4);
    SetSquare(middle, 0, 0, 0, 1.5f); // pixels 16 to 47, red at half opacity
    middle.SetTranslation(0, 0, -3);
    SetSquare(front, 0, 0, 0, 0.5f); // pixels 24 to 39, green at a quarter
    front.SetTranslation(0, 0, -2);
    back.SetColor(0, 0, 1);
    middle.SetColor(1, 0, 0);
    front.SetColor(0, 1, 0);
    // The scene order draws front first, back last: the renderer reorders.
    s.scene.AddObject(&back, "fondo");
    s.scene.AddObject(&middle, "medio");
    s.scene.AddObject(&front, "frente");
    s.renderer.SetObjectOpacity(&middle, 0.5f);
    s.renderer.SetObjectOpacity(&front, 0.25f);
    ASSERT_EQ(s.Render(), 1);
    using pelk::detail::MixByShare;
    // An opacity becomes a share of 255, rounded: 0.5 gives 128 and 0.25 gives 64. Red goes over
    // blue first and green over the result; the other order would give another colour.
    const std::uint32_t overBlue = MixByShare(0x000000FFu, 0x00FF0000u, 128);
    EXPECT_EQ(s.frame.GetPixel(32, 32), MixByShare(overBlue, 0x0000FF00u, 64));
    EXPECT_EQ(s.frame.GetPixel(18, 18), overBlue);
    EXPECT_EQ(s.frame.GetPixel(2, 2), 0x000000FFu);
    // Depth is the opaque square's everywhere it is drawn.
    const float* depth = s.renderer.GetDepth();
    ASSERT_NE(depth, nullptr);
    // One pixel under both translucent squares, one under neither: equal values show that mixing
    // wrote no depth.
    EXPECT_EQ(depth[32 * SIDE + 32], depth[2 * SIDE + 2]);
    // The buffer holds one over the distance, so the square at 4 gives 0.25; the middle one would
    // have left 1/3 and the front one 1/2.
    EXPECT_FLOAT_EQ(depth[32 * SIDE + 32], 0.25f);
}

TEST(RendererLooks, TranslucencyBehindAnOpaqueObjectIsHidden)
{
    Scene s;
    s.scene.SetColor(PELKColor(0, 1, 1, 1));
    PELKItem wall, glass;
    // At depth 2 a half-size of 2 fills the frame, so the glass lies wholly behind. It is drawn
    // after the wall, and the depth test must still reject it although translucent objects write
    // no depth.
    SetSquare(wall, 0, 0, -2, 2);
    SetSquare(glass, 0, 0, -3, 1);
    wall.SetColor(0, 1, 0);
    glass.SetColor(1, 0, 0);
    s.scene.AddObject(&wall, "muro");
    s.scene.AddObject(&glass, "vidrio");
    s.renderer.SetObjectOpacity(&glass, 0.5f);
    ASSERT_EQ(s.Render(), 1);
    EXPECT_EQ(s.frame.GetPixel(32, 32), 0x0000FF00u);
}

// An opacity as set, and the share of 255 it must be drawn with: 0.2 gives 51.
struct OpacityCase {
    float opacity;
    std::uint32_t share;
};

TEST(RendererLooks, OpacityIsHeldInsideZeroToOne)
{
    // clang-format off
    const OpacityCase cases[] = {{-1.0f, 0}, {0.0f, 0}, {NOT_A_NUMBER, 0}, {0.2f, 51}, {1.0f, 255}, {7.0f, 255}};
    // clang-format on
    for (const OpacityCase& c : cases) {
        // A new scene for each case, so the frame behind the square is BACKGROUND again and no
        // earlier opacity remains.
        Scene s;
        s.scene.SetColor(PELKColor(0, 1, 1, 1));
        PELKItem square;
        SetSquare(square, 0, 0, -2, 1);
        square.SetColor(1, 0, 0);
        s.scene.AddObject(&square, "cuadrado");
        s.renderer.SetObjectOpacity(&square, c.opacity);
        ASSERT_EQ(s.Render(), 1);
        EXPECT_EQ(s.frame.GetPixel(32, 32), pelk::detail::MixByShare(BACKGROUND, 0x00FF0000u, c.share)) << c.opacity;
    }
}

TEST(RendererLooks, TexelAlphaAppliesOnceTheObjectHasAnOpacity)
{
    SquareScene s(1.0f);
    // Four equal texels, so the sampled position does not matter, each with alpha 0x80 in the top
    // byte.
    const std::uint32_t texels[4] = {0x80FF0000u, 0x80FF0000u, 0x80FF0000u, 0x80FF0000u};
    std::memcpy(s.image.pixels, texels, sizeof texels);
    s.image.SetPixelAlpha(1);
    s.square.SetTexture(s.image); // the flag is taken when shared
    ASSERT_EQ(s.Render(), 1);
    EXPECT_EQ(s.frame.GetPixel(32, 32), 0x00FF0000u) << "without an opacity, alpha is not read";
    // The first render left opaque red here, and the expected value is a mix over BACKGROUND.
    s.frame.Clear(BACKGROUND);
    s.renderer.SetObjectOpacity(&s.square, 0.5f);
    ASSERT_EQ(s.Render(), 1);
    // The texel's alpha and the opacity's share, 128 for 0.5, combine into one share, so the
    // square comes out fainter than by either alone.
    const std::uint32_t share = pelk::detail::DrawnShare(0x80000000u, 128);
    EXPECT_EQ(s.frame.GetPixel(32, 32), pelk::detail::MixByShare(BACKGROUND, 0x00FF0000u, share));
}

TEST(RendererLooks, FogTakesTheColourByDistance)
{
    Scene s;
    s.scene.SetColor(PELKColor(0, 1, 1, 1));
    PELKItem square;
    SetSquare(square, 0, 0, -4, 2);
    square.SetColor(1, 0, 0);
    s.scene.AddObject(&square, "cuadrado");
    // The same rule worked out apart from the renderer, to give the expected exponential pixel.
    pelk::detail::FogRule fog;
    fog.color = 0x000000FFu;
    // At distance 4: linear from 2 to 6 keeps half; exponential at 0.25 keeps e^-1.
    s.renderer.SetLinearFog(0x000000FFu, 2.0f, 6.0f);
    ASSERT_EQ(s.Render(), 1);
    // (6 - 4) / (6 - 2) keeps half of the red and takes half of the fog's blue, 0x80 each. The
    // frame needs no clearing between renders, as the opaque square covers this pixel each time.
    EXPECT_EQ(s.frame.GetPixel(32, 32), 0x00800080u);
    s.renderer.SetExponentialFog(0x000000FFu, 0.25f);
    ASSERT_EQ(s.Render(), 1);
    fog.mode = pelk::detail::FOG_EXPONENTIAL_RULE;
    fog.density = 0.25f;
    EXPECT_EQ(s.frame.GetPixel(32, 32), fog.Apply(0x00FF0000u, 4.0f));
    EXPECT_EQ(fog.Visible(4.0f), 94u); // 256 / e, rounded
    // Distances of 0 and below: everything in front of the camera is fog.
    s.renderer.SetLinearFog(0x000000FFu, 0.0f, 0.0f);
    ASSERT_EQ(s.Render(), 1);
    EXPECT_EQ(s.frame.GetPixel(32, 32), 0x000000FFu);
    s.renderer.SetLinearFog(0x000000FFu, -3.0f, -1.0f);
    ASSERT_EQ(s.Render(), 1);
    EXPECT_EQ(s.frame.GetPixel(32, 32), 0x000000FFu);
    s.renderer.SetNoFog();
    ASSERT_EQ(s.Render(), 1);
    EXPECT_EQ(s.frame.GetPixel(32, 32), 0x00FF0000u);
}

struct BadTexture {
    int width;
    int height;
};

struct BadCoordinates {
    const char* name;
    float u;
    float v;
};

// Every filter and wrap over tiny, odd and long textures with coordinates far
// out, infinite or NaN: ASan proves nothing outside the texels is read; a
// NaN or infinite coordinate reads as 0 wrapped, so the frame shows texels.
TEST(RendererLooks, BadTexturesAndCoordinatesReadOnlyTheTexels)
{
    // clang-format off
    const BadTexture textures[] = {{1, 1}, {5, 3}, {16384, 1}, {1, 16384}, {3, 1}};
    const BadCoordinates coordinates[] = {
        {"huge", 1e30f, -1e30f}, {"NaN", NOT_A_NUMBER, NOT_A_NUMBER},
        {"infinite", std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()},
        {"ordinary", 3.5f, -2.25f},
    };
    // clang-format on
    for (const BadTexture& t : textures) {
        for (const BadCoordinates& c : coordinates) {
            for (int filter : {FILTER_NEAREST, FILTER_BILINEAR, FILTER_TRILINEAR}) {
                for (int wrap : {WRAP_CLAMP, WRAP_REPEAT, WRAP_MIRRORED_REPEAT}) {
                    Scene s;
                    s.scene.SetColor(PELKColor(0, 1, 1, 1));
                    PELKBuffer image(t.width, t.height);
                    // One colour throughout, so whichever texels are read or blended the pixel
                    // must be this value, and any other colour means a read from elsewhere.
                    image.Clear(0x00406080u);
                    PELKItem square;
                    // Only some corners take the bad values, the others stay at 0, so the
                    // interpolation between them has to cope with infinities and NaN too.
                    SetMesh(square,
                            {{-1, -1, -2, 0, 0, 1, 0, c.v},
                             {1, -1, -2, 0, 0, 1, c.u, c.v},
                             {1, 1, -2, 0, 0, 1, c.u, 0},
                             {-1, 1, -2, 0, 0, 1, 0, 0}},
                            {{0, 1, 2}, {0, 2, 3}});
                    square.SetTexture(image);
                    square.textured = 1;
                    s.scene.AddObject(&square, "cuadrado");
                    s.renderer.SetTextureFilter(filter);
                    s.renderer.SetTextureWrap(wrap);
                    ASSERT_EQ(s.Render(), 1);
                    EXPECT_EQ(s.frame.GetPixel(32, 32), 0x00406080u)
                        << t.width << "x" << t.height << " " << c.name << " filter " << filter << " wrap " << wrap;
                }
            }
        }
    }
}

TEST(RendererLooks, NaNCoordinatesReadTheFirstTexel)
{
    SquareScene s(NOT_A_NUMBER);
    const std::uint32_t texels[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0x00FFFFFFu};
    std::memcpy(s.image.pixels, texels, sizeof texels);
    for (int k = 0; k < 3; ++k) {
        // The constructor's NaN reaches only some corners; this makes v NaN at all corners of both
        // faces.
        s.square.faces[0].texCoord[k].y = s.square.faces[1].texCoord[k].y = NOT_A_NUMBER;
    }
    for (int filter : {FILTER_NEAREST, FILTER_BILINEAR, FILTER_TRILINEAR}) {
        s.renderer.SetTextureFilter(filter);
        // A coordinate read as 0 lies on the image's edge, where bilinear also takes the neighbour
        // at -1. Mirrored, that is texel 0 again, so the pure first texel is expected; plain
        // repeat would blend in the opposite edge.
        s.renderer.SetTextureWrap(WRAP_MIRRORED_REPEAT);
        ASSERT_EQ(s.Render(), 1);
        EXPECT_EQ(s.frame.GetPixel(32, 32), texels[0]) << "filter " << filter;
    }
}

TEST(RendererLooks, MipLevelsAreBuiltOnceAndRebuiltWhenForgotten)
{
    // 64 texels over 32 pixels: level 1 is read.
    SquareScene s(1.0f);
    s.image.Create(64, 64);
    // Create gives the image new pixels, so the square must share it anew; the Clear after it is
    // then seen through the sharing.
    s.square.SetTexture(s.image);
    s.image.Clear(0x00FFFFFFu);
    s.renderer.SetTextureFilter(FILTER_TRILINEAR);
    ASSERT_EQ(s.Render(), 1);
    EXPECT_EQ(s.frame.GetPixel(32, 32), 0x00FFFFFFu);
    // Changed in place, the image still draws from the levels kept; forgotten,
    // they are built from it anew.
    s.image.Clear(0x00000000u);
    ASSERT_EQ(s.Render(), 1);
    EXPECT_EQ(s.frame.GetPixel(32, 32), 0x00FFFFFFu);
    // Whoever changes a texture's pixels in place must call this before the next trilinear frame,
    // or the old levels are still drawn.
    s.renderer.ForgetMipLevels();
    ASSERT_EQ(s.Render(), 1);
    EXPECT_EQ(s.frame.GetPixel(32, 32), 0x00000000u);
}

} // namespace
