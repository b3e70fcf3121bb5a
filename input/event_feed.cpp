#include "event_feed.h"

#include "input_layer.h"
#include "mouse_hook_point.h"

#include <cstdint>

namespace pelk::detail {

namespace {

constexpr int HOOK_ACTION = 0;
// Keystroke flags of a real message: a repeat count of 1, and for a release
// the previous-state and transition bits (30, 31).
constexpr std::uint32_t KEY_PRESS_FLAGS = 0x00000001u;
constexpr std::uint32_t KEY_RELEASE_FLAGS = 0xC0000001u;

} // namespace

void FeedKeyMessage(int virtualKey, bool down)
{
    const std::uint32_t flags = down ? KEY_PRESS_FLAGS : KEY_RELEASE_FLAGS;
    PELKInput::KeyboardHookProc(HOOK_ACTION, static_cast<std::uintptr_t>(virtualKey), static_cast<std::intptr_t>(flags));
}

void FeedMouseMessage(unsigned message, int x, int y)
{
    MouseHookPoint point{x, y};
    PELKInput::MouseHookProc(HOOK_ACTION, message, reinterpret_cast<std::intptr_t>(&point));
}

} // namespace pelk::detail
