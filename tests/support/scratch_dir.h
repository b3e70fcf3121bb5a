#pragma once

#include <filesystem>
#include <random>
#include <string>

// A fresh empty directory made the working directory for the object's
// lifetime; the previous working directory comes back afterwards.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name)
        : previous(std::filesystem::current_path()),
          path(std::filesystem::temp_directory_path() / ("pelk-" + name + "-" + std::to_string(std::random_device{}())))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        std::filesystem::current_path(path);
    }
    ~ScratchDir()
    {
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path previous;
    const std::filesystem::path path;
};
