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
//   fill/triangles<W>x<H>/pelk|clear  two FillTriangle halves covering the
//       whole buffer, against Clear of the same buffer: time per pixel.
// llvmpipe reads LP_NUM_THREADS once per process, when OSMesa makes its
// screen: each thread count draws in a process of its own (this program,
// started again with --llvmpipe), which times every frame it is asked for.
#include "imaging/buffer.h"
#include "math3d/color.h"
#include "scene/camera.h"
#include "scene/item.h"
#include "scene/item_clone.h"
#include "scene/light.h"
#include "scene/raster.h"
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
    // Borrowed from the scene's item, which must still exist when GlScene uploads it. Null leaves
    // GL texturing off, and the faces take the plain colour.
    const PELKBuffer* texture = nullptr;
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    PELKMatrix4 rotation;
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

    GlMesh Gl() const
    {
        GlMesh gl;
        AppendFaces(sphere, 0, 0, 0, gl.corners);
        gl.texture = &sphere.texture.image;
        // Copied after the constructor's SetRotation, so GL turns the sphere by the same angles;
        // the corners themselves stay unrotated.
        gl.rotation = sphere.rotation;
        return gl;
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

    // Rebuilds the grid from the shared sphere with the same X and Y offsets and writes the clone
    // colour out again; a change to the constructor's layout or colour must be made here too.
    GlMesh Gl() const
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
        return gl;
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

// Wall-clock seconds of one call: the renderers draw on threads of their own,
// whose time a CPU clock would not see.
template <class Draw>
double Seconds(const Draw& draw)
{
    const auto start = std::chrono::steady_clock::now();
    draw();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Draws the built scene repeatedly into one frame and reports the wall time multiplied by share. A
// share of 0.1 turns a 50 ms frame into 5 ms, which puts a scene of ten times the faces beside the
// smaller one. The frame and renderer are made before the loop and stay out of the time.
template <class Scene>
void RenderPelk(benchmark::State& state, const Scene& built, Size size, int threads, double share)
{
    PELKBuffer frame(size.width, size.height);
    PELKRenderer renderer;
    renderer.SetThreads(threads);
    renderer.SetClear(1, BACKGROUND);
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
// GL matrices, the mesh unrolled to one vertex per face corner in a buffer
// object, the texture's row 0 as GL's t = 0 row.
class GlScene {
public:
    // Leaves ready false if the context cannot be made or bound, so that Frame is not called. The
    // order of the GL calls matters, since the matrices in force at a call decide what it means.
    GlScene(const Stage& stage, const GlMesh& mesh, Size size) : pixels(std::size_t(size.width) * size.height)
    {
        context = OSMesaCreateContextExt(OSMESA_BGRA, 24, 0, 0, nullptr);
        if (context == nullptr ||
            !OSMesaMakeCurrent(context, pixels.data(), GL_UNSIGNED_BYTE, size.width, size.height)) {
            return;
        }
        // Height over width, so the horizontal extent is fixed and the vertical one follows the
        // picture: at 640x480 the half extents at distance 1 are 0.5 and 0.375.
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
        // Has to follow the light's position: GL transforms that position by the matrix current at
        // the call, and with the model already applied the light would turn with the mesh.
        MultiplyModel(mesh.rotation);
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, mesh.color);
        if (mesh.texture != nullptr) {
            UploadTexture(*mesh.texture);
        }
        UploadMesh(mesh.corners);
        const float r = float(BACKGROUND >> 16 & 0xFF) / 255.0f, g = float(BACKGROUND >> 8 & 0xFF) / 255.0f;
        glClearColor(r, g, float(BACKGROUND & 0xFF) / 255.0f, 1.0f);
        // GL keeps an error until it is read, so this single check covers the set-up calls above.
        ready = glGetError() == GL_NO_ERROR;
    }
    ~GlScene()
    {
        // OSMesa draws into pixels, which as a member is freed only after this body has destroyed
        // the context.
        if (context != nullptr) {
            OSMesaDestroyContext(context);
        }
    }

    bool Ready() const { return ready; }

    void Frame()
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, corners);
        // Waits until the picture is complete. Without it the clock could stop while the
        // rasterizer threads are still drawing.
        glFinish();
    }

private:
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

    // Row vectors times the rotation: loaded as is, GL reads its transpose.
    static void MultiplyModel(const PELKMatrix4& rotation)
    {
        float model[16] = {};
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                model[i * 4 + j] = rotation.m[i][j];
            }
        }
        glMultMatrixf(model);
    }

    static void UploadTexture(const PELKBuffer& image)
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        // Only level 0 is uploaded. GL's default minifying filter expects mipmaps, and with it the
        // texture would be incomplete and ignored.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_BGRA, GL_UNSIGNED_BYTE, image.pixels);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnable(GL_TEXTURE_2D);
    }

    void UploadMesh(const std::vector<float>& data)
    {
        // Eight floats make a corner, as AppendFaces writes them: the sphere's 20,480 faces give
        // 61,440 corners.
        corners = GLsizei(data.size() / 8);
        GLuint name = 0;
        glGenBuffers(1, &name);
        glBindBuffer(GL_ARRAY_BUFFER, name);
        // GL copies the data here, so the caller's vector is not needed for drawing.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        // With a buffer bound, these pointers are byte offsets into it: position at 0, normal at
        // 12 and texture coordinates at 24, in a stride of 32.
        glVertexPointer(3, GL_FLOAT, stride, nullptr);
        glNormalPointer(GL_FLOAT, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
        glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    }

    std::vector<std::uint32_t> pixels;
    OSMesaContext context = nullptr;
    GLsizei corners = 0;
    bool ready = false;
};

// What a worker draws: --llvmpipe <threads> <sphere|grid> <faces> <width> <height>.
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

// The worker's side: a byte in asks for a frame, its seconds go out (below 0
// when GL could not start).
int ServeFrames(const Job& job)
{
    // Must come before GlScene creates the context, because the variable is read only once.
    setenv("LP_NUM_THREADS", std::to_string(job.threads).c_str(), 1);
    std::unique_ptr<Stage> stage;
    GlMesh mesh;
    // Only the grid uses job.faces; the sphere's count comes from its mesh file.
    if (job.scene == "grid") {
        auto grid = std::make_unique<GridScene>(job.size.width, job.size.height, job.faces);
        mesh = grid->Gl();
        stage = std::move(grid);
    } else {
        auto sphere = std::make_unique<SphereScene>(job.size.width, job.size.height);
        mesh = sphere->Gl();
        stage = std::move(sphere);
    }
    GlScene gl(*stage, mesh, job.size);
    char request = 0;
    // Ends when the parent closes its end of the pipe and read returns 0.
    while (read(STDIN_FILENO, &request, 1) == 1) {
        const double seconds = gl.Ready() ? Seconds([&] { gl.Frame(); }) : -1.0;
        if (write(STDOUT_FILENO, &seconds, sizeof seconds) != sizeof seconds) {
            break;
        }
    }
    return 0;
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
        // One request is answered by one double before the next is sent, so the two sides stay in
        // step. A short read, as when the worker has exited, counts as failure.
        if (process <= 0 || write(requests, &request, 1) != 1 ||
            read(answers, &seconds, sizeof seconds) != sizeof seconds) {
            return -1.0;
        }
        return seconds;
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
