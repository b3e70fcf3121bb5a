#include "pointer.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace {

bool IsButton(int button)
{
    return button >= 0 && button < cPointer::BUTTON_COUNT;
}

int Saturated(std::int64_t value)
{
    constexpr std::int64_t low = std::numeric_limits<int>::min();
    constexpr std::int64_t high = std::numeric_limits<int>::max();
    return static_cast<int>(value < low ? low : value > high ? high : value);
}

int Sum(int a, int b)
{
    return Saturated(std::int64_t(a) + b);
}

// Adds a turn or a motion into total (of the same kind).
void AddInto(cPointer::Event& total, const cPointer::Event& more)
{
    total.x = Sum(total.x, more.x);
    total.y = Sum(total.y, more.y);
    total.wheel.unitsX = Sum(total.wheel.unitsX, more.wheel.unitsX);
    total.wheel.unitsY = Sum(total.wheel.unitsY, more.wheel.unitsY);
    total.wheel.notchesX = Sum(total.wheel.notchesX, more.wheel.notchesX);
    total.wheel.notchesY = Sum(total.wheel.notchesY, more.wheel.notchesY);
}

bool IsNothing(const cPointer::Event& event)
{
    return event.x == 0 && event.y == 0 && event.wheel.unitsX == 0 && event.wheel.unitsY == 0 &&
           event.wheel.notchesX == 0 && event.wheel.notchesY == 0;
}

// Moves units into part and gives the whole notches part then holds.
int Notches(int& part, int units)
{
    const std::int64_t total = std::int64_t(part) + units;
    const std::int64_t notches = total / PELKWheel::UNITS_PER_NOTCH;
    part = static_cast<int>(total - notches * PELKWheel::UNITS_PER_NOTCH);
    return static_cast<int>(notches);
}

void Clear(cPointer::Batch& batch)
{
    batch.events.clear();
    for (std::vector<cPointer::Event>& kept : batch.kept) {
        kept.clear();
    }
    batch.wheel = {cPointer::Event::Kind::Wheel, 0, false, 0, 0, {}};
    batch.motion = {cPointer::Event::Kind::Motion, 0, false, 0, 0, {}};
    batch.folding = false;
}

// Past the ordered events a button keeps its first two transitions and its
// latest state; transitions alternate, as repeats are ignored.
void Keep(std::vector<cPointer::Event>& kept, const cPointer::Event& event)
{
    if (kept.size() < 2) {
        kept.push_back(event);
    } else if (event.down == kept[1].down) {
        kept.resize(2);
    } else if (kept.size() == 2) {
        kept.push_back(event);
    } else {
        kept[2] = event;
    }
}

} // namespace

cPointer::cPointer()
{
    for (Batch* batch : {&waiting, &delivering}) {
        batch->events.reserve(EVENTS_WAITING);
        for (std::vector<Event>& kept : batch->kept) {
            kept.reserve(3);
        }
    }
    Reset();
}

cPointer::~cPointer()
{
    Reset();
}

void cPointer::AddReceiver(iPointerReceiver* receiver, const char* name)
{
    Add(receiver, name);
}

void cPointer::RemoveReceiver(const char* name)
{
    Remove(name);
}

void cPointer::SetPosition(int atX, int atY)
{
    this->x = atX;
    this->y = atY;
}

void cPointer::RecordButton(int button, bool down)
{
    if (!IsButton(button) || held[button] == down) {
        return;
    }
    held[button] = down;
    Append({Event::Kind::Button, button, down, x, y, {}});
}

void cPointer::RecordWheel(int unitsX, int unitsY)
{
    const PELKWheel wheel{unitsX, unitsY, Notches(partX, unitsX), Notches(partY, unitsY)};
    AddTurn({Event::Kind::Wheel, 0, false, 0, 0, wheel});
}

void cPointer::RecordMotion(int dx, int dy)
{
    AddTurn({Event::Kind::Motion, 0, false, dx, dy, {}});
}

void cPointer::ReleaseHeldButtons()
{
    for (int button = 0; button < BUTTON_COUNT; ++button) {
        RecordButton(button, false);
    }
}

bool cPointer::IsDown(int button) const
{
    return IsButton(button) && held[button];
}

void cPointer::AddTurn(const Event& turn)
{
    if (IsNothing(turn)) {
        return;
    }
    if (!waiting.folding && !waiting.events.empty() && waiting.events.back().kind == turn.kind) {
        AddInto(waiting.events.back(), turn);
        return;
    }
    Append(turn);
}

void cPointer::Append(const Event& event)
{
    if (waiting.events.size() == static_cast<std::size_t>(EVENTS_WAITING)) {
        waiting.folding = true;
    }
    if (!waiting.folding) {
        waiting.events.push_back(event);
    } else if (event.kind == Event::Kind::Button) {
        Keep(waiting.kept[event.button], event);
    } else {
        AddInto(event.kind == Event::Kind::Wheel ? waiting.wheel : waiting.motion, event);
    }
}

void cPointer::Deliver(const Event& event)
{
    switch (event.kind) {
    case Event::Kind::Button:
        ReceiverList::Deliver(&iPointerReceiver::OnPointerButton, event.button, event.down, event.x, event.y);
        break;
    case Event::Kind::Wheel:
        ReceiverList::Deliver<iPointerReceiver, const PELKWheel&>(&iPointerReceiver::OnWheel, event.wheel);
        break;
    case Event::Kind::Motion: ReceiverList::Deliver(&iPointerReceiver::OnPointerMotion, event.x, event.y); break;
    }
}

void cPointer::Dispatch()
{
    if (dispatching) {
        return;
    }
    dispatching = true;
    std::swap(waiting, delivering);
    for (const Event& event : delivering.events) {
        Deliver(event);
    }
    for (const std::vector<Event>& kept : delivering.kept) {
        for (const Event& event : kept) {
            Deliver(event);
        }
    }
    for (const Event* total : {&delivering.wheel, &delivering.motion}) {
        if (!IsNothing(*total)) {
            Deliver(*total);
        }
    }
    Clear(delivering);
    dispatching = false;
}

void cPointer::Reset()
{
    Clear(waiting);
    Clear(delivering);
    for (bool& down : held) {
        down = false;
    }
    partX = 0;
    partY = 0;
}
