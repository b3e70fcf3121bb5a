// Builds a small scene and writes what it holds to a log file:
// loads a mesh, shows it twice (the second object shares the first one's
// mesh), adds a light and a camera, flies the camera once around a spline
// path rendering every step (the objects' own Draw draws nothing), then logs
// the scene's members, the mesh object and the final camera and view.
// Then it opens a window in which PELKRenderer draws the lit, textured
// sphere and the cube along the loop path (scene_window.h) until Escape.
//
//   pelk_scene_example [mesh file] [path file] [log file] [frames]
//   (defaults: cube.mesh loop.path scene.log; the mesh and the path are
//   looked for in the working directory, then in the engine's data folder;
//   frames: how many frames the window shows, 0 for no window, and until
//   Escape when left out or negative)

#include <pelk/pelk.h>

#include "../asset_path.h"
#include "scene_window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* PROGRAM = "pelk_scene_example";

} // namespace

int main(int argc, char** argv)
{
    const std::string meshFile = AssetPath(PROGRAM, argc > 1 ? argv[1] : "cube.mesh");
    const std::string pathFile = AssetPath(PROGRAM, argc > 2 ? argv[2] : "loop.path");
    const char* logFile = argc > 3 ? argv[3] : "scene.log";
    const int windowFrames = argc > 4 ? std::atoi(argv[4]) : -1;
    // The log only ever appends: start each run on a new file.
    std::remove(logFile);

    PELKItem model;
    model.LoadMesh(meshFile.c_str());
    if (model.faceCount == 0) {
        std::fprintf(stderr, "%s: la malla %s no tiene caras (archivo vacío o mal formado)\n", PROGRAM,
                     meshFile.c_str());
        return 1;
    }
    model.SetColor(0x00FF8000u);

    PELKItemClone copy;
    copy.ShareMesh(model);
    copy.SetColor(0.0f, 0.5f, 1.0f);
    copy.SetTranslation(3.0f, 0.0f, 0.0f);
    copy.SetRotation(0.0f, 0.785398f, 0.0f);

    PELKLight sun;
    sun.SetDirectional(0.0f, -1.0f, 0.0f, PELKColor(0.0f, 1.0f, 1.0f, 1.0f));

    PELKCamera camera;
    camera.SetViewParameters(400, 300, 1.0f, 1.0f, 100.0f);
    camera.SetTarget(1.5f, 0.0f, 0.0f);

    PELKSpline flight;
    flight.LoadPath(pathFile.c_str());

    PELKRaster scene;
    scene.AddObject(&model, "modelo");
    scene.AddObject(&copy, "copia");
    scene.AddLight(&sun, "sol");
    scene.AddCamera(&camera, "principal");

    const int frames = flight.GetSampleCount();
    for (int frame = 0; frame < frames; ++frame) {
        const PELKPoint3D step = flight.Next();
        camera.SetPosition(step.x, step.y + 2.0f, step.z + 10.0f);
        camera.UpdateView();
        scene.Render("principal");
    }

    scene.Print(logFile);
    model.Print(logFile);
    camera.position.Print(logFile);
    camera.view.Print(logFile);

    std::printf("%d frames rendered; log written to %s\n", frames, logFile);
    std::fflush(stdout);
    if (currentCamera != &camera) {
        std::fprintf(stderr, "%s: la trayectoria %s no tiene muestras: no se ha dibujado ningún fotograma\n", PROGRAM,
                     pathFile.c_str());
        return 1;
    }
    if (windowFrames != 0) {
        RunSceneWindow(windowFrames);
    }
    return 0;
}
