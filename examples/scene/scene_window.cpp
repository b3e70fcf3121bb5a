/*
 * Shows a sphere and a cube travelling one path in a window and times the drawing. RunSceneWindow
 * owns the buffer whose pixels the screen reads, and LoopScene draws into it once per pass, before
 * the frame is presented and the keyboard polled. Both objects share the path's read position, so
 * it has to be put back after the cube's lookup.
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

// The scene: the sphere rides the loop, the cube half a loop behind it and
// a little further back, turning as it goes.
class LoopScene {
public:
    // AssetPath ends the process when a file isn't found, so loading never goes on with an empty
    // path. The view is built once because the camera stays put afterwards.
    LoopScene(int width, int height, int threads)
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
    }

    // Moves everything one sample on and draws the frame.
    void Frame(PELKBuffer& frame)
    {
        const int samples = path.GetSampleCount();
        const PELKPoint3D at = path.Next();
        sphere.SetTranslation(at.x, at.y, at.z);
        sphere.SetRotation(0.0f, 0.05f * float(step), 0.0f);
        // With 8 samples and step 6, the sphere has taken sample 6, the cube takes (6 + 4) % 8 =
        // 2, and the last Seek returns to 7 for the next frame's sphere. An empty path skips this,
        // since % 0 is undefined, and the cube keeps its place.
        if (samples > 0) {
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
    PELKItem sphere;
    PELKItem cube;
    PELKLight sun;
    PELKLight lamp;
    PELKCamera camera;
    PELKSpline path;
    // Refers to the objects, lights and camera by address; they are declared earlier and so
    // destroyed later.
    PELKRaster scene;
    PELKRenderer renderer;
    int step = 0;
};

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

    LoopScene scene(options.width, options.height, options.threads);
    SceneWindowTimes times;
    // The scene is already loaded here, so neither time includes loading.
    const auto start = std::chrono::steady_clock::now();
    // The count of finished frames is also the loop's limit: 0 shows none, and a negative option
    // leaves only Escape to end it.
    for (; !escape.pressed && (options.frames < 0 || times.frames < options.frames); ++times.frames) {
        const auto drawing = std::chrono::steady_clock::now();
        scene.Frame(frame);
        times.drawingSeconds += SecondsSince(drawing);
        PELKScreen::Present();
        PELKInput::instance->Poll();
    }
    times.seconds = SecondsSince(start);

    // The input object outlives this call but escape is a local, so the receiver has to be removed
    // before returning.
    PELKInput::instance->keyboard->RemoveReceiver(RECEIVER_NAME);
    PELKScreen::DetachSource();
    PELKScreen::Close();
    return times;
}
