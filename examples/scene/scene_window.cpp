/*
 * Runs a windowed render loop around one off-screen buffer and times it. RunSceneWindow owns that
 * buffer and gives its pixels to PELKScreen as the source; for each frame LoopScene::Frame places
 * the objects and renders into it, then Present and Poll follow. LoopScene's constructor loads and
 * connects the scene, and for looks other than Plain ends in AddLook, which builds on it. The
 * buffer and the key receiver are locals, so both are detached before the function returns.
 */
#include "scene_window.h"

#include <pelk/pelk.h>

#include "../asset_path.h"
#include "../escape_watcher.h"

#include <chrono>
#include <cstdint>

namespace {

constexpr std::uint32_t BACKGROUND = 0x101820;
constexpr const char* RECEIVER_NAME = "escena";
constexpr const char* PROGRAM = "pelk_scene_example";

// CHECKER / CELL gives 8 squares a side; the count must stay even, or squares of one colour would
// meet where the texture repeats.
constexpr int CHECKER = 128;
constexpr int CELL = 16;

// A checker of cream and slate squares.
void PaintChecker(PELKBuffer& image)
{
    image.Create(CHECKER, CHECKER);
    for (int y = 0; y < CHECKER; ++y) {
        for (int x = 0; x < CHECKER; ++x) {
            // An even sum of cell indices is cream, an odd one slate: pixel (20, 5) lies in cell
            // (1, 0), sum 1, so slate.
            image.PutPixel(x, y, (x / CELL + y / CELL) % 2 == 0 ? 0xE8DCC4u : 0x3A4456u);
        }
    }
}

// A floor at height -1.5 reaching 100 units back, one checker per 4 units.
void MakeFloor(PELKItem& floor, const PELKBuffer& image)
{
    const float corners[4][2] = {{-80.0f, 16.0f}, {80.0f, 16.0f}, {80.0f, -100.0f}, {-80.0f, -100.0f}};
    floor.vertexCount = 4;
    floor.vertices = new PELKPoint3D[4];
    for (int i = 0; i < 4; ++i) {
        floor.vertices[i].Set(corners[i][0], -1.5f, corners[i][1], 1.0f);
        floor.vertices[i].ny = 1.0f;
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2. The indices pick from both
    // vertices and corners, so those must keep the same order.
    const int faces[2][3] = {{0, 1, 2}, {0, 2, 3}};
    floor.faceCount = 2;
    floor.faces = new PELKPoligon[2];
    for (int f = 0; f < 2; ++f) {
        for (int k = 0; k < 3; ++k) {
            const int i = faces[f][k];
            floor.faces[f].vertexIndex[k] = i;
            // u runs from -20 to 20 and v from 3 down to -26, so the tiling depends on the
            // WRAP_REPEAT that AddLook sets.
            floor.faces[f].texCoord[k].x = corners[i][0] * 0.25f;
            floor.faces[f].texCoord[k].y = corners[i][1] * 0.25f - 1.0f; // as the mesh reader stores v
        }
        floor.faces[f].normal = PELKVector3D(0, 1, 0, 1);
    }
    floor.SetTexture(image);
    floor.textured = 1;
}

// The scene: the sphere rides the loop, the cube half a loop behind it and
// a little further back, turning as it goes.
class LoopScene {
public:
    LoopScene(int width, int height, int threads, SceneLook look)
    {
        sphere.LoadMesh(AssetPath(PROGRAM, "sphere.mesh").c_str());
        sphere.LoadTexture(AssetPath(PROGRAM, "sphere.tga").c_str());
        cube.LoadMesh(AssetPath(PROGRAM, "cube.mesh").c_str());
        cube.SetColor(0.95f, 0.55f, 0.2f);
        path.LoadPath(AssetPath(PROGRAM, "loop.path").c_str());

        sun.SetDirectional(-0.4f, -0.6f, -0.7f, PELKColor(0.0f, 1.0f, 0.96f, 0.9f));
        sun.SetFactor(0.85f);
        lamp.SetPoint(9.0f, 12.0f, 14.0f, PELKColor(0.0f, 1.0f, 0.8f, 0.6f));
        lamp.SetFactor(0.4f);

        camera.SetViewParameters(width, height, 0.4f, 1.0f, 100.0f);
        camera.SetPosition(2.0f, 6.0f, 12.0f);
        camera.SetTarget(2.0f, 2.0f, 0.0f);
        camera.UpdateView();

        scene.SetColor(PELKColor(0.0f, 0.16f, 0.16f, 0.2f));
        scene.AddObject(&sphere, "esfera");
        scene.AddObject(&cube, "cubo");
        scene.AddLight(&sun, "sol");
        scene.AddLight(&lamp, "lampara");
        scene.AddCamera(&camera, "principal");
        renderer.SetObjectShading(&cube, SHADING_FLAT);
        renderer.SetThreads(threads);
        // Comes last because AddLook moves the camera set above and shares the cube's loaded mesh.
        if (look != SceneLook::Plain) {
            AddLook(look);
        }
    }

    // Moves everything one sample on and draws the frame.
    void Frame(PELKBuffer& frame)
    {
        const int samples = path.GetSampleCount();
        // Expects the path to stand at sample step % samples, which the last Seek below restores
        // after the cube's read.
        const PELKPoint3D at = path.Next();
        sphere.SetTranslation(at.x, at.y, at.z);
        sphere.SetRotation(0.0f, 0.05f * float(step), 0.0f);
        if (samples > 0) {
            // With 100 samples at step 70 the cube reads sample (70 + 50) % 100 = 20, then the
            // path goes to 71 for the sphere. The check on samples avoids a modulo by zero.
            path.Seek((step + samples / 2) % samples);
            const PELKPoint3D behind = path.Next();
            cube.SetTranslation(behind.x, behind.y, behind.z - 1.5f);
            path.Seek((step + 1) % samples);
        }
        cube.SetRotation(0.03f * float(step), 0.07f * float(step), 0.0f);
        ++step;
        frame.Clear(BACKGROUND);
        renderer.Render(scene, "principal", &frame);
    }

private:
    void AddLook(SceneLook look)
    {
        camera.SetPosition(2.0f, 3.0f, 14.0f);
        camera.SetTarget(2.0f, 1.6f, 0.0f);
        // The constructor already updated the view for the earlier position, so it has to be
        // updated again after the move.
        camera.UpdateView();
        PaintChecker(checker);
        MakeFloor(floor, checker);
        scene.AddObject(&floor, "suelo");
        renderer.SetTextureWrap(WRAP_REPEAT);
        renderer.SetTextureFilter(look == SceneLook::FloorNearest ? FILTER_NEAREST : FILTER_TRILINEAR);
        if (look == SceneLook::Glass || look == SceneLook::Fog) {
            const float places[2][3] = {{-2.5f, 0.0f, -3.0f}, {6.0f, 0.5f, -2.0f}};
            const float colours[2][3] = {{0.3f, 0.6f, 1.0f}, {0.4f, 1.0f, 0.5f}};
            for (int i = 0; i < 2; ++i) {
                glass[i].ShareMesh(cube);
                glass[i].SetTranslation(places[i][0], places[i][1], places[i][2]);
                glass[i].SetRotation(0.4f, 0.7f * float(i + 1), 0.0f);
                glass[i].SetColor(colours[i][0], colours[i][1], colours[i][2]);
                scene.AddObject(&glass[i], "vidrio");
                renderer.SetObjectOpacity(&glass[i], 0.45f);
            }
            renderer.SetObjectOpacity(&cube, 0.6f);
        }
        if (look == SceneLook::Fog) {
            // The fog has the colour the frame is cleared to, so distant floor fades into the
            // backdrop.
            renderer.SetLinearFog(BACKGROUND, 8.0f, 70.0f);
        }
    }

    PELKItem sphere;
    PELKItem cube;
    PELKBuffer checker;
    PELKItem floor;
    PELKItemClone glass[2];
    PELKLight sun;
    PELKLight lamp;
    PELKCamera camera;
    PELKSpline path;
    // Declared after the objects, lights and camera they are given pointers to, so scene and
    // renderer are destroyed first.
    PELKRaster scene;
    PELKRenderer renderer;
    int step = 0;
};

// The steady clock never goes back, so changes to the system time can't distort the result.
double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

SceneWindowTimes RunSceneWindow(const SceneWindowOptions& options)
{
    PELKBuffer frame(options.width, options.height);
    PELKScreen::Open(":: P E L K :: escena", options.width, options.height, 32, 0);
    PELKScreen::SetSource(frame.GetPixels());
    PELKScreen::SetFrameRate(30);
    // Sleep between frames instead of spinning: the frame takes a fraction of its interval.
    PELKScreen::SetSleepPacing(1);
    if (!PELKInput::instance) {
        new PELKInput; // lives until the process ends
    }
    EscapeWatcher escape;
    PELKInput::instance->keyboard->AddReceiver(&escape, RECEIVER_NAME);

    // Built before the clock starts, so loading files isn't counted in the times.
    LoopScene scene(options.width, options.height, options.threads, options.look);
    SceneWindowTimes times;
    const auto start = std::chrono::steady_clock::now();
    // times.frames is both loop counter and result; a count of 0 draws nothing, a negative one
    // leaves only Escape to stop it.
    for (; !escape.pressed && (options.frames < 0 || times.frames < options.frames); ++times.frames) {
        const auto drawing = std::chrono::steady_clock::now();
        scene.Frame(frame);
        times.drawingSeconds += SecondsSince(drawing);
        PELKScreen::Present();
        PELKInput::instance->Poll();
    }
    times.seconds = SecondsSince(start);

    PELKInput::instance->keyboard->RemoveReceiver(RECEIVER_NAME);
    PELKScreen::DetachSource();
    PELKScreen::Close();
    return times;
}
