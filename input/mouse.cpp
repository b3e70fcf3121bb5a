#include "mouse.h"

std::uint8_t cMouse::buttonDown[BUTTON_COUNT];
std::uint8_t cMouse::buttonUp[BUTTON_COUNT];
cMouse::Queue cMouse::events;

cMouse::cMouse() : TransitionRegistry(buttonDown, buttonUp, events), x(0), y(0)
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

void cMouse::Dispatch()
{
    DeliverTransitions([this](int button, bool down) {
        Deliver(down ? &iMouseReceiver::OnButtonDown : &iMouseReceiver::OnButtonUp, button);
    });
    Deliver(&iMouseReceiver::OnMouseMove, x, y);
}
