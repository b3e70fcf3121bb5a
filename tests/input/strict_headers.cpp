// The installed input and widget headers, with the templates they define
// instantiated, compiled under a user's strict warnings (see CMakeLists.txt):
// the build fails on any warning.
#include "input/code_fold.h"
#include "input/event_queue.h"
#include "input/gamepad.h"
#include "input/gamepad_layout.h"
#include "input/gamepad_receiver.h"
#include "input/input_layer.h"
#include "input/key_names.h"
#include "input/keyboard.h"
#include "input/keyboard_receiver.h"
#include "input/mouse.h"
#include "input/mouse_receiver.h"
#include "input/pad_fold.h"
#include "input/pointer.h"
#include "input/pointer_receiver.h"
#include "input/receiver_entry.h"
#include "input/receiver_list.h"
#include "input/text.h"
#include "input/text_receiver.h"
#include "input/transition_registry.h"
#include "input/virtual_keys.h"
#include "widgets/option_menu.h"
#include "widgets/text_box.h"
#include "widgets/timer.h"

// An explicit instantiation compiles the ordinary members of the class even when nobody calls
// them, so a warning in an unused one shows up too.
template class pelk::detail::EventQueue<cKeyboard::KEY_COUNT, cKeyboard::EVENTS_WAITING>;
template class pelk::detail::EventQueue<cMouse::BUTTON_COUNT, cMouse::EVENTS_WAITING>;
template class pelk::detail::EventQueue<pelk::detail::GamepadCodes::CODES, cGamepad::EVENTS_WAITING,
                                        pelk::detail::GamepadCodes>;

namespace {

using KeyQueue = pelk::detail::EventQueue<cKeyboard::KEY_COUNT, cKeyboard::EVENTS_WAITING>;

// Member templates are not covered by an explicit instantiation; they are compiled only where they
// are called, which Poll does.
class StrictRegistry : public pelk::detail::TransitionRegistry<cKeyboard::KEY_COUNT, cKeyboard::EVENTS_WAITING> {
public:
    // Works on the keyboard's own static tables, while the queue belongs to the caller and must
    // outlive the registry.
    explicit StrictRegistry(Queue& queue) : TransitionRegistry(cKeyboard::keyDown, cKeyboard::keyUp, queue) {}

    void Poll()
    {
        Record(1, true);
        ReleaseHeld(0, 2);
        DeliverTransitions([this](int key, bool down) {
            Deliver(down ? &iKeyboardReceiver::OnKeyDown : &iKeyboardReceiver::OnKeyUp, key);
        });
        // A second receiver type and a call with two arguments, beside the keyboard calls with
        // one.
        Deliver(&iMouseReceiver::OnMouseMove, 1, 2);
    }
};

} // namespace

// Has external linkage, so the compiler must emit it without a caller, and it gives the class
// above its use.
void StrictHeadersPoll(KeyQueue& events)
{
    StrictRegistry(events).Poll();
}
