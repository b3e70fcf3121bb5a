#include "mouse.h"

#include <cstring>

std::uint8_t cMouse::buttonDown[BUTTON_COUNT];
std::uint8_t cMouse::buttonUp[BUTTON_COUNT];

namespace {

bool IsButton(int button)
{
    return button >= 0 && button < cMouse::BUTTON_COUNT;
}

} // namespace

cMouse::cMouse()
    : x(0), y(0)
{
    Reset();
}

cMouse::~cMouse()
{
    Reset();
    x = 0;
    y = 0;
}

void cMouse::AddReceiver(iMouseReceiver* receiver, const char* name)
{
    Add(receiver, name);
}

void cMouse::RemoveReceiver(const char* name)
{
    Remove(name);
}

void cMouse::SetPosition(int x, int y)
{
    this->x = x;
    this->y = y;
}

void cMouse::RecordButtonDown(int button)
{
    if (IsButton(button))
        buttonDown[button] = 1;
}

void cMouse::RecordButtonUp(int button)
{
    if (IsButton(button))
        buttonUp[button] = 1;
}

void cMouse::Dispatch()
{
    for (int button = 0; button < BUTTON_COUNT; ++button) {
        if (buttonDown[button])
            Deliver(&iMouseReceiver::OnButtonDown, button);
        if (buttonUp[button])
            Deliver(&iMouseReceiver::OnButtonUp, button);
    }
    Deliver(&iMouseReceiver::OnMouseMove, x, y);
    Reset();
}

void cMouse::Reset()
{
    std::memset(buttonDown, 0, sizeof buttonDown);
    std::memset(buttonUp, 0, sizeof buttonUp);
}
