#pragma once

// Declares the process aware of the display's pixel density before its first
// window, so the window system gives it the real pixels instead of
// stretching a window drawn at 96 dots per inch (which blurs it). The newest
// form the system has is taken, each looked up at run time so the program
// still starts on systems without it.
namespace pelk::detail {

void DeclareDpiAware();

} // namespace pelk::detail
