#pragma once

namespace pelk::detail {

// The USB HID usage of the physical key a browser names in KeyboardEvent.code
// ("KeyA", "Semicolon", "Numpad7", ...), or 0 for a name without one.
int HidUsageFromDomCode(const char* code);

} // namespace pelk::detail
