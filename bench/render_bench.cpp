// The 3D renderer against Mesa's llvmpipe through OSMesa on one thread
// (LP_NUM_THREADS=1, set before OSMesa starts), and large-triangle fills
// against Clear. Cases are <group>/<implementation>:
//   render/sphere<W>x<H>/pelk|llvmpipe  the sphere asset (20,480 faces),
//       smooth, textured (nearest texel), one directional light and ambient
//       light, depth test, back faces culled; each frame clears colour and
//       depth first. Counters: frames/s and triangles/s (faces submitted).
//   fill/triangles<W>x<H>/pelk|clear  two FillTriangle halves covering the
//       whole buffer, against Clear of the same buffer: time per pixel.
#include "imaging/buffer.h"
#include "math3d/color.h"
#include "scene/camera.h"
#include "scene/item.h"
#include "scene/light.h"
#include "scene/raster.h"
#include "scene/renderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/osmesa.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t BACKGROUND = 0x00101820;
constexpr float EXTENT = 0.5f;
constexpr float NEAR_PLANE = 0.1f;
constexpr float FAR_PLANE = 100.0f;
constexpr float DISTANCE = 2.6f;
constexpr float AMBIENT = 0.2f;

struct Size {
    int width;
    int height;
};
constexpr Size SIZES[] = {{640, 480}, {1920, 1080}};

std::string Name(const char* group, const char* object, Size size, const char* implementation)
{
    return std::string(group) + "/" + object + std::to_string(size.width) + "x" + std::to_string(size.height) + "/" +
           implementation;
}

// Rates by the wall clock: llvmpipe rasterizes on a thread of its own, whose
// time the benchmark's CPU clock would not see.
class FrameRate {
public:
    FrameRate() : start(std::chrono::steady_clock::now()) {}

    void Report(benchmark::State& state, int faces) const
    {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double frames = static_cast<double>(state.iterations());
        state.counters["frames/s"] = frames / seconds;
        state.counters["triangles/s"] = frames * faces / seconds;
    }

private:
    std::chrono::steady_clock::time_point start;
};

// The scene both renderers draw.
struct SphereScene {
    SphereScene(Size size)
    {
        sphere.LoadMesh(PELK_ASSETS_DIR "/sphere.mesh");
        sphere.LoadTexture(PELK_ASSETS_DIR "/sphere.tga");
        sphere.SetRotation(0.3f, 0.5f, 0.0f);
        sun.SetDirectional(-0.4f, -0.6f, -0.7f, PELKColor(0.0f, 1.0f, 1.0f, 1.0f));
        sun.SetFactor(0.8f);
        camera.SetViewParameters(size.width, size.height, EXTENT, NEAR_PLANE, FAR_PLANE);
        camera.SetPosition(0.0f, 0.0f, DISTANCE);
        camera.UpdateView();
        scene.SetColor(PELKColor(0.0f, AMBIENT, AMBIENT, AMBIENT));
        scene.AddObject(&sphere, "esfera");
        scene.AddLight(&sun, "sol");
        scene.AddCamera(&camera, "camara");
    }

    PELKItem sphere;
    PELKLight sun;
    PELKCamera camera;
    PELKRaster scene;
};

void RenderPelk(benchmark::State& state, Size size)
{
    SphereScene sphere(size);
    PELKBuffer frame(size.width, size.height);
    PELKRenderer renderer;
    const FrameRate rate;
    for (auto _ : state) {
        frame.Clear(BACKGROUND);
        renderer.Render(sphere.scene, "camara", &frame);
        benchmark::DoNotOptimize(frame.pixels);
    }
    rate.Report(state, sphere.sphere.faceCount);
}

// The same scene in fixed-function GL: the renderer's projection and view as
// GL matrices, the mesh unrolled to one vertex per face corner in a buffer
// object, the texture's row 0 as GL's t = 0 row.
class GlSphere {
public:
    GlSphere(const SphereScene& sphere, Size size) : pixels(std::size_t(size.width) * size.height)
    {
        context = OSMesaCreateContextExt(OSMESA_BGRA, 24, 0, 0, nullptr);
        if (context == nullptr ||
            !OSMesaMakeCurrent(context, pixels.data(), GL_UNSIGNED_BYTE, size.width, size.height)) {
            return;
        }
        const float aspect = float(size.height) / float(size.width);
        glViewport(0, 0, size.width, size.height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-EXTENT * NEAR_PLANE, EXTENT * NEAR_PLANE, -EXTENT * aspect * NEAR_PLANE,
                  EXTENT * aspect * NEAR_PLANE, NEAR_PLANE, FAR_PLANE);
        glMatrixMode(GL_MODELVIEW);
        LoadView(sphere);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glShadeModel(GL_SMOOTH);
        glEnable(GL_LIGHTING);
        glEnable(GL_NORMALIZE);
        const float ambient[4] = {AMBIENT, AMBIENT, AMBIENT, 1.0f};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
        glEnable(GL_LIGHT0);
        const float direction[4] = {0.4f, 0.6f, 0.7f, 0.0f}; // towards the light, in world space
        const float color[4] = {0.8f, 0.8f, 0.8f, 1.0f};
        glLightfv(GL_LIGHT0, GL_POSITION, direction); // under the view alone: world space
        glLightfv(GL_LIGHT0, GL_DIFFUSE, color);
        MultiplyModel(sphere);
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, white);
        UploadTexture(sphere.sphere.texture.image);
        UploadMesh(sphere.sphere);
        const float r = float(BACKGROUND >> 16 & 0xFF) / 255.0f, g = float(BACKGROUND >> 8 & 0xFF) / 255.0f;
        glClearColor(r, g, float(BACKGROUND & 0xFF) / 255.0f, 1.0f);
        ready = glGetError() == GL_NO_ERROR;
    }
    ~GlSphere()
    {
        if (context != nullptr) {
            OSMesaDestroyContext(context);
        }
    }

    bool Ready() const { return ready; }

    void Frame()
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, corners);
        glFinish();
    }

    const std::vector<std::uint32_t>& Pixels() const { return pixels; }

private:
    // The view (camera axes in rows 0-2, the negated position in row 3) as a
    // column-major GL matrix.
    static void LoadView(const SphereScene& sphere)
    {
        const auto& v = sphere.camera.view.m;
        float gl[16] = {};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                gl[j * 4 + i] = v[i][j];
            }
            gl[12 + i] = v[i][0] * v[3][0] + v[i][1] * v[3][1] + v[i][2] * v[3][2];
        }
        gl[15] = 1.0f;
        glLoadMatrixf(gl);
    }

    // Row vectors times the rotation: loaded as is, GL reads its transpose.
    static void MultiplyModel(const SphereScene& sphere)
    {
        const auto& r = sphere.sphere.rotation.m;
        float model[16] = {};
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                model[i * 4 + j] = r[i][j];
            }
        }
        glMultMatrixf(model);
    }

    static void UploadTexture(const PELKBuffer& image)
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_BGRA, GL_UNSIGNED_BYTE, image.pixels);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnable(GL_TEXTURE_2D);
    }

    void UploadMesh(const PELKItem& mesh)
    {
        std::vector<float> data; // x y z nx ny nz u v per corner
        for (int f = 0; f < mesh.faceCount; ++f) {
            for (int k = 0; k < 3; ++k) {
                const PELKPoint3D& p = mesh.vertices[mesh.faces[f].vertexIndex[k]];
                const PELKPoint2D& t = mesh.faces[f].texCoord[k];
                data.insert(data.end(), {p.x, p.y, p.z, p.nx, p.ny, p.nz, t.x, 1.0f + t.y});
            }
        }
        corners = mesh.faceCount * 3;
        GLuint name = 0;
        glGenBuffers(1, &name);
        glBindBuffer(GL_ARRAY_BUFFER, name);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(3, GL_FLOAT, stride, nullptr);
        glNormalPointer(GL_FLOAT, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
        glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    }

    std::vector<std::uint32_t> pixels;
    OSMesaContext context = nullptr;
    GLsizei corners = 0;
    bool ready = false;
};

void RenderLlvmpipe(benchmark::State& state, Size size)
{
    SphereScene sphere(size);
    GlSphere gl(sphere, size);
    if (!gl.Ready()) {
        state.SkipWithError("no OSMesa context");
        return;
    }
    const FrameRate rate;
    for (auto _ : state) {
        gl.Frame();
        benchmark::DoNotOptimize(gl.Pixels().data());
    }
    rate.Report(state, sphere.sphere.faceCount);
}

void FillPelk(benchmark::State& state, Size size)
{
    PELKBuffer frame(size.width, size.height);
    const float w = float(size.width), h = float(size.height);
    for (auto _ : state) {
        frame.FillTriangle(0, 0, w, 0, 0, h, BACKGROUND);
        frame.FillTriangle(w, 0, w, h, 0, h, BACKGROUND);
        benchmark::DoNotOptimize(frame.pixels);
    }
    state.SetItemsProcessed(state.iterations() * size.width * size.height);
}

void FillClear(benchmark::State& state, Size size)
{
    PELKBuffer frame(size.width, size.height);
    for (auto _ : state) {
        frame.Clear(BACKGROUND);
        benchmark::DoNotOptimize(frame.pixels);
    }
    state.SetItemsProcessed(state.iterations() * size.width * size.height);
}

void Register()
{
    for (const Size size : SIZES) {
        benchmark::RegisterBenchmark(Name("render", "sphere", size, "pelk").c_str(), RenderPelk, size)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(Name("render", "sphere", size, "llvmpipe").c_str(), RenderLlvmpipe, size)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(Name("fill", "triangles", size, "pelk").c_str(), FillPelk, size)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(Name("fill", "triangles", size, "clear").c_str(), FillClear, size)
            ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // llvmpipe reads the thread count when it starts.
    setenv("LP_NUM_THREADS", "1", 1);
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
