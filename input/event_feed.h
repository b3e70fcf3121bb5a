#pragma once

namespace pelk::detail {

// Synthetic window messages for event sources without window hooks: each call
// goes through the same hook procedure a Windows hook would call, so every
// platform records input the same way. Nothing happens without a current
// input layer, as no hook would be installed then.
void FeedKeyMessage(int virtualKey, bool down);
// message: a mouse message identifier (0x200 move, 0x201 left down, ...).
void FeedMouseMessage(unsigned message, int x, int y);

} // namespace pelk::detail
