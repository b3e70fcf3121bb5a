#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Every byte of a file the test wrote; none when it cannot be read.
inline std::vector<unsigned char> FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
