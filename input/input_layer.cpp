#include "input_layer.h"

#include "hook_platform.h"

#include <iostream>

PELKInput* PELKInput::instance = nullptr;
void* PELKInput::keyboardHook = nullptr;
void* PELKInput::mouseHook = nullptr;

PELKInput::PELKInput()
    : keyboard(nullptr), mouse(nullptr)
{
    if (instance != nullptr) {
        std::cout << "Capa de entrada ya inicializada" << std::endl;
        return;
    }
    instance = this;
    keyboard = new cKeyboard;
    mouse = new cMouse;
    keyboardHook = pelk::detail::InstallKeyboardHook();
    mouseHook = pelk::detail::InstallMouseHook();
}

PELKInput::~PELKInput()
{
    if (instance != this)
        return; // an inert layer owns nothing
    delete keyboard;
    keyboard = nullptr;
    delete mouse;
    mouse = nullptr;
    pelk::detail::RemoveHook(keyboardHook);
    pelk::detail::RemoveHook(mouseHook);
    keyboardHook = nullptr;
    mouseHook = nullptr;
    instance = nullptr;
}

void PELKInput::Poll()
{
    if (instance == nullptr)
        return;
    if (keyboard != nullptr)
        keyboard->Dispatch();
    if (mouse != nullptr)
        mouse->Dispatch();
}
