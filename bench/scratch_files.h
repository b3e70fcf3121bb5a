#pragma once

// For benchmarks that read files: the files live in a temporary folder of the
// run's own, made before the cases run and removed after them.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

// Sets `folder` to a new temporary folder named after `name`, calls prepare
// (which writes the files and registers the cases), runs the benchmarks the
// command line selects and removes the folder.
inline int RunWithScratchFiles(int argc, char** argv, const char* name, std::filesystem::path& folder,
                               void (*prepare)())
{
    namespace fs = std::filesystem;
    folder = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    prepare();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
