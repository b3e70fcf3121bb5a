#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// The names of the entries of a folder (the working directory by default),
// hidden ones included, sorted.
inline std::vector<std::string> FolderEntries(const std::string& folder = ".")
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
