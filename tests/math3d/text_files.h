#pragma once

#include <fstream>
#include <string>
#include <vector>

// Lines of a text file without their line feeds; none when it does not exist.
inline std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Writes text byte for byte, replacing the file.
inline void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}
