#include "mouse.h"

#include <cstring>

std::uint8_t cMouse::buttonDown[BUTTON_COUNT];
std::uint8_t cMouse::buttonUp[BUTTON_COUNT];
pelk::detail::EventQueue<cMouse::BUTTON_COUNT, cMouse::EVENTS_WAITING> cMouse::events;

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

void cMouse::SetPosition(int atX, int atY)
{
    this->x = atX;
    this->y = atY;
}

void cMouse::RecordButton(int button, bool down)
{
    if (!IsButton(button)) {
        return;
    }
    (down ? buttonDown : buttonUp)[button] = 1;
    events.Record(button, down);
}

void cMouse::ReleaseHeldButtons()
{
    for (int button = 0; button < BUTTON_COUNT; ++button) {
        if (IsDown(button)) {
            RecordButtonUp(button);
        }
    }
}

bool cMouse::IsDown(int button) const
{
    return IsButton(button) && events.IsDown(button);
}

void cMouse::Dispatch()
{
    DeliverPoll(events, buttonDown, buttonUp, &iMouseReceiver::OnButtonDown, &iMouseReceiver::OnButtonUp);
    Deliver(&iMouseReceiver::OnMouseMove, x, y);
    ClearTables();
}

void cMouse::Reset()
{
    ClearTables();
    events.Clear();
}

void cMouse::ClearTables()
{
    std::memset(buttonDown, 0, sizeof buttonDown);
    std::memset(buttonUp, 0, sizeof buttonUp);
}
