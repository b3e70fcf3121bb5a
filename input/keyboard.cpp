#include "keyboard.h"

#include <cstring>

std::uint8_t cKeyboard::keyDown[KEY_COUNT];
std::uint8_t cKeyboard::keyUp[KEY_COUNT];
pelk::detail::EventQueue<cKeyboard::KEY_COUNT, cKeyboard::EVENTS_WAITING> cKeyboard::events;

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

void cKeyboard::RecordKey(int key, bool down)
{
    if (!IsKey(key)) {
        return;
    }
    (down ? keyDown : keyUp)[key] = 1;
    events.Record(key, down);
}

void cKeyboard::ReleaseHeldKeys()
{
    for (int key = 0; key < KEY_COUNT; ++key) {
        if (IsDown(key)) {
            RecordKeyUp(key);
        }
    }
}

bool cKeyboard::IsDown(int key) const
{
    return IsKey(key) && events.IsDown(key);
}

void cKeyboard::Dispatch()
{
    DeliverPoll(events, keyDown, keyUp, &iKeyboardReceiver::OnKeyDown, &iKeyboardReceiver::OnKeyUp);
    ClearTables();
}

void cKeyboard::Reset()
{
    ClearTables();
    events.Clear();
}

void cKeyboard::ClearTables()
{
    std::memset(keyDown, 0, sizeof keyDown);
    std::memset(keyUp, 0, sizeof keyUp);
}
