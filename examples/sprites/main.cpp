// The sprites example: PNG sprites with soft edges drawn scaled and rotating
// over a 640 x 400 frame. Glowing discs circle and pulse (BlitScaled), stars
// turn and breathe (BlitTransformed), and a palette ring with a transparent
// background spins with nearest sampling; every sprite blends by its own
// alpha, which LoadImage keeps. Escape ends it. At start it prints each
// sprite's file, size and a checksum of its pixels.
//
//   pelk_sprites [frames] [last frame.png]
//   frames: how many frames to show (until Escape when left out or
//   negative); the last frame is saved as PNG when a path is given. It reads
//   sprite_glow.png, sprite_star.png and sprite_ring.png from the working
//   directory.
#include <pelk/pelk.h>

#include "../escape_watcher.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>

namespace {

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 400;
constexpr float TURN = 6.2831853f;
constexpr int GLOWS = 10;
constexpr int STARS = 5;

// A dusk gradient with faint grid lines, so that turning and scaling show.
void PaintBackground(PELKBuffer& background)
{
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        const std::uint32_t red = 20 + std::uint32_t(y) * 60 / SCREEN_HEIGHT;
        const std::uint32_t blue = 70 - std::uint32_t(y) * 40 / SCREEN_HEIGHT;
        background.FillRect(0, y, SCREEN_WIDTH, y + 1, red << 16 | 24 << 8 | blue);
    }
    for (int x = 0; x < SCREEN_WIDTH; x += 40) {
        background.DrawLine(x, 0, x, SCREEN_HEIGHT - 1, 0x303850);
    }
    for (int y = 0; y < SCREEN_HEIGHT; y += 40) {
        background.DrawLine(0, y, SCREEN_WIDTH - 1, y, 0x303850);
    }
}

// FNV-1a over the pixel words, low byte first.
std::uint32_t Checksum(const PELKBuffer& image)
{
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < std::size_t(image.width) * std::size_t(image.height); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash = (hash ^ (image.pixels[i] >> shift & 0xFF)) * 16777619u;
        }
    }
    return hash;
}

// Prints the sprite's size and pixel checksum, which the tests compare
// with another decoder's.
bool Load(PELKBuffer& sprite, const char* path)
{
    if (sprite.LoadImageWithStatus(path) != ImageStatus::Decoded) {
        std::cerr << "no se pudo leer " << path << "\n";
        return false;
    }
    std::cout << path << " " << sprite.width << "x" << sprite.height << " " << std::hex << Checksum(sprite) << std::dec
              << std::endl;
    return true;
}

void DrawFrame(PELKBuffer& frame, const PELKBuffer& background, const PELKBuffer& glow, const PELKBuffer& star,
               const PELKBuffer& ring, int step)
{
    frame.CopyFrom(background.GetPixels());
    const float t = float(step) / 30.0f;
    for (int i = 0; i < GLOWS; ++i) {
        const float around = TURN * (float(i) / GLOWS + t / 12.0f);
        const int size = int(40 + 28 * std::sin(3.0f * t + float(i)));
        const int x = int(SCREEN_WIDTH / 2 + 250 * std::cos(around)) - size / 2;
        const int y = int(SCREEN_HEIGHT / 2 + 150 * std::sin(around)) - size / 2;
        glow.BlitScaled(&frame, x, y, size, size, FILTER_BILINEAR);
    }
    for (int i = 0; i < STARS; ++i) {
        const float scale = 0.8f + 0.35f * std::sin(2.0f * t + 1.3f * float(i));
        const float angle = (i % 2 == 0 ? 1.0f : -1.0f) * (t + float(i));
        star.BlitTransformed(&frame, 120.0f + 100.0f * float(i), SCREEN_HEIGHT / 2.0f, angle, scale, scale,
                             FILTER_BILINEAR);
    }
    ring.BlitTransformed(&frame, SCREEN_WIDTH / 2.0f, 60.0f, -2.0f * t, 1.5f, 1.0f, FILTER_NEAREST);
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : -1;
    const char* lastFrame = argc > 2 ? argv[2] : nullptr;
    PELKBuffer glow;
    PELKBuffer star;
    PELKBuffer ring;
    if (!Load(glow, "sprite_glow.png") || !Load(star, "sprite_star.png") || !Load(ring, "sprite_ring.png")) {
        return 1;
    }
    PELKBuffer background(SCREEN_WIDTH, SCREEN_HEIGHT);
    PaintBackground(background);
    PELKBuffer frame(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (!PELKScreen::Open("pelk sprites", SCREEN_WIDTH, SCREEN_HEIGHT, 32, 0)) {
        std::cerr << "no display\n";
        return 1;
    }
    PELKScreen::SetSource(frame.GetPixels());
    PELKScreen::SetFrameRate(30);
    PELKScreen::SetSleepPacing(1);
    PELKInput input;
    EscapeWatcher escape;
    input.keyboard->AddReceiver(&escape, "Escape");

    for (int step = 0; !escape.pressed && (frames < 0 || step < frames); ++step) {
        DrawFrame(frame, background, glow, star, ring, step);
        PELKScreen::Present();
        input.Poll();
    }
    if (lastFrame != nullptr && SavePNG(SCREEN_WIDTH, SCREEN_HEIGHT, frame.GetPixels(), lastFrame) == 0) {
        std::cerr << "no se pudo escribir " << lastFrame << "\n";
    }

    input.keyboard->RemoveReceiver("Escape");
    PELKScreen::DetachSource();
    PELKScreen::Close();
    return 0;
}
