// An outside program that only sees the installed engine.
#include <pelk/pelk.h>

#include <cstdio>

int main()
{
    PELKBuffer source(2, 2);
    source.Clear(0x123456);
    PELKBuffer destination(4, 4);
    source.Blit(&destination, 1, 1);
    if (destination.GetPixel(2, 2) != 0x123456 || destination.GetPixel(0, 0) != 0)
        return 1;
    std::puts("consumer ok");
    return 0;
}
