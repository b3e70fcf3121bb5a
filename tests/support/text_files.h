#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

// A file name of the running test's own, so tests run in parallel never share one.
inline std::string TestFileName(const std::string& extension)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name() + extension;
    for (char& c : name) {
        c = c == '/' ? '_' : c;
    }
    return name;
}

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
