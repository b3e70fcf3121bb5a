#include "../drawing/buffer.h"
#include "../files/regular_file.h"
#include "tga_decoder.h"

// A file that cannot be opened, or is no regular file, is not read and leaves
// an empty buffer (0 x 0, no pixels, attributes reset), as a header cut short
// does.
TGAStatus PELKBuffer::LoadTGAWithStatus(const char* path)
{
    pelk::detail::RegularFile file(path);
    if (!file.IsOpen()) {
        Create(0, 0);
        return TGAStatus::Unreadable;
    }
    return pelk::detail::DecodeTGA(*this, file);
}

void PELKBuffer::LoadTGA(const char* path)
{
    LoadTGAWithStatus(path);
}
