#include "scene_window.h"

#include <pelk/pelk.h>

#include "../asset_path.h"
#include "../escape_watcher.h"

#include <cstdint>

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr std::uint32_t BACKGROUND = 0x101820;
constexpr const char* RECEIVER_NAME = "escena";
constexpr const char* PROGRAM = "pelk_scene_example";

// The scene: the sphere rides the loop, the cube half a loop behind it and
// a little further back, turning as it goes.
class LoopScene {
public:
    LoopScene()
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

        camera.SetViewParameters(WIDTH, HEIGHT, 0.4f, 1.0f, 100.0f);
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
    }

    // Moves everything one sample on and draws the frame.
    void Frame(PELKBuffer& frame)
    {
        const int samples = path.GetSampleCount();
        const PELKPoint3D at = path.Next();
        sphere.SetTranslation(at.x, at.y, at.z);
        sphere.SetRotation(0.0f, 0.05f * float(step), 0.0f);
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
    PELKRaster scene;
    PELKRenderer renderer;
    int step = 0;
};

} // namespace

void RunSceneWindow(int frames)
{
    PELKBuffer frame(WIDTH, HEIGHT);
    PELKScreen::Open(":: P E L K :: escena", WIDTH, HEIGHT, 32, 0);
    PELKScreen::SetSource(frame.GetPixels());
    PELKScreen::SetFrameRate(30);
    // Sleep between frames instead of spinning: the frame takes a fraction of its interval.
    PELKScreen::SetSleepPacing(1);
    if (!PELKInput::instance) {
        new PELKInput; // lives until the process ends
    }
    EscapeWatcher escape;
    PELKInput::instance->keyboard->AddReceiver(&escape, RECEIVER_NAME);

    LoopScene scene;
    for (int shown = 0; !escape.pressed && (frames < 0 || shown < frames); ++shown) {
        scene.Frame(frame);
        PELKScreen::Present();
        PELKInput::instance->Poll();
    }

    PELKInput::instance->keyboard->RemoveReceiver(RECEIVER_NAME);
    PELKScreen::DetachSource();
    PELKScreen::Close();
}
