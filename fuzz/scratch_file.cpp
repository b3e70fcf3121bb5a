#include "fuzz_target.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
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
    // The random part keeps runs apart where every process has the same id
    // (WebAssembly under Node).
    static const std::string path = (ScratchDirectory() / ("pelk-fuzz-" + std::to_string(::getpid()) + "-" +
                                                           std::to_string(std::random_device{}()) + extension))
                                        .string();
    // Registered once path is made, so it runs before path is destroyed.
    static const int removal = std::atexit([] { std::remove(path.c_str()); });
    (void)removal;
    return path.c_str();
}

} // namespace pelk::fuzz
