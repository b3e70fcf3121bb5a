// Builds a small scene and writes what it holds to a log file:
// loads a mesh, shows it twice (the second object shares the first one's
// mesh), adds a light and a camera, flies the camera once around a spline
// path rendering every step (the objects' own Draw draws nothing), then logs
// the scene's members, the mesh object and the final camera and view.
// Then it opens a window in which PELKRenderer draws the lit, textured
// sphere and the cube along the loop path (scene_window.h) until Escape.
//
//   pelk_scene_example [mesh file] [path file] [log file] [frames]
//   (defaults: cube.mesh loop.path scene.log, in the working directory;
//   frames: how many frames the window shows, 0 for no window, and until
//   Escape when left out or negative)

#include "math3d/color.h"
#include "scene/camera.h"
#include "scene/item.h"
#include "scene/item_clone.h"
#include "scene/light.h"
#include "scene/raster.h"
#include "scene/spline.h"
#include "scene_window.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const char* meshFile = argc > 1 ? argv[1] : "cube.mesh";
    const char* pathFile = argc > 2 ? argv[2] : "loop.path";
    const char* logFile = argc > 3 ? argv[3] : "scene.log";
    const int windowFrames = argc > 4 ? std::atoi(argv[4]) : -1;
    // The log only ever appends: start each run on a new file.
    std::remove(logFile);

    PELKItem model;
    model.LoadMesh(meshFile);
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
    flight.LoadPath(pathFile);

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
        return 1;
    }
    if (windowFrames != 0) {
        RunSceneWindow(windowFrames);
    }
    return 0;
}
