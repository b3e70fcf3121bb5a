#pragma once

// The wheel's turn since the previous one delivered. A notch is
// UNITS_PER_NOTCH fine units; devices that turn smoothly (touchpads) give
// parts of one. Positive y turns away from the user (scrolls up), positive
// x to the right.
struct PELKWheel {
    static constexpr int UNITS_PER_NOTCH = 120;
    // Fine units of this turn.
    int unitsX;
    int unitsY;
    // The whole notches the units have completed, counted from the first
    // turn, so parts of a notch add up over several turns.
    int notchesX;
    int notchesY;
};

// Implemented by every object that wants the whole mouse: five buttons,
// each with the place it went down or up, the wheel, and the motion. The
// mouse registry's receivers see none of this. Positions are in frame
// pixels. Registries never destroy receivers, so the destructor is neither
// virtual nor public.
class iPointerReceiver {
public:
    // Button 0 (left), 1 (right), 2 (middle), 3 (back) or 4 (forward) went
    // down or up at (x, y). Calls come in the order things happened.
    virtual void OnPointerButton(int button, bool down, int x, int y) = 0;
    virtual void OnWheel(const PELKWheel& /*wheel*/) {}
    // The pointer moved by (dx, dy) of the window's pixels; while the
    // pointer is held in the window this is the only motion there is, as the
    // position stays.
    virtual void OnPointerMotion(int /*dx*/, int /*dy*/) {}

protected:
    ~iPointerReceiver() = default;
};
