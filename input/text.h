#pragma once

#include "receiver_list.h"
#include "text_receiver.h"

#include <cstddef>
#include <string>
#include <vector>

// The text registry: collects the text typed and the key transitions since
// the last delivery, in the order they happened, and hands them to every
// receiver at each poll. Text is recorded only while text input is on, as
// it is from the start.
class cText : public pelk::detail::ReceiverList {
public:
    cText();
    virtual ~cText();

    void AddReceiver(iTextReceiver* receiver, const char* name);
    void RemoveReceiver(const char* name);
    // Removes every registration of receiver, whatever its name, silently.
    void ForgetReceiver(iTextReceiver* receiver) { Forget(receiver); }

    // While off, typed text is not recorded (keys still are): for the stretches
    // of a program where the keys steer rather than type.
    void StartTextInput() { on = true; }
    void StopTextInput() { on = false; }
    bool IsTextInputOn() const { return on; }

    // Any bytes: invalid UTF-8 is replaced by U+FFFD. Text past
    // BYTES_WAITING in one poll is dropped, whole characters.
    void RecordText(const char* bytes, std::size_t length);
    // Keys outside 0 to 255 are ignored; past EVENTS_WAITING in one poll a
    // transition is dropped, except the release of a key whose down was
    // kept: no receiver is left with a key held.
    void RecordKey(int key, bool down);
    // Records an up for every key held, in ascending code order.
    void ReleaseHeldKeys();

    // Everything recorded before the poll, in order, to every receiver in
    // registration order; what receivers record meanwhile waits for the next.
    void Dispatch();
    // Forgets what waits and the held keys; text input is on again.
    void Reset();

    static constexpr std::size_t PIECE_BYTES = 256;
    static constexpr std::size_t BYTES_WAITING = std::size_t(1) << 16;
    static constexpr std::size_t EVENTS_WAITING = 4096;
    static constexpr int KEY_COUNT = 256;

    // A key transition, or text: bytes [start, start + length) of the batch's text.
    struct Event {
        int key; // -1 for text
        bool down;
        std::size_t start;
        std::size_t length;
    };

    struct Batch {
        std::vector<Event> events;
        std::string text;
    };

private:
    void DeliverText(const Batch& batch, const Event& event);

    Batch waiting;
    Batch delivering;
    // Keys whose latest recorded transition for the receivers was a down.
    bool held[KEY_COUNT] = {};
    bool on = true;
    // A receiver's poll inside a delivery delivers nothing.
    bool dispatching = false;
    // One piece with its terminator.
    char piece[PIECE_BYTES + 1] = {};
};
