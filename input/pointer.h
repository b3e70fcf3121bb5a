#pragma once

#include "pointer_receiver.h"
#include "receiver_list.h"

#include <vector>

// The pointer registry: the whole mouse for receivers that want it. Collects
// the button transitions, each with its place, the wheel's turns and the
// motion since the last delivery, in the order they happened, and hands them
// to every receiver at each poll.
class cPointer : public pelk::detail::ReceiverList {
public:
    cPointer();
    virtual ~cPointer();

    void AddReceiver(iPointerReceiver* receiver, const char* name);
    void RemoveReceiver(const char* name);
    // Removes every registration of receiver, whatever its name, silently.
    void ForgetReceiver(iPointerReceiver* receiver) { Forget(receiver); }

    // Where the next button transitions happen.
    void SetPosition(int x, int y);
    // Buttons outside 0 to BUTTON_COUNT - 1 are ignored, and so is a
    // transition to the state the button is in.
    void RecordButton(int button, bool down);
    // Turns and motions recorded one after another, with nothing between,
    // are delivered as one: their sum, held within int's range.
    void RecordWheel(int unitsX, int unitsY);
    void RecordMotion(int dx, int dy);
    // Records an up, at the current position, for every button held, in
    // button order: what a window that loses the pointer does.
    void ReleaseHeldButtons();
    bool IsDown(int button) const;

    // Requests the display device carries out at its next frame, where it
    // can (the SDL, web, Windows and in-memory devices). The cursor: shown or hidden over
    // the display in full screen and windowed alike; until the first call,
    // hidden in full screen and shown in a window.
    void ShowCursor(bool shown) { cursor = shown ? CursorRequest::Shown : CursorRequest::Hidden; }
    // The pointer held in the window, hidden, for steering a camera: the
    // position stays and only OnPointerMotion tells the motion.
    void HoldPointer(bool hold) { pointerHeld = hold; }
    enum class CursorRequest { AsTheModeHasIt, Shown, Hidden };
    CursorRequest Cursor() const { return cursor; }
    bool PointerHeld() const { return pointerHeld; }

    // Everything recorded before the poll, in order, to every receiver in
    // registration order; what receivers record meanwhile waits for the next.
    void Dispatch();
    // Forgets what waits and the held buttons; the position and the
    // requests stay.
    void Reset();

    static constexpr int BUTTON_COUNT = 5;
    // Events that wait in the order they happened. Past them each button
    // keeps its first down and up, either way round, then its latest state,
    // and the turns and the motion add up: nothing pressed or turned is
    // lost. They come after the ordered ones, in the same poll.
    static constexpr int EVENTS_WAITING = 4096;

    struct Event {
        enum class Kind { Button, Wheel, Motion } kind;
        int button;
        bool down;
        int x; // the place of a button event, the motion's dx
        int y;
        PELKWheel wheel;
    };

    // What one poll delivers.
    struct Batch {
        std::vector<Event> events;
        // Past EVENTS_WAITING: per button, up to three transitions.
        std::vector<Event> kept[BUTTON_COUNT];
        Event wheel;
        Event motion;
        bool folding = false;
    };

private:
    void Append(const Event& event);
    void AddTurn(const Event& turn);
    void Deliver(const Event& event);

    Batch waiting;
    // A receiver's poll inside a delivery delivers nothing.
    bool dispatching = false;
    Batch delivering;
    bool held[BUTTON_COUNT] = {};
    int x = 0;
    int y = 0;
    CursorRequest cursor = CursorRequest::AsTheModeHasIt;
    bool pointerHeld = false;
    // Units towards the next whole notch, per axis.
    int partX = 0;
    int partY = 0;
};
