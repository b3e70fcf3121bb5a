#pragma once

namespace pelk::detail {

// What a display device asks when the window system asks to close its window
// (the close box, Alt+F4, the window manager's close): true when the close
// goes on as it does without a handler of the program's, false when the
// program's handler (PELKScreen::OnCloseRequest) keeps the display open.
bool CloseRequestAccepted();

} // namespace pelk::detail
