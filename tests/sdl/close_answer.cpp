// Opens the screen in a window and answers its close requests as a program
// does, a line for each (close_test.py reads them):
//   close_answer decline   the first close is declined ("cierre 1 rechazado",
//                          then "sigue" on the next frame); the second ends
//                          the loop ("cierre 2: fin del bucle"), after which
//                          it prints "guardado" and ends with status 0
//   close_answer accept    the first close goes on ("cierre 1 aceptado"): the
//                          process ends there with status 0
// The first line is "abierto 1", or "abierto 0" and status 2; every size the
// display is told to have is printed as "medida <width> <height>". SIGUSR1
// switches between the window and full screen ("pantalla completa 1" or 0).
// The Windows checks run it too.
#include "display/screen.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int FRAME_WIDTH = 320;
constexpr int FRAME_HEIGHT = 200;

volatile std::sig_atomic_t switchAsked = 0;

// Windows has no SIGUSR1: there the program's mode stays as it opened.
#ifdef SIGUSR1
void AskSwitch(int)
{
    switchAsked = 1;
}
#endif

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const bool accept = argc > 1 && std::strcmp(argv[1], "accept") == 0;
    PELKScreen::SetWindowed(1);
    PELKScreen::Open("pelk close answer", FRAME_WIDTH, FRAME_HEIGHT, 32, 0);
    std::printf("abierto %d\n", PELKScreen::DisplayOpen());
    std::fflush(stdout);
    if (!PELKScreen::DisplayOpen()) {
        return 2;
    }
    PELKScreen::SetPreciseFrameRate(60);
    PELKScreen::SetSleepPacing(1);

    int requests = 0;
    bool running = true;
    bool declined = false;
    PELKScreen::OnCloseRequest([&] {
        ++requests;
        if (accept) {
            Say("cierre 1 aceptado");
            return 1;
        }
        if (requests == 1) {
            Say("cierre 1 rechazado");
            declined = true;
            return 0;
        }
        Say("cierre 2: fin del bucle");
        running = false;
        return 0;
    });
    PELKScreen::OnDisplayResize([](int width, int height) {
        std::printf("medida %d %d\n", width, height);
        std::fflush(stdout);
    });
#ifdef SIGUSR1
    std::signal(SIGUSR1, AskSwitch);
#endif
    bool fullScreen = false;
    PELKScreen::Clear(0x0000A0FFu);
    while (running) {
        PELKScreen::Present();
        if (switchAsked) {
            switchAsked = 0;
            fullScreen = !fullScreen;
            if (PELKScreen::SetFullScreen(fullScreen)) {
                std::printf("pantalla completa %d\n", fullScreen ? 1 : 0);
            } else {
                std::printf("sin cambio de modo\n");
            }
            std::fflush(stdout);
        }
        if (declined) {
            Say("sigue");
            declined = false;
        }
    }
    Say("guardado");
    PELKScreen::Close();
    return 0;
}
