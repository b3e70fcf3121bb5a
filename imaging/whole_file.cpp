#include "whole_file.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace pelk::detail {

bool WriteWholeFile(const char* path, const unsigned char* data, std::size_t size)
{
    if (path == nullptr || (data == nullptr && size > 0)) {
        return false;
    }
    const std::string part = std::string(path) + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(data, 1, size, file) == size;
    const bool closed = std::fclose(file) == 0;
    // Replaces a file in one step on every system (std::rename does not
    // replace one on Windows); a directory at path is left alone.
    std::error_code failed;
    if (written && closed) {
        std::filesystem::rename(part, path, failed);
    }
    const bool renamed = written && closed && !failed;
    if (!renamed) {
        std::remove(part.c_str());
    }
    return renamed;
}

} // namespace pelk::detail
