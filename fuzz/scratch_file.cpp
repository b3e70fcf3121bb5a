#include "fuzz_target.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace pelk::fuzz {

namespace {

// Memory-backed where the system has it: a file written and read back on
// every input would otherwise cost a journalled write each time.
std::filesystem::path ScratchDirectory()
{
    std::error_code error;
    const std::filesystem::path shared("/dev/shm");
    return std::filesystem::is_directory(shared, error) ? shared : std::filesystem::temp_directory_path();
}

} // namespace

const char* ScratchFile(const char* extension)
{
    static const std::string path =
        (ScratchDirectory() / ("pelk-fuzz-" + std::to_string(::getpid()) + extension)).string();
    return path.c_str();
}

} // namespace pelk::fuzz
