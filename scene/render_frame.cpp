/*
 * Draws a frame in stages that each finish before the next begins: vertices are placed, faces are
 * set up into one bin per run, and bands of rows are cleared and filled from those bins. Draw
 * fixes the band layout and runs the stages; Share spreads a stage's tasks over the pool. The task
 * list is reused, first for vertex runs and then for face runs, and the face runs must stay in it
 * until the bands are drawn.
 */
#include "render_frame.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace pelk::detail {

namespace {

constexpr int VERTEX_RUN = 2048;
constexpr int FACE_RUN = 512;
// Bands short enough that a band's pixels and depth stay in a core's cache,
// and few enough that the bins' band tables stay small on huge targets.
constexpr int BAND_ROWS = 32;
constexpr int MOST_BANDS = 1024;

} // namespace

template <class Job>
void FrameWork::Share(std::size_t count, const Job& task)
{
    if (count <= 1 || wanted <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            task(i);
        }
        return;
    }
    pool.Resize(wanted);
    std::atomic<std::size_t> next{0};
    const auto share = [&] {
        // The atomic increment gives each index to exactly one thread, so tasks need no lock as
        // long as they write to separate places.
        for (std::size_t i = next++; i < count; i = next++) {
            task(i);
        }
    };
    pool.Run(PoolJob(share));
}

void FrameWork::PlaceAll(const FrameSetUp& frame)
{
    std::size_t total = 0;
    tasks.clear();
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        // All meshes share the world and placed arrays; firstVertex is where this mesh's vertices
        // start in them.
        meshes[m].firstVertex = total;
        total += std::size_t(meshes[m].vertexCount);
        // A mesh of 5000 vertices becomes the runs [0, 2048), [2048, 4096) and [4096, 5000).
        for (int begin = 0; begin < meshes[m].vertexCount; begin += VERTEX_RUN) {
            tasks.push_back({int(m), begin, std::min(meshes[m].vertexCount, begin + VERTEX_RUN)});
        }
    }
    // Both arrays get their full size before the tasks start, because the tasks write through raw
    // pointers that a later resize could invalidate.
    world.resize(total);
    placed.resize(total);
    Share(tasks.size(), [&](std::size_t i) {
        const Task& t = tasks[i];
        PlaceVertices(frame, meshes[std::size_t(t.mesh)], t.begin, t.end, world.data(), placed.data());
    });
}

void FrameWork::ListFaceRuns()
{
    tasks.clear();
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        for (int begin = 0; begin < meshes[m].faceCount; begin += FACE_RUN) {
            tasks.push_back({int(m), begin, std::min(meshes[m].faceCount, begin + FACE_RUN)});
        }
    }
    // The bins never shrink, which keeps their memory for later frames; those past tasks.size()
    // may hold an earlier frame's triangles and must not be read.
    if (bins.size() < tasks.size()) {
        bins.resize(tasks.size());
    }
}

bool FrameWork::SetUpAll(const FrameSetUp& frame, int bandRows, int bandCount)
{
    std::atomic<bool> failed{false};
    Share(tasks.size(), [&](std::size_t i) {
        const Task& t = tasks[i];
        TriangleBin& bin = bins[i];
        // Running out of memory becomes a flag here, so the exception does not leave the task; the
        // other tasks still run, and Draw gives up afterwards.
        try {
            bin.Reset(bandRows, bandCount);
            SetUpFaces(frame, meshes[std::size_t(t.mesh)], world.data(), placed.data(), t.begin, t.end, bin);
            bin.Sort();
        } catch (const std::bad_alloc&) {
            failed = true;
        }
    });
    return !failed;
}

void FrameWork::DrawBands(const RenderTarget& target, const std::uint32_t* clearPixel, bool cullBack, int bandRows,
                          int bandCount)
{
    // The tasks are still the face runs, so their number is the number of bins filled for this
    // frame.
    const std::size_t binCount = tasks.size();
    Share(std::size_t(bandCount), [&](std::size_t i) {
        const int band = int(i);
        const int rowBegin = band * bandRows;
        const int rowEnd = std::min(target.height, rowBegin + bandRows);
        // Widened before multiplying, so the pixel offset of a huge target does not overflow int.
        const std::ptrdiff_t first = std::ptrdiff_t(rowBegin) * target.width;
        const std::ptrdiff_t end = std::ptrdiff_t(rowEnd) * target.width;
        std::fill(target.depth + first, target.depth + end, 0.0f);
        if (clearPixel != nullptr) {
            std::fill(target.pixels + first, target.pixels + end, *clearPixel);
        }
        // Bins follow mesh and face order, so visiting them by index keeps submission order within
        // the band.
        for (std::size_t b = 0; b < binCount; ++b) {
            const TriangleBin& bin = bins[b];
            for (const std::uint32_t* at = bin.BandBegin(band); at != bin.BandEnd(band); ++at) {
                DrawShadedRows(target, bin.Triangle(*at), cullBack, rowBegin, rowEnd);
            }
        }
    });
}

bool FrameWork::Draw(const FrameSetUp& frame, const RenderTarget& target, const std::uint32_t* clearPixel)
{
    // Bands grow taller once 32 rows each would make more than 1024 of them: a height of 1080
    // gives 34 bands of 32 rows, a height of 40000 gives 1000 bands of 40.
    const int bandRows = std::max(BAND_ROWS, (target.height + MOST_BANDS - 1) / MOST_BANDS);
    const int bandCount = (target.height + bandRows - 1) / bandRows;
    try {
        PlaceAll(frame);
        ListFaceRuns();
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Set-up must succeed as a whole before DrawBands, the first step that writes to the target.
    if (!SetUpAll(frame, bandRows, bandCount)) {
        return false;
    }
    DrawBands(target, clearPixel, frame.cullBack, bandRows, bandCount);
    return true;
}

} // namespace pelk::detail
