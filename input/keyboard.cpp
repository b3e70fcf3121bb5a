#include "keyboard.h"

#include <cstring>

std::uint8_t cKeyboard::keyDown[KEY_COUNT];
std::uint8_t cKeyboard::keyUp[KEY_COUNT];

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
    if (IsKey(key))
        keyDown[key] = 1;
}

void cKeyboard::RecordKeyUp(int key)
{
    if (IsKey(key))
        keyUp[key] = 1;
}

void cKeyboard::Dispatch()
{
    for (int key = 0; key < KEY_COUNT; ++key) {
        if (keyDown[key])
            Deliver(&iKeyboardReceiver::OnKeyDown, key);
        if (keyUp[key])
            Deliver(&iKeyboardReceiver::OnKeyUp, key);
    }
    Reset();
}

void cKeyboard::Reset()
{
    std::memset(keyDown, 0, sizeof keyDown);
    std::memset(keyUp, 0, sizeof keyUp);
}
