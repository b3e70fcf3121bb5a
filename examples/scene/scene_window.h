#pragma once

// The scene example's window: the lit, textured sphere and the cube moving
// along the loop path, drawn by PELKRenderer into a 640 x 480 screen at 30
// frames per second until Escape (or, when frames >= 0, for that many
// frames). Reads sphere.mesh, sphere.tga, cube.mesh and loop.path from the
// working directory or the engine's data folder.
void RunSceneWindow(int frames);
