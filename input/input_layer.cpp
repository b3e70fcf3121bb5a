/*
 * Creates the five registries and the hooks, and drives delivery from Poll. The static instance
 * marks which layer is current; the hook handles are static too and belong to that layer.
 */
#include "input_layer.h"

#include "window_hooks.h"

#include <iostream>

PELKInput* PELKInput::instance = nullptr;
void* PELKInput::keyboardHook = nullptr;
void* PELKInput::mouseHook = nullptr;

PELKInput::PELKInput() : keyboard(nullptr), mouse(nullptr), pointer(nullptr), text(nullptr), gamepad(nullptr)
{
    // The members are already null here, which is what makes a refused layer inert.
    if (instance != nullptr) {
        std::cout << "Capa de entrada ya inicializada" << std::endl;
        return;
    }
    // Set before the hooks go in, since the hook procedures reach the registries through instance.
    instance = this;
    keyboard = new cKeyboard;
    mouse = new cMouse;
    pointer = new cPointer;
    text = new cText;
    gamepad = new cGamepad;
    keyboardHook = pelk::detail::Hooks().installKeyboardHook();
    mouseHook = pelk::detail::Hooks().installMouseHook();
}

PELKInput::~PELKInput()
{
    delete keyboard;
    keyboard = nullptr;
    delete mouse;
    mouse = nullptr;
    delete pointer;
    pointer = nullptr;
    delete text;
    text = nullptr;
    delete gamepad;
    gamepad = nullptr;
    // The deletes above do nothing on an inert layer's null members; returning here keeps it from
    // removing the current layer's hooks.
    if (instance != this) {
        return; // an inert layer has no hooks
    }
    pelk::detail::Hooks().removeHook(keyboardHook);
    pelk::detail::Hooks().removeHook(mouseHook);
    keyboardHook = nullptr;
    mouseHook = nullptr;
    instance = nullptr;
}

void PELKInput::Poll()
{
    // An inert layer may outlive the current one; while the current one exists, the null checks
    // below stop it.
    if (instance == nullptr) {
        return;
    }
    if (keyboard != nullptr) {
        keyboard->Dispatch();
    }
    if (mouse != nullptr) {
        mouse->Dispatch();
    }
    if (pointer != nullptr) {
        pointer->Dispatch();
    }
    if (text != nullptr) {
        text->Dispatch();
    }
    if (gamepad != nullptr) {
        gamepad->Dispatch();
    }
}
