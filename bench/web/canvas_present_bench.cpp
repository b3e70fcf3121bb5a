// What the canvas display device costs to present one frame in the browser,
// for the demo's 400 x 300 frame and for 1920 x 1080. Cases per frame size:
//   draw    the device's drawing step (DrawCanvasFrame): the frame converted
//           into canvas bytes and put into the canvas;
//   convert the conversion alone (RowToCanvasRGBA), the wasm part of draw;
//   memcpy  a copy of the frame's bytes: the floor for touching it once;
//   webgl   the peer way of drawing: the frame's bytes as they are uploaded
//           into a WebGL texture and drawn, red and blue swapped by the
//           shader (webgl_peer.js); on a machine without a GPU the browser
//           runs WebGL in software, so only its ratio on real hardware counts;
//   show    ShowFrame whole: draw, the yield to the browser (which paints the
//           canvas then), the events;
//   yield   a bare yield like ShowFrame's, so show - yield is the device's
//           share of a frame, the browser's painting of the canvas included.
// Cases run in interleaved batches; the median batch gives the time per frame.
// Prints one line per case, then draw / memcpy and draw / webgl.
#include "platform/web/canvas_pixels_web.h"
#include "platform/web/display_web.h"
#include "port/port.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

// webgl_peer.js
extern "C" {
int bench_webgl_open(int width, int height);
void bench_webgl_show(const std::uint32_t* frame);
void bench_webgl_close();
}

namespace {

struct Size {
    const char* name;
    int width;
    int height;
    int drawsPerBatch;
};

constexpr Size SIZES[] = {{"400x300", 400, 300, 40}, {"1920x1080", 1920, 1080, 8}};
constexpr int BATCHES = 9;
constexpr int SHOWS_PER_BATCH = 8;

enum Case { DRAW, CONVERT, MEMCPY, WEBGL, SHOW, YIELD, CASE_COUNT };
const char* const CASE_NAMES[CASE_COUNT] = {"draw", "convert", "memcpy", "webgl", "show", "yield"};

// Milliseconds per call of step over count calls.
template <class Step>
double TimePerCall(int count, Step step)
{
    const double start = emscripten_get_now();
    for (int i = 0; i < count; ++i) {
        step(i);
    }
    return (emscripten_get_now() - start) / count;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Measure(const Size& size)
{
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(size.width) * size.height);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        frame[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFFu;
    }
    std::vector<std::uint32_t> copy(frame.size());
    std::vector<std::uint8_t> canvasBytes(frame.size() * 4);
    if (!OpenDisplay("pelk bench", size.width, size.height)) {
        std::printf("%s: the canvas cannot be opened\n", size.name);
        return;
    }
    const bool webgl = bench_webgl_open(size.width, size.height);
    // Each call changes a pixel, so no step can be skipped as a repeat.
    auto touch = [&](int i) { frame[static_cast<std::size_t>(i) % frame.size()] ^= 0x010101u; };

    std::vector<double> times[CASE_COUNT];
    for (int batch = 0; batch < BATCHES; ++batch) {
        times[DRAW].push_back(TimePerCall(size.drawsPerBatch, [&](int i) {
            touch(i);
            pelk::detail::DrawCanvasFrame(frame.data());
        }));
        times[CONVERT].push_back(TimePerCall(size.drawsPerBatch, [&](int i) {
            touch(i);
            pelk::detail::RowToCanvasRGBA(frame.data(), canvasBytes.data(), static_cast<int>(frame.size()));
        }));
        times[MEMCPY].push_back(TimePerCall(size.drawsPerBatch, [&](int i) {
            touch(i);
            std::memcpy(copy.data(), frame.data(), frame.size() * sizeof frame[0]);
        }));
        if (webgl) {
            times[WEBGL].push_back(TimePerCall(size.drawsPerBatch, [&](int i) {
                touch(i);
                bench_webgl_show(frame.data());
            }));
        }
        times[SHOW].push_back(TimePerCall(SHOWS_PER_BATCH, [&](int i) {
            touch(i);
            ShowFrame(frame.data());
        }));
        times[YIELD].push_back(TimePerCall(SHOWS_PER_BATCH, [](int) { emscripten_sleep(0); }));
    }
    CloseDisplay();
    bench_webgl_close();

    double median[CASE_COUNT] = {};
    for (int c = 0; c < CASE_COUNT; ++c) {
        if (times[c].empty()) {
            std::printf("present/%s/%-8s (no WebGL here)\n", size.name, CASE_NAMES[c]);
            continue;
        }
        median[c] = Median(times[c]);
        std::printf("present/%s/%-8s %8.3f ms\n", size.name, CASE_NAMES[c], median[c]);
    }
    std::printf("present/%s: draw / memcpy %.2f, draw / webgl %.2f, show - yield %.3f ms\n", size.name,
                median[DRAW] / median[MEMCPY], webgl ? median[DRAW] / median[WEBGL] : 0.0,
                median[SHOW] - median[YIELD]);
    if (copy[0] == 0xFFFFFFFFu && canvasBytes[0] == 1) // keeps the copies
        std::printf("\n");
}

} // namespace

int main()
{
    for (const Size& size : SIZES) {
        Measure(size);
    }
    return 0;
}
