#pragma once

// The scene example's window: the lit, textured sphere and the cube moving
// along the loop path, drawn by PELKRenderer into a screen of the given size
// at 30 frames per second until Escape (or, when frames >= 0, for that many
// frames). Reads sphere.mesh, sphere.tga, cube.mesh and loop.path from the
// working directory or the engine's data folder.
// What the renderer adds to the scene (--look): nothing; a checker floor to
// the horizon seen from lower down, its texture repeated, by nearest texels
// or trilinear; that trilinear floor with the cube and two more made
// translucent; all that in linear fog.
enum class SceneLook { Plain, FloorNearest, FloorTrilinear, Glass, Fog };

struct SceneWindowOptions {
    int frames = -1;
    int width = 640;
    int height = 480;
    int threads = 0; // the renderer's SetThreads
    SceneLook look = SceneLook::Plain;
};

struct SceneWindowTimes {
    int frames = 0;
    double seconds = 0.0;        // the whole loop, pacing included
    double drawingSeconds = 0.0; // the renderer's frames alone
};

SceneWindowTimes RunSceneWindow(const SceneWindowOptions& options);
