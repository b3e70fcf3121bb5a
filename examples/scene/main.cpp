// Builds a small scene and writes what it holds to a log file:
// loads a mesh, shows it twice (the second object shares the first one's
// mesh), adds a light and a camera, flies the camera once around a spline
// path rendering every step (the objects' own Draw draws nothing), then logs
// the scene's members, the mesh object and the final camera and view.
// Then it opens a window in which PELKRenderer draws the lit, textured
// sphere and the cube along the loop path (scene_window.h) until Escape.
//
//   pelk_scene_example [--size WxH] [--threads N] [--look L] [mesh file] [path file] [log file] [frames]
//   (defaults: cube.mesh loop.path scene.log; the mesh and the path are
//   looked for in the working directory, then in the engine's data folder;
//   frames: how many frames the window shows, 0 for no window, and until
//   Escape when left out or negative; --size: the window's frame, 640x480 by
//   default; --threads: the renderer's threads, 0 (the default) for every
//   hardware thread; --look: plain (the default), floor-nearest,
//   floor-trilinear, glass or fog, what the renderer adds, scene_window.h).
//   The options may come anywhere among the others.
//   At the end it prints the window's frames per second, and the rate of
//   the drawing alone.

#include <pelk/pelk.h>

#include "../asset_path.h"
#include "scene_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* PROGRAM = "pelk_scene_example";
constexpr int LARGEST_SIDE = 16384;

// A whole number in [least, most], all of text; false otherwise.
bool ReadNumber(const char* text, int least, int most, int& value)
{
    char* end = nullptr;
    const long read = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || read < least || read > most) {
        return false;
    }
    value = static_cast<int>(read);
    return true;
}

bool ReadSize(const char* text, SceneWindowOptions& options)
{
    int width = 0, height = 0, length = 0;
    if (std::sscanf(text, "%dx%d%n", &width, &height, &length) != 2 || text[length] != '\0' || width < 1 ||
        height < 1 || width > LARGEST_SIDE || height > LARGEST_SIDE) {
        return false;
    }
    options.width = width;
    options.height = height;
    return true;
}

// The names --look takes, in SceneLook's order.
constexpr const char* LOOKS[] = {"plain", "floor-nearest", "floor-trilinear", "glass", "fog"};

bool ReadLook(const char* text, SceneWindowOptions& options)
{
    for (int i = 0; i < int(sizeof LOOKS / sizeof LOOKS[0]); ++i) {
        if (std::strcmp(text, LOOKS[i]) == 0) {
            options.look = static_cast<SceneLook>(i);
            return true;
        }
    }
    return false;
}

// Takes the options out of the arguments, leaving the positional ones in
// order. False, with a message, for an option without a valid value.
bool ReadOptions(int argc, char** argv, SceneWindowOptions& options, const char* (&positional)[4], int& count)
{
    count = 0;
    for (int i = 1; i < argc; ++i) {
        const bool size = std::strcmp(argv[i], "--size") == 0, threads = std::strcmp(argv[i], "--threads") == 0;
        const bool look = std::strcmp(argv[i], "--look") == 0;
        if (!size && !threads && !look) {
            if (count < 4) {
                positional[count++] = argv[i];
            }
            continue;
        }
        const char* value = i + 1 < argc ? argv[++i] : "";
        const bool read = size      ? ReadSize(value, options)
                          : threads ? ReadNumber(value, 0, PELKRenderer::MAX_THREADS, options.threads)
                                    : ReadLook(value, options);
        if (!read) {
            std::fprintf(stderr,
                         "%s: valor no válido \"%s\" (--size AnchoxAlto, lados de 1 a %d; --threads de 0 a %d; "
                         "--look plain, floor-nearest, floor-trilinear, glass o fog)\n",
                         argv[i - 1], value, LARGEST_SIDE, PELKRenderer::MAX_THREADS);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    SceneWindowOptions window;
    const char* positional[4] = {"cube.mesh", "loop.path", "scene.log", nullptr};
    int given = 0;
    if (!ReadOptions(argc, argv, window, positional, given)) {
        return 2;
    }
    const std::string meshFile = AssetPath(PROGRAM, positional[0]);
    const std::string pathFile = AssetPath(PROGRAM, positional[1]);
    const char* logFile = positional[2];
    window.frames = given > 3 ? std::atoi(positional[3]) : -1;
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
    if (window.frames != 0) {
        const SceneWindowTimes times = RunSceneWindow(window);
        const double shown = times.seconds > 0 ? times.frames / times.seconds : 0.0;
        const double drawn = times.drawingSeconds > 0 ? times.frames / times.drawingSeconds : 0.0;
        std::printf("%d frames of %dx%d in %.2f s: %.1f frames per second (the drawing alone: %.1f)\n", times.frames,
                    window.width, window.height, times.seconds, shown, drawn);
    }
    return 0;
}
