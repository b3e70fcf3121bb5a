#pragma once

#include <cstdint>

// A small full-screen program: a square crosses a dark screen two pixels a
// frame, wrapping at the right edge. Space switches its colour between
// yellow and cyan; Escape ends the program.
namespace mover {

constexpr int WIDTH = 64;
constexpr int HEIGHT = 48;
constexpr int SIZE = 8;
constexpr int TOP = 20;
constexpr int STEP = 2;
constexpr std::uint32_t BACKGROUND = 0x000020;
constexpr std::uint32_t YELLOW = 0xFFFF00;
constexpr std::uint32_t CYAN = 0x00FFFF;

// Runs until Escape; returns the process exit code.
int Run();

} // namespace mover
