// FillTriangle against a reference GL rasterizer (Mesa's llvmpipe through
// OSMesa), pixel for pixel, on seeded triangles with vertices on the
// 1/16-pixel grid inside a 256 x 256 buffer. The triangle goes to GL with the
// same coordinates: OSMesa stores window row y as row y of its array, and on
// that array the reference rasterizer breaks ties as our top-left rule does
// (drawn upside down and flipped back, ties on horizontal edges differ).
#include "drawing/buffer.h"

#include <GL/osmesa.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

// Mesa keeps a few allocations of its context until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libOSMesa\n";
}

namespace {

constexpr int SIZE = 256;
constexpr std::uint32_t INK = 0x00FFFFFF;

class ReferenceRasterizer {
public:
    ReferenceRasterizer() : pixels(std::size_t(SIZE) * SIZE)
    {
        setenv("LP_NUM_THREADS", "1", 1);
        context = OSMesaCreateContextExt(OSMESA_RGBA, 0, 0, 0, nullptr);
        if (context == nullptr || !OSMesaMakeCurrent(context, pixels.data(), GL_UNSIGNED_BYTE, SIZE, SIZE)) {
            return;
        }
        glViewport(0, 0, SIZE, SIZE);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, SIZE, 0, SIZE, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DITHER);
        glDisable(GL_CULL_FACE);
        glClearColor(0, 0, 0, 0);
        ready = true;
    }
    ~ReferenceRasterizer()
    {
        if (context != nullptr) {
            OSMesaDestroyContext(context);
        }
    }

    bool Ready() const { return ready; }

    // Covered pixels, row-major from the array's row 0.
    std::vector<bool> Cover(const float (&x)[3], const float (&y)[3])
    {
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        glBegin(GL_TRIANGLES);
        for (int i = 0; i < 3; ++i) {
            glVertex2f(x[i], y[i]);
        }
        glEnd();
        glFinish();
        std::vector<bool> mask(pixels.size());
        for (int row = 0; row < SIZE; ++row) {
            for (int column = 0; column < SIZE; ++column) {
                mask[std::size_t(row) * SIZE + column] = pixels[std::size_t(row) * SIZE + column] != 0;
            }
        }
        return mask;
    }

private:
    std::vector<std::uint32_t> pixels;
    OSMesaContext context = nullptr;
    bool ready = false;
};

std::vector<bool> Cover(PELKBuffer& buffer, const float (&x)[3], const float (&y)[3])
{
    buffer.Erase();
    buffer.FillTriangle(x[0], y[0], x[1], y[1], x[2], y[2], INK);
    std::vector<bool> mask(std::size_t(SIZE) * SIZE);
    for (std::size_t i = 0; i < mask.size(); ++i) {
        mask[i] = buffer.pixels[i] == INK;
    }
    return mask;
}

TEST(TriangleReference, CoverageAgreesWithTheReferenceRasterizerPixelForPixel)
{
    ReferenceRasterizer reference;
    ASSERT_TRUE(reference.Ready()) << "no OSMesa context";
    PELKBuffer buffer(SIZE, SIZE);
    std::mt19937 random(20260);
    // Any point of the 1/16 grid, and points of the 1/2 grid, which put many
    // pixel centres exactly on edges and vertices.
    for (int n = 0; n < 3000; ++n) {
        const int step = n % 2 == 0 ? 1 : 8;
        std::uniform_int_distribution<int> grid(0, SIZE * 16 / step);
        float x[3], y[3];
        for (int i = 0; i < 3; ++i) {
            x[i] = float(grid(random) * step) / 16.0f;
            y[i] = float(grid(random) * step) / 16.0f;
        }
        const std::vector<bool> ours = Cover(buffer, x, y), theirs = reference.Cover(x, y);
        for (std::size_t i = 0; i < ours.size(); ++i) {
            if (ours[i] != theirs[i]) {
                ADD_FAILURE() << "pixel " << i % SIZE << ", " << i / SIZE << ": pelk " << ours[i] << ", reference "
                              << theirs[i];
            }
        }
        ASSERT_EQ(ours, theirs) << "triangle " << n << ": (" << x[0] << ", " << y[0] << ") (" << x[1] << ", " << y[1]
                                << ") (" << x[2] << ", " << y[2] << ")";
    }
}

} // namespace
