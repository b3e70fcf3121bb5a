#include "keyboard.h"

std::uint8_t cKeyboard::keyDown[KEY_COUNT];
std::uint8_t cKeyboard::keyUp[KEY_COUNT];
cKeyboard::Queue cKeyboard::events;

cKeyboard::cKeyboard() : TransitionRegistry(keyDown, keyUp, events)
{
    Reset();
}

cKeyboard::~cKeyboard()
{
    Reset();
}

void cKeyboard::AddReceiver(iKeyboardReceiver* receiver, const char* name)
{
    Add(receiver, name);
}

void cKeyboard::RemoveReceiver(const char* name)
{
    Remove(name);
}

void cKeyboard::Dispatch()
{
    DeliverTransitions([this](int key, bool down) {
        Deliver(down ? &iKeyboardReceiver::OnKeyDown : &iKeyboardReceiver::OnKeyUp, key);
    });
}
