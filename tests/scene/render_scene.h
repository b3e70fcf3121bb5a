#pragma once

#include "drawing/buffer.h"
#include "scene/camera.h"
#include "scene/item.h"
#include "scene/light.h"
#include "scene/raster.h"
#include "scene/renderer.h"

#include <array>
#include <cstdint>
#include <vector>

// Small scenes for the renderer's tests: meshes built in code, a camera at
// the origin looking down -z (its view is then the identity) with extent 1,
// so that a point (x, y, z) lands at (W/2 + x/-z W/2, H/2 - y/-z H/2).
namespace render_test {

constexpr int SIDE = 64;
constexpr std::uint32_t BACKGROUND = 0x00123456;

struct Corner {
    float x, y, z;
    float nx = 0, ny = 0, nz = 1;
    float u = 0, v = 0; // as the renderer samples them: v from the image's top row
};

// Faces wind counter-clockwise as seen from the camera (front faces).
inline void SetMesh(PELKItem& item, const std::vector<Corner>& corners, const std::vector<std::array<int, 3>>& faces)
{
    item.vertexCount = static_cast<int>(corners.size());
    item.vertices = new PELKPoint3D[corners.size()];
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Corner& c = corners[i];
        item.vertices[i].Set(c.x, c.y, c.z, 1.0f);
        item.vertices[i].nx = c.nx;
        item.vertices[i].ny = c.ny;
        item.vertices[i].nz = c.nz;
    }
    item.faceCount = static_cast<int>(faces.size());
    item.faces = new PELKPoligon[faces.size()];
    for (std::size_t f = 0; f < faces.size(); ++f) {
        for (int k = 0; k < 3; ++k) {
            const Corner& c = corners[std::size_t(faces[f][k])];
            item.faces[f].vertexIndex[k] = faces[f][k];
            item.faces[f].texCoord[k].x = c.u;
            item.faces[f].texCoord[k].y = c.v - 1.0f; // the mesh reader's stored form
        }
        item.faces[f].normal = PELKVector3D(0, 0, 1, 1);
    }
}

// A square facing the camera at depth z, half-size h, centred on (cx, cy).
inline void SetSquare(PELKItem& item, float cx, float cy, float z, float h)
{
    SetMesh(item,
            {{cx - h, cy - h, z, 0, 0, 1, 0, 1},
             {cx + h, cy - h, z, 0, 0, 1, 1, 1},
             {cx + h, cy + h, z, 0, 0, 1, 1, 0},
             {cx - h, cy + h, z, 0, 0, 1, 0, 0}},
            {{0, 1, 2}, {0, 2, 3}});
}

// A square facing the camera at depth 2, from -1 to 1 across and up,
// textured by image `copies` times over each way.
inline void SetCopiedSquare(PELKItem& item, const PELKBuffer& image, float copies)
{
    SetMesh(item,
            {{-1, -1, -2, 0, 0, 1, 0, copies},
             {1, -1, -2, 0, 0, 1, copies, copies},
             {1, 1, -2, 0, 0, 1, copies, 0},
             {-1, 1, -2, 0, 0, 1, 0, 0}},
            {{0, 1, 2}, {0, 2, 3}});
    item.SetTexture(image);
    item.textured = 1;
}

// The same square as n x n small squares, so that lighting per vertex or per
// face comes close to lighting per pixel.
inline void SetGrid(PELKItem& item, float cx, float cy, float z, float h, int n)
{
    std::vector<Corner> corners;
    std::vector<std::array<int, 3>> faces;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float u = float(i) / float(n), v = float(j) / float(n);
            corners.push_back({cx - h + 2 * h * u, cy - h + 2 * h * v, z, 0, 0, 1, u, 1 - v});
        }
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            const int a = j * (n + 1) + i, b = a + 1, c = a + n + 2, d = a + n + 1;
            faces.push_back({a, b, c});
            faces.push_back({a, c, d});
        }
    }
    SetMesh(item, corners, faces);
}

struct Scene {
    Scene()
    {
        camera.SetViewParameters(SIDE, SIDE, 1.0f, 0.0f, 0.0f);
        camera.SetTarget(0, 0, -1);
        camera.UpdateView();
        scene.AddCamera(&camera, "camara");
        frame.Clear(BACKGROUND);
    }

    int Render() { return renderer.Render(scene, "camara", &frame); }

    int Drawn() const
    {
        int count = 0;
        for (int i = 0; i < SIDE * SIDE; ++i) {
            count += frame.pixels[i] != BACKGROUND;
        }
        return count;
    }

    PELKCamera camera;
    PELKRaster scene;
    PELKRenderer renderer;
    PELKBuffer frame{SIDE, SIDE};
};

} // namespace render_test
