// A 2D toy: a sprite moved with the arrow keys, its colour key making the
// magenta around the ball transparent; a translucent copy of it; rectangles,
// a line, a circle and a triangle; a translucent panel with text on it.
// Escape ends it.
//
//   toy2d [frames]   (frames: stop after that many; until Escape when left out)
#include <pelk/pelk.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;
constexpr int STEP = 3; // pixels per frame while an arrow is held

// Ends the loop at the first Escape; the arrows are read as held or not
// with IsDown instead.
class EscapeWatcher : public iKeyboardReceiver {
public:
    void OnKeyDown(int key) override { pressed = pressed || key == PELKKey::ESCAPE; }

    bool pressed = false;
};

// A file the engine ships, from the working directory or the data folder.
std::string Shipped(const char* name)
{
    const std::string path = PELKDataPath(name);
    if (path.empty()) {
        std::fprintf(stderr, "toy2d: no se encuentra %s (carpeta de datos: %s)\n", name, pelk::DataFolder().c_str());
    }
    return path;
}

int Clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

} // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : -1;
    const std::string spriteFile = Shipped("ico.tga");
    const std::string fontFile = Shipped("font_8x16.tga");
    if (spriteFile.empty() || fontFile.empty()) {
        return 1;
    }

    PELKBuffer frame(WIDTH, HEIGHT);
    PELKScreen::SetWindowed(1); // a resizable window; Alt+Enter for full screen
    PELKScreen::Open("toy2d", WIDTH, HEIGHT, 32, 0);
    PELKScreen::SetSource(frame.GetPixels());
    PELKScreen::SetFrameRate(30);

    PELKInput input;
    EscapeWatcher escape;
    input.keyboard->AddReceiver(&escape, "escape");

    PELKBuffer sprite;
    sprite.LoadTGA(spriteFile.c_str());
    sprite.SetColorKey(0xFF00FF); // magenta pixels are not drawn
    PELKBuffer ghost;
    ghost.LoadTGA(spriteFile.c_str());
    ghost.SetColorKey(0xFF00FF);
    ghost.SetAlpha(0.6f); // each pixel keeps 60 % of what is under it

    PELKWriter writer;
    writer.LoadFont(fontFile.c_str());
    writer.SetTargetBuffer(&frame);

    int x = 40, y = 120;
    const cKeyboard& keys = *input.keyboard;
    for (int shown = 0; !escape.pressed && (frames < 0 || shown < frames); ++shown) {
        x = Clamp(x + STEP * (keys.IsDown(PELKKey::RIGHT) - keys.IsDown(PELKKey::LEFT)), 0, WIDTH - sprite.width);
        y = Clamp(y + STEP * (keys.IsDown(PELKKey::DOWN) - keys.IsDown(PELKKey::UP)), 0, HEIGHT - sprite.height);

        frame.Clear(0x203048);                                     // sky
        frame.FillCircle(270, 50, 22, 0xFFD040);                   // sun
        frame.FillTriangle(150, 200, 215, 95, 280, 200, 0x607088); // mountain
        frame.FillRect(0, 200, WIDTH, HEIGHT, 0x305020);           // ground
        frame.DrawLine(0, 200, WIDTH - 1, 200, 0x90D070);
        frame.DrawRect(4, 4, WIDTH - 4, HEIGHT - 4, 0xFFFFFF);

        ghost.Blit(&frame, WIDTH - sprite.width - x, y); // the mirror image, translucent
        sprite.Blit(&frame, x, y);

        frame.SetAlpha(0.5f); // the panel keeps half of what is under it
        frame.FillRectBlend(10, 10, 190, 50, 0x000000);
        frame.SetAlpha(0.0f);
        writer.DrawStringColored(16, 14, 0xFFFFFF, "toy2d  x %d  y %d", x, y);
        writer.DrawStringColored(16, 30, 0xA0E0FF, "flechas, Esc");

        PELKScreen::Present();
        input.Poll();
    }

    input.keyboard->RemoveReceiver("escape");
    PELKScreen::DetachSource();
    PELKScreen::Close();
    return 0;
}
