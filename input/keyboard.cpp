#include "keyboard.h"

#include <cstring>

std::uint8_t cKeyboard::keyDown[KEY_COUNT];
std::uint8_t cKeyboard::keyUp[KEY_COUNT];
pelk::detail::EventQueue<cKeyboard::KEY_COUNT, cKeyboard::EVENTS_PER_POLL> cKeyboard::events;

namespace {

bool IsKey(int key)
{
    return key >= 0 && key < cKeyboard::KEY_COUNT;
}

} // namespace

cKeyboard::cKeyboard()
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

void cKeyboard::RecordKeyDown(int key)
{
    if (!IsKey(key))
        return;
    keyDown[key] = 1;
    events.Record(key, true);
}

void cKeyboard::RecordKeyUp(int key)
{
    if (!IsKey(key))
        return;
    keyUp[key] = 1;
    events.Record(key, false);
}

void cKeyboard::Dispatch()
{
    DeliverInOrder(events, &iKeyboardReceiver::OnKeyDown, &iKeyboardReceiver::OnKeyUp);
    Reset();
}

void cKeyboard::Reset()
{
    std::memset(keyDown, 0, sizeof keyDown);
    std::memset(keyUp, 0, sizeof keyUp);
    events.Clear();
}
