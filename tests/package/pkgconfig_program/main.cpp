// Built with nothing but `g++ main.cpp $(pkg-config --cflags --libs pelk)`:
// opens the screen (without a display it may fail, which is not the point:
// the device and its libraries must link) and loads the PNG it is given.
#include <pelk/pelk.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        return 2;
    }
    PELKBuffer image;
    if (image.LoadImageWithStatus(argv[1]) != ImageStatus::Decoded || image.width <= 0) {
        std::fprintf(stderr, "could not load %s\n", argv[1]);
        return 1;
    }
    PELKScreen::Open("pkg-config", 64, 48, 32, 0);
    PELKScreen::Close();
    std::puts("pkg-config program ok");
    return 0;
}
