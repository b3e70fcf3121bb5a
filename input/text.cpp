#include "text.h"

#include "utf8_text.h"

#include <cstring>
#include <utility>

cText::cText()
{
    for (Batch* batch : {&waiting, &delivering}) {
        batch->events.reserve(EVENTS_WAITING);
        batch->text.reserve(BYTES_WAITING);
    }
}

cText::~cText()
{
    Reset();
}

void cText::AddReceiver(iTextReceiver* receiver, const char* name)
{
    Add(receiver, name);
}

void cText::RemoveReceiver(const char* name)
{
    Remove(name);
}

void cText::RecordText(const char* bytes, std::size_t length)
{
    if (!on || bytes == nullptr || length == 0 || waiting.events.size() >= EVENTS_WAITING) {
        return;
    }
    std::string valid;
    pelk::detail::AppendValidUtf8(valid, bytes, length);
    const std::size_t room = BYTES_WAITING - waiting.text.size();
    const std::size_t kept = pelk::detail::WholeCharactersWithin(valid.data(), valid.size(), room);
    if (kept == 0) {
        return;
    }
    waiting.events.push_back({-1, false, waiting.text.size(), kept});
    waiting.text.append(valid, 0, kept);
}

void cText::RecordKey(int key, bool down)
{
    if (key < 0 || key >= KEY_COUNT) {
        return;
    }
    // The release of a down the receivers get is never dropped: at most
    // KEY_COUNT of them pass the bound.
    const bool release = held[key] && !down;
    if (waiting.events.size() < EVENTS_WAITING || release) {
        waiting.events.push_back({key, down, 0, 0});
        held[key] = down;
    }
}

void cText::ReleaseHeldKeys()
{
    for (int key = 0; key < KEY_COUNT; ++key) {
        if (held[key]) {
            RecordKey(key, false);
        }
    }
}

void cText::DeliverText(const Batch& batch, const Event& event)
{
    const char* text = batch.text.data() + event.start;
    std::size_t left = event.length;
    while (left > 0) {
        const std::size_t length = pelk::detail::WholeCharactersWithin(text, left, PIECE_BYTES);
        std::memcpy(piece, text, length);
        piece[length] = '\0';
        Deliver<iTextReceiver, const char*>(&iTextReceiver::OnText, piece);
        text += length;
        left -= length;
    }
}

void cText::Dispatch()
{
    if (dispatching) {
        return;
    }
    dispatching = true;
    std::swap(waiting, delivering);
    for (const Event& event : delivering.events) {
        if (event.key < 0) {
            DeliverText(delivering, event);
        } else {
            Deliver(&iTextReceiver::OnTextKey, event.key, event.down);
        }
    }
    delivering.events.clear();
    delivering.text.clear();
    dispatching = false;
}

void cText::Reset()
{
    for (Batch* batch : {&waiting, &delivering}) {
        batch->events.clear();
        batch->text.clear();
    }
    for (bool& down : held) {
        down = false;
    }
    on = true;
}
