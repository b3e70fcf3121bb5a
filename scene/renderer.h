#pragma once

#include "../drawing/buffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class PELKBuffer;
class PELKObject3D;
class PELKRaster;
class PELKTexture;

namespace pelk::detail {
class FrameDrawer;
class MipCache;
struct MeshWork;
struct ObjectSettings;
class ObjectSettingsTable;
} // namespace pelk::detail

constexpr int SHADING_FLAT = 0;
constexpr int SHADING_SMOOTH = 1;

// Texture filters of the renderer: FILTER_NEAREST and FILTER_BILINEAR
// (drawing/buffer.h), and bilinear between two mip levels.
constexpr int FILTER_TRILINEAR = 2;

// What texture coordinates outside [0, 1] read.
constexpr int WRAP_CLAMP = 0; // the nearest edge
constexpr int WRAP_REPEAT = 1;
constexpr int WRAP_MIRRORED_REPEAT = 2; // every second copy mirrored

constexpr int FOG_NONE = 0;
constexpr int FOG_LINEAR = 1;
constexpr int FOG_EXPONENTIAL = 2;

// Draws the mesh objects (PELKItem, PELKItemClone) of a scene through one of
// its cameras, with a depth buffer of its own; other objects are left out.
// The scene, its objects and their own Draw are not touched.
//
// How it reads the scene:
// - Model: a vertex p (a row vector) goes to the world as
//   p * rotation * translation; normals turn with rotation.
// - Camera: as UpdateView last built it. Rows 0 to 2 of view are the
//   camera's side, up and back axes, row 3 the negated position: a world point
//   goes to view coordinates (row i . (p + row 3)) for i = 0, 1, 2, so the
//   camera looks down its negative third axis. UpdateView must have run.
// - Projection: extentX and extentY are the half-width and half-height of the
//   view window at unit distance in front of the camera (a horizontal field
//   of view of 2 atan(extentX)); the window fills the target whatever its
//   size. A camera whose extents are not positive and finite draws nothing.
// - Clipping: nothing nearer than nearPlane in front of the camera, and so
//   nothing behind it, reaches the screen; triangles are clipped against that
//   plane before projection, and against a band around the view beyond which
//   the screen is far away; the rest is clipped to the target pixel by pixel.
//   There is no far plane.
// - Depth: 1 / distance per pixel in 32-bit floats, the nearer face wins
//   (the first drawn on a tie); cleared at every Render.
// - Faces: culled when they run clockwise on the screen (their normal, by
//   the mesh reader's rule, faces away) while culling is on; indices outside
//   the vertex array skip the face.
// - Lights, in world space, each with its colour C (r, g, b) and factor k,
//   at a point with unit normal n:
//     directional: C * k * max(0, -n . d), d the unit direction;
//     point:       C * k * max(0, n . l), l the unit vector to the light;
//     spot:        as a point light, times max(0, -l . s)^e, s the unit
//                  direction and e = spotParameter, the spot's exponent (below
//                  0 counts as 0: the spot then lights its front half-space).
//   The scene's colour (PELKRaster::SetColor) adds as ambient light; a
//   light's kind other than point or spot counts as directional.
// - Shading: smooth shading lights every vertex with its vertex normal and
//   interpolates the light perspective-correctly; flat shading lights a face
//   once, at its centre with its face normal. The surface colour is the
//   item's colour, or the texture when the object is textured (textured
//   non-zero and a texture image): the nearest texel at the interpolated
//   (u, 1 + v) of the face's texture coordinates, since the mesh reader
//   stores v negated and mesh files count v up from the image's bottom row
//   (the texel is the one PELKTexture::Sample picks). Each channel of a pixel is
//   min(max(light * colour, 0), 1) * 255 truncated, with the texture
//   min(max(light, 0), 1) * texel truncated; all float arithmetic rounds every
//   step, so a scene renders the same pixels on every machine.
// - Textures, when a filter or a wrap other than the defaults is set (the
//   rules, in integers once a coordinate is placed, in scene/render_sampling.h):
//   a coordinate is first clamped, repeated or mirrored into [0, 1], NaN
//   counting as 0. FILTER_NEAREST with WRAP_CLAMP is the rule above; wrapped,
//   the texel floor(c * size). FILTER_BILINEAR mixes the four texels around
//   c * size - 1/2 by 8-bit fractions, GL's rule. FILTER_TRILINEAR mixes
//   bilinear samples of the two mip levels around the pixel's level of detail
//   (GL's lambda from its own derivatives, per pixel, perspective-correct, with
//   log2 read from the float's bits, within 0.01 of a level).
//   The levels are box-filtered halvings (render_mip_levels.h), built at the
//   first frame that filters the image and kept while every frame does;
//   ForgetMipLevels rebuilds them after the texels change in place.
//   Where this differs from GL on purpose: clamped nearest texels keep the
//   rule above ((size - 1) * c, not floor(c * size)); an odd side's last
//   column or row is left out of the next level; weights, fog and mixing are
//   in 8-bit integer steps; the vertices (and so the texture coordinates'
//   planes) are on the coverage rule's 1/16-pixel grid.
// - Translucency: an object given an opacity (SetObjectOpacity) below 1, or
//   whose texture's image draws by per-pixel alpha (its pixel-alpha flag),
//   is drawn over what is behind it by the rule of PixelAlpha (buffer.h): the
//   share DivideBy255(A * O), A the texel's alpha (255 without the flag), O
//   round(255 * opacity). It tests depth but does not write it. Such objects
//   are drawn after all the others, farthest first, by the distance of their
//   origin (their translation) in front of the camera; ties, and objects of
//   equal kind, keep the scene's order.
// - Fog (SetLinearFog, SetExponentialFog): at the distance d = 1 / q in front
//   of the camera a pixel keeps f / 256 of its colour and takes the rest from
//   the fog's colour, f = 256 * (end - d) / (end - start) held in [0, 256]
//   (where end is not above start: 256 before end, 0 from it on), or
//   256 * exp(-density * d) (no fog for a density not above 0), rounded; exp
//   is computed in float steps of the engine's own, the same everywhere. Fog
//   comes before translucency's mix.
// - Coverage: the rule of PELKBuffer::FillTriangle, so triangles sharing an
//   edge draw no pixel twice and leave no crack.
// - Threads: a frame's work is shared among the renderer's threads (the
//   caller's among them) in bands of rows, each band's triangles kept in
//   submission order: the pixels and the depth buffer are the same, bit for
//   bit, whatever the number of threads. The threads are made at the first
//   frame with work for more than one (a target of one band, 32 rows or
//   fewer, with few faces, is drawn by the caller alone) and kept until the
//   renderer is destroyed or SetThreads changes their number; a Render
//   returns when the frame is drawn. One renderer renders one frame at a
//   time.
class PELKRenderer {
public:
    PELKRenderer();
    virtual ~PELKRenderer();

    PELKRenderer(const PELKRenderer&) = delete;
    PELKRenderer& operator=(const PELKRenderer&) = delete;

    // Renders into the target's pixels, without clearing them first unless
    // SetClear asks for it. Returns 1, or 0 (drawing nothing) when no camera
    // of that name is registered, the target has no pixels or a side above
    // MAX_SIDE, the camera cannot project or its view was never built
    // (UpdateView), or memory for the depth buffer or the frame's set-up ran
    // out. The memory is kept: once a scene has been drawn, frames of it
    // that do not grow allocate nothing.
    int Render(const PELKRaster& scene, const char* camera, PELKBuffer* target);
    int RenderTo(const PELKRaster& scene, const char* camera, std::uint32_t* pixels, int width, int height);
    // Into the screen's current frame (its source, when one is attached).
    int RenderToScreen(const PELKRaster& scene, const char* camera);

    // For every object without a shading of its own.
    void SetShading(int mode) { shading = mode; }
    // For one object, by address; the object need not stay registered. The
    // setting ends with the object: a new object at its address starts with
    // the renderer's shading.
    void SetObjectShading(const PELKObject3D* object, int mode);
    void SetCulling(int on) { culling = on; }
    // While on (off by default), Render first sets every pixel of the target
    // to pixel, as PELKBuffer::Clear would, each band of rows by the thread
    // that then draws it (the rows are still in its cache). A Render that
    // returns 0 clears nothing.
    void SetClear(int on, std::uint32_t pixel)
    {
        clearing = on;
        clearPixel = pixel;
    }
    void SetNearPlane(float distance) { nearPlane = distance; }

    // The filter of every textured object without one of its own:
    // FILTER_NEAREST (the default), FILTER_BILINEAR or FILTER_TRILINEAR; any
    // other value counts as FILTER_NEAREST.
    void SetTextureFilter(int filter) { textureFilter = filter; }
    // For one object, by address, and ending with it, as SetObjectShading; so
    // do the wrap and opacity below.
    void SetObjectTextureFilter(const PELKObject3D* object, int filter);
    // The wrap of every textured object without one of its own: WRAP_CLAMP
    // (the default), WRAP_REPEAT or WRAP_MIRRORED_REPEAT; any other value
    // counts as WRAP_CLAMP.
    void SetTextureWrap(int wrap) { textureWrap = wrap; }
    void SetObjectTextureWrap(const PELKObject3D* object, int wrap);
    // Makes the object translucent: opacity held in [0, 1] (NaN counts as 0);
    // its texture's per-pixel alpha then applies too. An opacity of 1 over a
    // texture without the flag draws the object as an opaque one.
    void SetObjectOpacity(const PELKObject3D* object, float opacity);
    // Fog over every object, in colour 0x00RRGGBB.
    void SetLinearFog(std::uint32_t color, float start, float end);
    void SetExponentialFog(std::uint32_t color, float density);
    void SetNoFog() { fogMode = FOG_NONE; }
    // Lets go of the mip levels kept; the next frame that filters builds them anew.
    void ForgetMipLevels();
    // The last frame's depth buffer, width x height floats (none before the
    // first frame drawn, or after a Render that returned 0 past its checks).
    const float* GetDepth() const { return depthReady ? depth.get() : nullptr; }

    // Threads that draw a frame, the caller's included: 0 (the default) for
    // every hardware thread, 1 for the caller's alone; at most MAX_THREADS,
    // and below 0 counts as 0. The web build always draws on one thread.
    void SetThreads(int count);
    // The number a Render uses (0 resolved to the hardware's count).
    int Threads() const;
    static constexpr int MAX_THREADS = 256;

    // Longest side of a target: keeps every projected vertex on the fixed-point grid.
    static constexpr int MAX_SIDE = 1 << 21;

    int shading;     // SHADING_SMOOTH (default) or SHADING_FLAT
    int culling;     // 1 (default): back faces are not drawn
    float nearPlane; // 0.1 by default; at least 1e-6 is used

private:
    // Sets the mesh's look from the object's settings and the renderer's; may throw std::bad_alloc.
    void DressMesh(pelk::detail::MeshWork& mesh, const pelk::detail::ObjectSettings& own, const PELKTexture* texture);

    std::unique_ptr<float[]> depth;
    std::size_t depthSize = 0;
    bool depthReady = false;
    std::unique_ptr<pelk::detail::ObjectSettingsTable> objectSettings;
    int threads = 0;
    int clearing = 0;
    std::uint32_t clearPixel = 0;
    std::unique_ptr<pelk::detail::FrameDrawer> drawer;
    int textureFilter = FILTER_NEAREST;
    int textureWrap = WRAP_CLAMP;
    int fogMode = FOG_NONE;
    std::uint32_t fogColor = 0;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    float fogDensity = 0.0f;
    std::unique_ptr<pelk::detail::MipCache> mips;
};
