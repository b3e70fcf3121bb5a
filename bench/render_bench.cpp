// The 3D renderer against Mesa's llvmpipe through OSMesa at the same thread
// count, and large-triangle fills against Clear. Cases are
// <group>/<implementation>:
//   render/sphere<W>x<H>/t<N>/pelk|llvmpipe  the sphere asset (20,480
//       faces), smooth, textured (nearest texel), one directional light and
//       ambient light, depth test, back faces culled, on N threads (pelk's
//       SetThreads(N); llvmpipe with LP_NUM_THREADS=N, which counts its
//       rasterizer threads beside the calling one); each frame clears colour
//       and depth first (pelk's SetClear, GL's glClear).
//   render/sphere3840x2160_speedup/t8/pelk|t1  the same at 8 threads against 1.
//   render/grid<F>_<W>x<H>/t8/pelk|llvmpipe  a grid of 1,000 small lit spheres
//       of F faces in all (llvmpipe gets them in world space, one draw call).
//   render/grid_per_face<W>x<H>/t8/pelk|faces100000  the grid of 10^6 faces
//       (its time divided by 10) against the grid of 10^5: linear in faces.
//   render/floor<W>x<H>/t<N>/pelk|llvmpipe  the sphere at 3/4 opacity over a
//       textured floor to the horizon, linear fog, every texture repeated and
//       trilinear (GL_LINEAR_MIPMAP_LINEAR over the renderer's own mip levels,
//       GL_REPEAT, GL_BLEND without depth writes for the sphere, GL_FOG).
//   render/floor_trilinear<W>x<H>/t<N>/pelk|nearest  that frame against the
//       same with nearest texels.
//   compare/floor<W>x<H>/<filter>/llvmpipe  one frame of the floor scene by
//       each with that filter; counters: the covered pixels (not the
//       background in either) and the shares of them whose channels all lie
//       within 1 and 2 levels of llvmpipe's.
//   fill/triangles<W>x<H>/pelk|clear  two FillTriangle halves covering the
//       whole buffer, against Clear of the same buffer: time per pixel.
// llvmpipe reads LP_NUM_THREADS once per process, when OSMesa makes its
// screen: each thread count draws in a process of its own (this program,
// started again with --llvmpipe), which times every frame it is asked for.
#include "drawing/buffer.h"
#include "math3d/color.h"
#include "scene/camera.h"
#include "scene/item.h"
#include "scene/item_clone.h"
#include "scene/light.h"
#include "scene/raster.h"
#include "scene/render_mip_levels.h"
#include "scene/renderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/osmesa.h>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

// Times frames drawn from one set of scenes by two renderers, one in this process and one in child
// processes reached over pipes. A Stage holds the camera, light and scene; SphereScene and
// GridScene add the objects and can also flatten them into a GlMesh, from which GlScene draws the
// same picture. Register only queues cases; when one runs, Built supplies its cached scene, or
// Workers its cached child, so that set-up stays outside the measured time. Started with
// --llvmpipe, main goes to ServeFrames instead and registers nothing. The caches last across
// cases, and main empties Workers at the end to stop the children, which inherit this environment.
extern char** environ;

namespace {

// RenderPelk passes this packed value to SetClear and GlScene splits it into floats, so both sides
// clear to one colour: red 0x10, green 0x18, blue 0x20.
constexpr std::uint32_t BACKGROUND = 0x00101820;
// Half the visible width at distance 1. At DISTANCE 2.6 the view therefore reaches 1.3 to either
// side of the origin, which bounds how wide the grid may be.
constexpr float EXTENT = 0.5f;
constexpr float NEAR_PLANE = 0.1f;
constexpr float FAR_PLANE = 100.0f;
constexpr float DISTANCE = 2.6f;
constexpr float AMBIENT = 0.2f;

struct Size {
    int width;
    int height;
};
constexpr Size SMALL{640, 480};
constexpr Size FULL_HD{1920, 1080};
constexpr Size UHD{3840, 2160};
constexpr int THREAD_COUNTS[] = {1, 4, 8};
constexpr int GRID_THREADS = 8;
constexpr int GRID_COLUMNS = 40;
constexpr int GRID_ROWS = 25;
// Both face counts are multiples of the 1,000 spheres, so GridScene's integer divisions lose
// nothing; another count could build fewer faces than the case name states.
constexpr int MANY_FACES = 1000000;
constexpr int FEWER_FACES = 100000;

std::string SizeName(Size size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::string ThreadName(int threads)
{
    return "t" + std::to_string(threads);
}

// What a scene gives GL: x y z nx ny nz u v per face corner, in the model's
// space, and the model's rotation (row vectors).
struct GlMesh {
    std::vector<float> corners;
    const PELKBuffer* texture = nullptr;
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f}; // the alpha is the opacity: below 1, blended without depth writes
    PELKMatrix4 rotation;
    GLint minFilter = GL_NEAREST; // a mipmap filter uploads the renderer's own mip levels
    GLint magFilter = GL_NEAREST;
    GLint wrap = GL_CLAMP_TO_EDGE;
};

// GL_FOG's linear fog, as SetLinearFog.
struct GlFog {
    bool on = false;
    std::uint32_t color = 0;
    float start = 0.0f;
    float end = 0.0f;
};

// Unrolls indexed faces into 8 floats per corner, shifted by (dx, dy, dz); a shift leaves normals
// unchanged. The result grows quickly: 1,000,000 faces give 3,000,000 corners, or 96 MB of floats.
// Existing contents of corners are kept, which lets GridScene append sphere after sphere.
void AppendFaces(const PELKItem& mesh, float dx, float dy, float dz, std::vector<float>& corners)
{
    for (int f = 0; f < mesh.faceCount; ++f) {
        for (int k = 0; k < 3; ++k) {
            const PELKPoint3D& p = mesh.vertices[mesh.faces[f].vertexIndex[k]];
            const PELKPoint2D& t = mesh.faces[f].texCoord[k];
            // The texture's y is moved up by one for GL, so -0.25 becomes 0.75; the upload clamps
            // coordinates to the range 0 to 1.
            corners.insert(corners.end(), {p.x + dx, p.y + dy, p.z + dz, p.nx, p.ny, p.nz, t.x, 1.0f + t.y});
        }
    }
}

// The camera, light and scene every case shares.
struct Stage {
    explicit Stage(Size size)
    {
        // GlScene repeats this light by hand: the direction negated, and the factor 0.8 as its
        // diffuse colour. Change both places together or the two renderers no longer draw the same
        // picture.
        sun.SetDirectional(-0.4f, -0.6f, -0.7f, PELKColor(0.0f, 1.0f, 1.0f, 1.0f));
        sun.SetFactor(0.8f);
        camera.SetViewParameters(size.width, size.height, EXTENT, NEAR_PLANE, FAR_PLANE);
        camera.SetPosition(0.0f, 0.0f, DISTANCE);
        camera.UpdateView();
        scene.SetColor(PELKColor(0.0f, AMBIENT, AMBIENT, AMBIENT));
        // The scene is given the addresses of this object's own members, so a Stage is built in
        // place and held by pointer, not copied.
        scene.AddLight(&sun, "sol");
        scene.AddCamera(&camera, "camara");
    }

    // The renderer's settings beyond threads and clearing.
    void Configure(PELKRenderer&) const {}
    GlFog Fog() const { return {}; }

    PELKLight sun;
    PELKCamera camera;
    PELKRaster scene;
};

struct SphereScene : Stage {
    SphereScene(int width, int height) : Stage({width, height})
    {
        sphere.LoadMesh(PELK_ASSETS_DIR "/sphere.mesh");
        sphere.LoadTexture(PELK_ASSETS_DIR "/sphere.tga");
        sphere.SetRotation(0.3f, 0.5f, 0.0f);
        sphere.textured = 1;
        scene.AddObject(&sphere, "esfera");
    }

    int Faces() const { return sphere.faceCount; }

    std::vector<GlMesh> Gl() const
    {
        GlMesh gl;
        AppendFaces(sphere, 0, 0, 0, gl.corners);
        gl.texture = &sphere.texture.image;
        gl.rotation = sphere.rotation;
        return {gl};
    }

    PELKItem sphere;
};

// A unit sphere of rings x segments quads, two faces each, normals outward.
void MakeSphere(PELKItem& item, int rings, int segments, float radius)
{
    // One column more than there are segments: the last repeats the position of the first to close
    // the seam. With 20 rings and 25 segments that makes 21 x 26 = 546 vertices and 1,000 faces.
    const int columns = segments + 1;
    item.vertexCount = (rings + 1) * columns;
    item.vertices = new PELKPoint3D[std::size_t(item.vertexCount)];
    for (int r = 0; r <= rings; ++r) {
        // Runs from 0 at +y to pi at -y. The first and last rows each collapse to one point, so
        // one of the two triangles in a quad touching a pole has no area, though it still counts
        // as a face.
        const float polar = 3.14159265f * float(r) / float(rings);
        for (int s = 0; s <= segments; ++s) {
            const float around = 6.2831853f * float(s) / float(segments);
            const float nx = std::sin(polar) * std::cos(around), ny = std::cos(polar);
            const float nz = std::sin(polar) * std::sin(around);
            PELKPoint3D& v = item.vertices[r * columns + s];
            v.Set(nx * radius, ny * radius, nz * radius, 1.0f);
            v.nx = nx;
            v.ny = ny;
            v.nz = nz;
        }
    }
    item.faceCount = 2 * rings * segments;
    item.faces = new PELKPoligon[std::size_t(item.faceCount)];
    int f = 0;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // Corners of one quad: a and b lie on ring r, d and c below them on ring r + 1. Both
            // triangles share the diagonal from a to c.
            const int a = r * columns + s, b = a + 1, c = a + columns + 1, d = a + columns;
            item.faces[f].vertexIndex[0] = a;
            item.faces[f].vertexIndex[1] = d;
            item.faces[f].vertexIndex[2] = c;
            ++f;
            item.faces[f].vertexIndex[0] = a;
            item.faces[f].vertexIndex[1] = c;
            item.faces[f].vertexIndex[2] = b;
            ++f;
        }
    }
}

// GRID_COLUMNS x GRID_ROWS small spheres facing the camera, sharing one mesh.
struct GridScene : Stage {
    // The clones get their final number here, before the scene is handed their addresses; growing
    // the vector later would move them.
    GridScene(int width, int height, int faces) : Stage({width, height}), clones(GRID_COLUMNS * GRID_ROWS)
    {
        // 1,000,000 faces give 1,000 per sphere: 20 rings and 1000 / 40 = 25 segments. 100,000
        // give 100 per sphere: 5 rings and 100 / 10 = 10 segments.
        const int perSphere = faces / int(clones.size());
        const int rings = perSphere >= 1000 ? 20 : 5;
        MakeSphere(sphere, rings, perSphere / (2 * rings), RADIUS);
        for (int row = 0; row < GRID_ROWS; ++row) {
            for (int column = 0; column < GRID_COLUMNS; ++column) {
                PELKItemClone& clone = clones[std::size_t(row * GRID_COLUMNS + column)];
                clone.ShareMesh(sphere);
                clone.SetColor(0.9f, 0.7f, 0.4f);
                clone.SetTranslation(X(column), Y(row), 0.0f);
                scene.AddObject(&clone, "bola");
            }
        }
    }

    int Faces() const { return sphere.faceCount * int(clones.size()); }

    std::vector<GlMesh> Gl() const
    {
        GlMesh gl;
        for (int row = 0; row < GRID_ROWS; ++row) {
            for (int column = 0; column < GRID_COLUMNS; ++column) {
                AppendFaces(sphere, X(column), Y(row), 0.0f, gl.corners);
            }
        }
        gl.color[0] = 0.9f;
        gl.color[1] = 0.7f;
        gl.color[2] = 0.4f;
        gl.rotation.SetIdentity();
        return {gl};
    }

    static constexpr float RADIUS = 0.028f;
    // Wider than a sphere's diameter of 0.056, so neighbours do not touch.
    static constexpr float SPACING = 0.062f;
    // Centres the columns on zero: column 0 lies at -19.5 * 0.062 = -1.209 and column 39 at
    // +1.209. With the radius added that is 1.237, inside the 1.3 visible at the grid's distance.
    static float X(int column) { return (float(column) - 0.5f * float(GRID_COLUMNS - 1)) * SPACING; }
    static float Y(int row) { return (float(row) - 0.5f * float(GRID_ROWS - 1)) * SPACING; }

    // Declared before the clones that share its mesh, so it is destroyed after them.
    PELKItem sphere;
    std::vector<PELKItemClone> clones;
};

// The sphere, translucent, over a textured floor that reaches towards the
// horizon (90 units away, inside GL's far plane), with linear fog and every
// texture repeated and read by one filter: FILTER_NEAREST, FILTER_BILINEAR or
// FILTER_TRILINEAR, and GL's NEAREST, LINEAR or LINEAR_MIPMAP_LINEAR over
// the renderer's own mip levels. The camera stands back and above.
struct FloorScene : SphereScene {
    FloorScene(int width, int height, int filter) : SphereScene(width, height), filter(filter)
    {
        camera.SetPosition(0.0f, 0.4f, 5.5f);
        camera.SetTarget(0.0f, 0.1f, 0.0f);
        camera.UpdateView();
        checker.Create(CHECKER, CHECKER);
        for (int y = 0; y < CHECKER; ++y) {
            for (int x = 0; x < CHECKER; ++x) {
                const bool light = (x / CELL + y / CELL) % 2 == 0;
                checker.PutPixel(x, y, light ? 0x00E0D8C8u - std::uint32_t(y / 4) : 0x00303848u + std::uint32_t(x / 4));
            }
        }
        const float near = 5.3f, far = -85.0f, side = 90.0f;
        const float corners[4][2] = {{-side, near}, {side, near}, {side, far}, {-side, far}};
        floor.vertexCount = 4;
        floor.vertices = new PELKPoint3D[4];
        for (int i = 0; i < 4; ++i) {
            floor.vertices[i].Set(corners[i][0], -1.0f, corners[i][1], 1.0f);
            floor.vertices[i].nx = 0.0f;
            floor.vertices[i].ny = 1.0f;
            floor.vertices[i].nz = 0.0f;
        }
        const int faces[2][3] = {{0, 1, 2}, {0, 2, 3}};
        floor.faceCount = 2;
        floor.faces = new PELKPoligon[2];
        for (int f = 0; f < 2; ++f) {
            for (int k = 0; k < 3; ++k) {
                const int i = faces[f][k];
                floor.faces[f].vertexIndex[k] = i;
                // One copy of the texture per 2 units; v as the mesh reader stores it.
                floor.faces[f].texCoord[k].x = corners[i][0] * 0.5f;
                floor.faces[f].texCoord[k].y = corners[i][1] * 0.5f - 1.0f;
            }
            floor.faces[f].normal = PELKVector3D(0, 1, 0, 1);
        }
        floor.SetTexture(checker);
        floor.textured = 1;
        scene.AddObject(&floor, "suelo");
    }

    int Faces() const { return sphere.faceCount + floor.faceCount; }

    void Configure(PELKRenderer& renderer) const
    {
        renderer.SetTextureFilter(filter);
        renderer.SetTextureWrap(WRAP_REPEAT);
        renderer.SetObjectOpacity(&sphere, OPACITY);
        renderer.SetLinearFog(FOG_COLOR, FOG_START, FOG_END);
    }

    GlFog Fog() const { return {true, FOG_COLOR, FOG_START, FOG_END}; }

    std::vector<GlMesh> Gl() const
    {
        const GLint minFilter = filter == FILTER_TRILINEAR  ? GL_LINEAR_MIPMAP_LINEAR
                                : filter == FILTER_BILINEAR ? GL_LINEAR
                                                            : GL_NEAREST;
        const GLint magFilter = filter == FILTER_NEAREST ? GL_NEAREST : GL_LINEAR;
        std::vector<GlMesh> meshes(2);
        AppendFaces(floor, 0, 0, 0, meshes[0].corners);
        meshes[0].texture = &floor.texture.image;
        meshes[0].rotation.SetIdentity();
        meshes[1] = SphereScene::Gl()[0];
        meshes[1].color[3] = OPACITY;
        for (GlMesh& mesh : meshes) {
            mesh.minFilter = minFilter;
            mesh.magFilter = magFilter;
            mesh.wrap = GL_REPEAT;
        }
        return meshes;
    }

    static constexpr int CHECKER = 256;
    static constexpr int CELL = 32;
    static constexpr float OPACITY = 0.75f;
    static constexpr std::uint32_t FOG_COLOR = 0x00A8B4C0;
    static constexpr float FOG_START = 6.0f;
    static constexpr float FOG_END = 80.0f;

    int filter;
    PELKBuffer checker;
    PELKItem floor;
};

// Wall-clock seconds of one call: the renderers draw on threads of their own,
// whose time a CPU clock would not see.
template <class Draw>
double Seconds(const Draw& draw)
{
    const auto start = std::chrono::steady_clock::now();
    draw();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class Scene>
void RenderPelk(benchmark::State& state, const Scene& built, Size size, int threads, double share)
{
    PELKBuffer frame(size.width, size.height);
    PELKRenderer renderer;
    renderer.SetThreads(threads);
    renderer.SetClear(1, BACKGROUND);
    built.Configure(renderer);
    const auto draw = [&] {
        renderer.Render(built.scene, "camara", &frame);
        benchmark::DoNotOptimize(frame.pixels);
    };
    for (auto _ : state) {
        state.SetIterationTime(share * Seconds(draw));
    }
    state.counters["triangles/s"] =
        benchmark::Counter(double(built.Faces()) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The same scene in fixed-function GL: the renderer's projection and view as
// GL matrices, each mesh unrolled to one vertex per face corner in a buffer
// object, the texture's row 0 as GL's t = 0 row (its alpha read as 1), the
// opaque meshes first as the renderer draws them.
class GlScene {
public:
    GlScene(const Stage& stage, const std::vector<GlMesh>& meshes, const GlFog& fog, Size size)
        : pixels(std::size_t(size.width) * size.height)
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
        LoadView(stage.camera);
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
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (fog.on) {
            const float fogColor[4] = {float(fog.color >> 16 & 0xFF) / 255.0f, float(fog.color >> 8 & 0xFF) / 255.0f,
                                       float(fog.color & 0xFF) / 255.0f, 1.0f};
            glEnable(GL_FOG);
            glFogi(GL_FOG_MODE, GL_LINEAR);
            glFogf(GL_FOG_START, fog.start);
            glFogf(GL_FOG_END, fog.end);
            glFogfv(GL_FOG_COLOR, fogColor);
        }
        for (const GlMesh& mesh : meshes) {
            draws.push_back(Upload(mesh));
        }
        const float r = float(BACKGROUND >> 16 & 0xFF) / 255.0f, g = float(BACKGROUND >> 8 & 0xFF) / 255.0f;
        glClearColor(r, g, float(BACKGROUND & 0xFF) / 255.0f, 1.0f);
        ready = glGetError() == GL_NO_ERROR;
    }
    ~GlScene()
    {
        if (context != nullptr) {
            OSMesaDestroyContext(context);
        }
    }

    bool Ready() const { return ready; }

    void Frame()
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (const Draw& draw : draws) {
            const bool blended = draw.color[3] < 1.0f;
            glPushMatrix();
            glMultMatrixf(draw.model);
            glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, draw.color);
            if (draw.texture != 0) {
                glBindTexture(GL_TEXTURE_2D, draw.texture);
                glEnable(GL_TEXTURE_2D);
            } else {
                glDisable(GL_TEXTURE_2D);
            }
            glBindBuffer(GL_ARRAY_BUFFER, draw.buffer);
            const GLsizei stride = 8 * sizeof(float);
            glVertexPointer(3, GL_FLOAT, stride, nullptr);
            glNormalPointer(GL_FLOAT, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
            glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
            if (blended) {
                glEnable(GL_BLEND);
                glDepthMask(GL_FALSE);
            }
            glDrawArrays(GL_TRIANGLES, 0, draw.corners);
            if (blended) {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
            glPopMatrix();
        }
        glFinish();
    }

    // The last frame, top row first, as 0x00RRGGBB.
    std::vector<std::uint32_t> Pixels(Size size) const
    {
        std::vector<std::uint32_t> top(pixels.size());
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                top[std::size_t(y) * size.width + x] =
                    pixels[std::size_t(size.height - 1 - y) * size.width + x] & 0x00FFFFFFu;
            }
        }
        return top;
    }

private:
    struct Draw {
        GLuint buffer;
        GLsizei corners;
        GLuint texture; // 0 for none
        float model[16];
        float color[4];
    };

    // The view (camera axes in rows 0-2, the negated position in row 3) as a
    // column-major GL matrix.
    static void LoadView(const PELKCamera& camera)
    {
        const auto& v = camera.view.m;
        float gl[16] = {};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                gl[j * 4 + i] = v[i][j];
            }
            // The translation is the negated position expressed along the camera's axes. With
            // unrotated axes and the camera at (0, 0, 2.6), only gl[14] is set, to -2.6.
            gl[12 + i] = v[i][0] * v[3][0] + v[i][1] * v[3][1] + v[i][2] * v[3][2];
        }
        gl[15] = 1.0f;
        glLoadMatrixf(gl);
    }

    static GLuint UploadTexture(const GlMesh& mesh)
    {
        const PELKBuffer& image = *mesh.texture;
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mesh.minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mesh.magFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mesh.wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mesh.wrap);
        if (mesh.minFilter == GL_LINEAR_MIPMAP_LINEAR) {
            pelk::detail::MipLevels levels;
            levels.Build(image.pixels, image.width, image.height);
            for (int i = 0; i < levels.Count(); ++i) {
                const pelk::detail::MipLevel& level = levels.Level(i);
                glTexImage2D(GL_TEXTURE_2D, i, GL_RGB, level.width, level.height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                             level.texels);
            }
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels.Count() - 1);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image.width, image.height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                         image.pixels);
        }
        return name;
    }

    static Draw Upload(const GlMesh& mesh)
    {
        Draw draw{};
        // Row vectors times the rotation: loaded as is, GL reads its transpose.
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                draw.model[i * 4 + j] = mesh.rotation.m[i][j];
            }
        }
        std::memcpy(draw.color, mesh.color, sizeof draw.color);
        draw.texture = mesh.texture != nullptr ? UploadTexture(mesh) : 0;
        draw.corners = GLsizei(mesh.corners.size() / 8);
        glGenBuffers(1, &draw.buffer);
        glBindBuffer(GL_ARRAY_BUFFER, draw.buffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.corners.size() * sizeof(float)), mesh.corners.data(),
                     GL_STATIC_DRAW);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        return draw;
    }

    std::vector<std::uint32_t> pixels;
    OSMesaContext context = nullptr;
    std::vector<Draw> draws;
    bool ready = false;
};

// What a worker draws: --llvmpipe <threads> <sphere|grid|floor> <faces, or the
// floor's filter> <width> <height>.
struct Job {
    int threads;
    std::string scene;
    int faces;
    Size size;

    // The order must match the argv indexes main reads. With the program name put in front there
    // are 7 arguments, the count main tests for.
    std::vector<std::string> Arguments() const
    {
        return {"--llvmpipe",          std::to_string(threads),    scene,
                std::to_string(faces), std::to_string(size.width), std::to_string(size.height)};
    }
    // Compares every field, so jobs that differ in anything get separate workers, while a repeated
    // run of one case finds its own again.
    bool operator<(const Job& other) const
    {
        return std::tie(threads, scene, faces, size.width, size.height) <
               std::tie(other.threads, other.scene, other.faces, other.size.width, other.size.height);
    }
};

// Writes or reads all of count bytes through a pipe.
bool WriteAll(int to, const void* data, std::size_t count)
{
    const char* at = static_cast<const char*>(data);
    while (count > 0) {
        const ssize_t written = write(to, at, count);
        if (written <= 0) {
            return false;
        }
        at += written;
        count -= std::size_t(written);
    }
    return true;
}

bool ReadAll(int from, void* data, std::size_t count)
{
    char* at = static_cast<char*>(data);
    while (count > 0) {
        const ssize_t got = read(from, at, count);
        if (got <= 0) {
            return false;
        }
        at += got;
        count -= std::size_t(got);
    }
    return true;
}

// The worker's side: a byte in asks for a frame, its seconds go out (below 0
// when GL could not start); after 'p', its pixels follow, top row first.
template <class Scene>
int Serve(const Scene& scene, Size size)
{
    GlScene gl(scene, scene.Gl(), scene.Fog(), size);
    char request = 0;
    while (read(STDIN_FILENO, &request, 1) == 1) {
        const double seconds = gl.Ready() ? Seconds([&] { gl.Frame(); }) : -1.0;
        if (!WriteAll(STDOUT_FILENO, &seconds, sizeof seconds)) {
            break;
        }
        if (request == 'p' && seconds >= 0) {
            const std::vector<std::uint32_t> pixels = gl.Pixels(size);
            if (!WriteAll(STDOUT_FILENO, pixels.data(), pixels.size() * sizeof(std::uint32_t))) {
                break;
            }
        }
    }
    return 0;
}

int ServeFrames(const Job& job)
{
    setenv("LP_NUM_THREADS", std::to_string(job.threads).c_str(), 1);
    const Size size = job.size;
    if (job.scene == "grid") {
        return Serve(*std::make_unique<GridScene>(size.width, size.height, job.faces), size);
    }
    if (job.scene == "floor") {
        return Serve(*std::make_unique<FloorScene>(size.width, size.height, job.faces), size);
    }
    return Serve(*std::make_unique<SphereScene>(size.width, size.height), size);
}

// The parent's side: this program started again as a worker for one job,
// kept until the benchmarks end.
class Worker {
public:
    explicit Worker(const Job& job)
    {
        int toWorker[2], fromWorker[2];
        // Close-on-exec keeps these descriptors out of workers started later. If one inherited the
        // write end of this request pipe, this worker would not see end of file and ~Worker would
        // wait forever. The copies made by dup2 below do stay open in the child.
        if (pipe2(toWorker, O_CLOEXEC) != 0 || pipe2(fromWorker, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toWorker[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromWorker[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, toWorker[1]);
        posix_spawn_file_actions_addclose(&actions, fromWorker[0]);
        std::vector<std::string> arguments = job.Arguments();
        arguments.insert(arguments.begin(), "render_bench");
        std::vector<char*> argv;
        // The pointers refer to the strings in arguments, so that vector must not change from here
        // until the spawn.
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        // Runs the same executable through Linux's /proc link, whatever name or directory it was
        // started from. On failure process stays -1, and Frame then reports -1.
        if (posix_spawn(&process, "/proc/self/exe", &actions, nullptr, argv.data(), environ) != 0) {
            process = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up the child's ends. If it kept the write end of the answers, a read
        // would block instead of seeing end of file once the worker had died.
        close(toWorker[0]);
        close(fromWorker[1]);
        requests = toWorker[1];
        answers = fromWorker[0];
    }
    ~Worker()
    {
        // Closing comes before waiting: the worker leaves its loop only on end of file, so waitpid
        // first would never return.
        close(requests);
        close(answers);
        if (process > 0) {
            waitpid(process, nullptr, 0);
        }
    }

    // Seconds of one frame, below 0 when the worker cannot draw.
    double Frame()
    {
        const char request = 'f';
        double seconds = -1.0;
        if (process <= 0 || !WriteAll(requests, &request, 1) || !ReadAll(answers, &seconds, sizeof seconds)) {
            return -1.0;
        }
        return seconds;
    }

    // The pixels of one frame of size, or none when the worker cannot draw.
    std::vector<std::uint32_t> Pixels(Size size)
    {
        const char request = 'p';
        double seconds = -1.0;
        std::vector<std::uint32_t> pixels(std::size_t(size.width) * size.height);
        if (process <= 0 || !WriteAll(requests, &request, 1) || !ReadAll(answers, &seconds, sizeof seconds) ||
            seconds < 0 || !ReadAll(answers, pixels.data(), pixels.size() * sizeof(std::uint32_t))) {
            return {};
        }
        return pixels;
    }

private:
    pid_t process = -1;
    int requests = -1;
    int answers = -1;
};

std::map<Job, std::unique_ptr<Worker>>& Workers()
{
    static std::map<Job, std::unique_ptr<Worker>> workers;
    return workers;
}

void RenderLlvmpipe(benchmark::State& state, const Job& job, int faces)
{
    // A reference to the map's slot, empty the first time. The library may call this function
    // several times for one case with growing iteration counts; keeping the worker avoids starting
    // a process and building the scene again.
    std::unique_ptr<Worker>& worker = Workers()[job];
    if (!worker) {
        worker = std::make_unique<Worker>(job);
    }
    for (auto _ : state) {
        const double seconds = worker->Frame();
        if (seconds < 0) {
            state.SkipWithError("no OSMesa context");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["triangles/s"] =
        benchmark::Counter(double(faces) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void FillPelk(benchmark::State& state, Size size)
{
    PELKBuffer frame(size.width, size.height);
    const float w = float(size.width), h = float(size.height);
    for (auto _ : state) {
        // The two triangles meet along the diagonal from (w, 0) to (0, h) and together span the
        // buffer, so the item count is width times height, as in FillClear.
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

// Scenes built once, when a case first runs, and kept: the big grid takes a while.
template <class Scene, class... Arguments>
const Scene& Built(Arguments... arguments)
{
    // One map for each combination of scene type and argument types, keyed by the values: both
    // cases on the large grid share the entry (1920, 1080, 1000000). Scenes sit behind pointers,
    // so returned references stay valid as the map grows.
    static std::map<std::tuple<Arguments...>, std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene>& scene = scenes[std::make_tuple(arguments...)];
    if (!scene) {
        scene = std::make_unique<Scene>(arguments...);
    }
    return *scene;
}

// The floor scene drawn by both, its covered pixels (not the background in
// either frame) counted by the largest difference of a channel.
void CompareFloor(benchmark::State& state, Size size, int filter)
{
    const FloorScene& built = Built<FloorScene>(size.width, size.height, filter);
    PELKBuffer frame(size.width, size.height);
    PELKRenderer renderer;
    renderer.SetClear(1, BACKGROUND);
    built.Configure(renderer);
    std::unique_ptr<Worker>& worker = Workers()[Job{1, "floor", filter, size}];
    if (!worker) {
        worker = std::make_unique<Worker>(Job{1, "floor", filter, size});
    }
    std::vector<std::uint32_t> peer;
    for (auto _ : state) {
        state.SetIterationTime(Seconds([&] { renderer.Render(built.scene, "camara", &frame); }));
        peer = worker->Pixels(size);
    }
    if (peer.empty()) {
        state.SkipWithError("no OSMesa context");
        return;
    }
    double covered = 0, within1 = 0, within2 = 0;
    for (std::size_t i = 0; i < peer.size(); ++i) {
        const std::uint32_t a = frame.pixels[i], b = peer[i];
        if (a == BACKGROUND && b == BACKGROUND) {
            continue;
        }
        int most = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            most = std::max(most, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
        }
        covered += 1;
        within1 += most <= 1;
        within2 += most <= 2;
    }
    state.counters["covered"] = covered;
    state.counters["within1"] = within1 / std::max(covered, 1.0);
    state.counters["within2"] = within2 / std::max(covered, 1.0);
}

benchmark::internal::Benchmark* Timed(benchmark::internal::Benchmark* benchmark)
{
    // Manual time makes the library use the values given to SetIterationTime. Its own clocks would
    // miss the share factor and would include the exchange with the worker.
    return benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Registers a pair of cases to compare. The peer "llvmpipe" runs in a worker; any other name is
// just a label for this renderer at peerThreads, as with "t1" in the speedup group.
void RegisterSphere(const std::string& group, Size size, int threads, const std::string& peer, int peerThreads)
{
    const auto pelk = [size](benchmark::State& state, int count) {
        RenderPelk(state, Built<SphereScene>(size.width, size.height), size, count, 1.0);
    };
    Timed(benchmark::RegisterBenchmark((group + "/pelk").c_str(), pelk, threads));
    if (peer == "llvmpipe") {
        const Job job{peerThreads, "sphere", 0, size};
        // The face count is an argument of the case, so the sphere scene is already loaded here,
        // during registration.
        Timed(benchmark::RegisterBenchmark((group + "/llvmpipe").c_str(), RenderLlvmpipe, job,
                                           Built<SphereScene>(size.width, size.height).Faces()));
    } else {
        Timed(benchmark::RegisterBenchmark((group + "/" + peer).c_str(), pelk, peerThreads));
    }
}

void RegisterGrid()
{
    const Size size = FULL_HD;
    // Captures size by value because the case runs after this function has returned.
    const auto pelk = [size](benchmark::State& state, int faces, double share) {
        RenderPelk(state, Built<GridScene>(size.width, size.height, faces), size, GRID_THREADS, share);
    };
    const std::string many =
        "render/grid" + std::to_string(MANY_FACES) + "_" + SizeName(size) + "/" + ThreadName(GRID_THREADS);
    Timed(benchmark::RegisterBenchmark((many + "/pelk").c_str(), pelk, MANY_FACES, 1.0));
    Timed(benchmark::RegisterBenchmark((many + "/llvmpipe").c_str(), RenderLlvmpipe,
                                       Job{GRID_THREADS, "grid", MANY_FACES, size}, MANY_FACES));
    const std::string linear = "render/grid_per_face" + SizeName(size) + "/" + ThreadName(GRID_THREADS);
    // The share is 100,000 / 1,000,000 = 0.1, so equal times in this pair mean that cost grows in
    // proportion to faces.
    Timed(benchmark::RegisterBenchmark((linear + "/pelk").c_str(), pelk, MANY_FACES,
                                       double(FEWER_FACES) / double(MANY_FACES)));
    Timed(benchmark::RegisterBenchmark((linear + "/faces" + std::to_string(FEWER_FACES)).c_str(), pelk, FEWER_FACES,
                                       1.0));
}

std::string FilterName(int filter)
{
    return filter == FILTER_TRILINEAR ? "trilinear" : filter == FILTER_BILINEAR ? "bilinear" : "nearest";
}

void RegisterFloor()
{
    const auto pelk = [](benchmark::State& state, Size size, int threads, int filter) {
        RenderPelk(state, Built<FloorScene>(size.width, size.height, filter), size, threads, 1.0);
    };
    for (const Size size : {FULL_HD, UHD}) {
        for (int threads : THREAD_COUNTS) {
            const std::string group = "render/floor" + SizeName(size) + "/" + ThreadName(threads);
            Timed(benchmark::RegisterBenchmark((group + "/pelk").c_str(), pelk, size, threads, FILTER_TRILINEAR));
            Timed(benchmark::RegisterBenchmark((group + "/llvmpipe").c_str(), RenderLlvmpipe,
                                               Job{threads, "floor", FILTER_TRILINEAR, size},
                                               Built<FloorScene>(size.width, size.height, FILTER_TRILINEAR).Faces()));
        }
    }
    for (int threads : {1, 8}) {
        const std::string group = "render/floor_trilinear" + SizeName(FULL_HD) + "/" + ThreadName(threads);
        Timed(benchmark::RegisterBenchmark((group + "/pelk").c_str(), pelk, FULL_HD, threads, FILTER_TRILINEAR));
        Timed(benchmark::RegisterBenchmark((group + "/nearest").c_str(), pelk, FULL_HD, threads, FILTER_NEAREST));
    }
    for (int filter : {FILTER_NEAREST, FILTER_BILINEAR, FILTER_TRILINEAR}) {
        const std::string name = "compare/floor" + SizeName(FULL_HD) + "/" + FilterName(filter) + "/llvmpipe";
        Timed(benchmark::RegisterBenchmark(name.c_str(), CompareFloor, FULL_HD, filter))->Iterations(1);
    }
}

void Register()
{
    RegisterSphere("render/sphere" + SizeName(SMALL) + "/t1", SMALL, 1, "llvmpipe", 1);
    for (const Size size : {FULL_HD, UHD}) {
        for (int threads : THREAD_COUNTS) {
            RegisterSphere("render/sphere" + SizeName(size) + "/" + ThreadName(threads), size, threads, "llvmpipe",
                           threads);
        }
    }
    RegisterSphere("render/sphere" + SizeName(UHD) + "_speedup/t8", UHD, 8, "t1", 1);
    RegisterGrid();
    RegisterFloor();
    for (const Size size : {SMALL, FULL_HD}) {
        benchmark::RegisterBenchmark(("fill/triangles" + SizeName(size) + "/pelk").c_str(), FillPelk, size)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("fill/triangles" + SizeName(size) + "/clear").c_str(), FillClear, size)
            ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Checked before the library sees the arguments, so a worker neither parses them as benchmark
    // flags nor starts workers of its own.
    if (argc == 7 && std::strcmp(argv[1], "--llvmpipe") == 0) {
        return ServeFrames({std::atoi(argv[2]), argv[3], std::atoi(argv[4]), {std::atoi(argv[5]), std::atoi(argv[6])}});
    }
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closes the pipes and waits for the children while main is still running, rather than leaving
    // it to the destruction of statics.
    Workers().clear();
    return 0;
}
