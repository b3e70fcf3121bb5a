/*
 * Forwards frame queries to PELKScreen's static state and saves its current frame as a TGA.
 */
#include "../port/screen_frames.h"

#include "../image_files/tga_writer.h"
#include "screen.h"

namespace pelk::detail {

int ShownFrameCount()
{
    return PELKScreen::FrameCount();
}

std::uint32_t FrameIntervalMilliseconds()
{
    return PELKScreen::frameInterval;
}

int SaveShownFrame(const char* path)
{
    // CurrentFrame is called only once an instance exists; without one, saving returns 0.
    const std::uint32_t* const frame = PELKScreen::instance ? PELKScreen::CurrentFrame() : nullptr;
    if (!frame || !path) {
        return 0;
    }
    return SaveTGA(PELKScreen::width, PELKScreen::height, frame, path);
}

} // namespace pelk::detail
