// The fonts example: the shipped TrueType font (DejaVuSans.ttf) drawn at
// several sizes, kerned and not, wrapped and aligned, in Spanish, on a
// 640 x 480 screen. Escape ends it.
//
//   pelk_fonts [frames] [last frame.png]
//   frames: how many frames to show (until Escape when left out or
//   negative); the last frame is saved as PNG when a path is given.
#include <pelk/pelk.h>

#include "../asset_path.h"
#include "../escape_watcher.h"
#include "fonts_showcase.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : -1;
    const char* lastFrame = argc > 2 ? argv[2] : nullptr;
    const std::string path = AssetPath("pelk_fonts", "DejaVuSans.ttf");
    PELKFont font;
    if (font.LoadFile(path.c_str()) != FontStatus::Loaded) {
        std::cerr << "pelk_fonts: no se pudo leer la fuente " << path << "\n";
        return 1;
    }
    if (!PELKScreen::Open("pelk fonts", SHOWCASE_WIDTH, SHOWCASE_HEIGHT, 32, 0)) {
        std::cerr << "pelk_fonts: no se pudo abrir la pantalla\n";
        return 1;
    }
    PELKScreen::SetFrameRate(30);
    PELKScreen::SetSleepPacing(1);
    PELKInput input;
    EscapeWatcher escape;
    input.keyboard->AddReceiver(&escape, "Escape");

    for (int step = 0; !escape.pressed && (frames < 0 || step < frames); ++step) {
        DrawFontShowcase(font, PELKScreen::CurrentFrame());
        PELKScreen::Present();
        input.Poll();
    }
    if (lastFrame != nullptr && SavePNG(SHOWCASE_WIDTH, SHOWCASE_HEIGHT, PELKScreen::CurrentFrame(), lastFrame) == 0) {
        std::cerr << "pelk_fonts: no se pudo escribir " << lastFrame << "\n";
    }

    input.keyboard->RemoveReceiver("Escape");
    PELKScreen::Close();
    return 0;
}
