// An outside program that only sees the installed engine.
#include <pelk/pelk.h>

#include <cstdint>
#include <cstdio>

int main()
{
    PELKBuffer source(2, 2);
    source.Clear(0x123456);
    PELKBuffer destination(4, 4);
    source.Blit(&destination, 1, 1);
    if (destination.GetPixel(2, 2) != 0x123456 || destination.GetPixel(0, 0) != 0) {
        return 1;
    }
    // The row converters are public: a program may convert rows itself.
    const RowConverter toRGB565 = SelectRowConverter(16, 0xF800, 0x07E0, 0x001F);
    const std::uint32_t pixel = 0x00FF8040;
    unsigned char converted[2] = {};
    if (toRGB565 != RowToRGB565) {
        return 1;
    }
    toRGB565(&pixel, converted, 1);
    if (converted[0] != 0x08 || converted[1] != 0xFC) {
        return 1;
    }
    std::puts("consumer ok");
    return 0;
}
