#pragma once

#include "render_bins.h"
#include "render_pool.h"
#include "render_setup.h"
#include "render_triangle.h"

#include <cstdint>
#include <vector>

namespace pelk::detail {

// A frame's work shared among threads, and what is kept from frame to frame
// (the threads, the memory of the set-up): once a scene has been drawn, the
// frames after it allocate nothing unless the scene grows. A frame runs in three steps, each
// split into tasks that the threads take from a shared counter: the vertices
// in runs, the faces in runs (each run set up into a bin of its own, sorted
// into bands of rows), then the bands, each drawn by one thread from every
// bin in turn. A band's pixels thus see the triangles in submission order,
// whoever set them up: the pixels and depth are the same for any number of
// threads.
class FrameWork {
public:
    // Threads in all, the caller's included. The pool grows to that at the
    // first step of a frame that has more than one task: small frames (a
    // target of one band, a few faces) never start a thread.
    void SetThreads(int count)
    {
        wanted = count;
        if (wanted <= 1) {
            pool.Resize(1);
        }
    }

    // The meshes of the next frame, emptied.
    std::vector<MeshWork>& Meshes()
    {
        meshes.clear();
        return meshes;
    }
    // Where the next frame's lights are gathered.
    SceneLighting& Lighting() { return lighting; }

    // Clears the target's depth buffer (and its pixels to clearPixel, when
    // given) and draws the meshes Meshes() gave, in order. False (and nothing
    // drawn or cleared) when memory for the set-up ran out.
    bool Draw(const FrameSetUp& frame, const RenderTarget& target, const std::uint32_t* clearPixel);

private:
    struct Task {
        int mesh;
        int begin;
        int end;
    };

    // Each may throw std::bad_alloc, before any thread starts.
    void PlaceAll(const FrameSetUp& frame);
    void ListFaceRuns();
    bool SetUpAll(const FrameSetUp& frame, int bandRows, int bandCount);
    void DrawBands(const RenderTarget& target, const std::uint32_t* clearPixel, bool cullBack, int bandRows,
                   int bandCount);
    // Runs task(i) for i in [0, count) on every thread of the pool.
    template <class Job>
    void Share(std::size_t count, const Job& task);

    RenderPool pool;
    int wanted = 1;
    std::vector<MeshWork> meshes;
    SceneLighting lighting;
    std::vector<Vec3> world;
    std::vector<RenderVertex> placed;
    std::vector<Task> tasks;
    std::vector<TriangleBin> bins;
};

} // namespace pelk::detail
