/*
 * Tells the cause of a failed open from the file type at the path.
 */
#include "open_failure.h"

#include <filesystem>
#include <system_error>

namespace pelk::detail {

LoadStatus WhyNotOpened(const char* path)
{
    if (path == nullptr) {
        return LoadStatus::NotFound;
    }
    // With an error code to fill, a failed lookup is reported instead of thrown; it counts as
    // nonexistent, hence NotFound.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    const bool other = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
    return other ? LoadStatus::NotRegularFile : LoadStatus::NotFound;
}

} // namespace pelk::detail
