#include "mouse.h"

#include <cstring>

std::uint8_t cMouse::buttonDown[BUTTON_COUNT];
std::uint8_t cMouse::buttonUp[BUTTON_COUNT];
pelk::detail::EventQueue<cMouse::BUTTON_COUNT, cMouse::EVENTS_PER_POLL> cMouse::events;

namespace {

bool IsButton(int button)
{
    return button >= 0 && button < cMouse::BUTTON_COUNT;
}

} // namespace

cMouse::cMouse() : x(0), y(0)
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
    if (!IsButton(button))
        return;
    buttonDown[button] = 1;
    events.Record(button, true);
}

void cMouse::RecordButtonUp(int button)
{
    if (!IsButton(button))
        return;
    buttonUp[button] = 1;
    events.Record(button, false);
}

void cMouse::Dispatch()
{
    DeliverInOrder(events, &iMouseReceiver::OnButtonDown, &iMouseReceiver::OnButtonUp);
    Deliver(&iMouseReceiver::OnMouseMove, x, y);
    Reset();
}

void cMouse::Reset()
{
    std::memset(buttonDown, 0, sizeof buttonDown);
    std::memset(buttonUp, 0, sizeof buttonUp);
    events.Clear();
}
