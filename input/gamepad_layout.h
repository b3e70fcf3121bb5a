#pragma once

// The buttons of the one standard pad layout every device maps its pads to,
// named by position: A is the bottom face button, B the right one, X the
// left one and Y the top one, whatever the pad prints on them.
class PELKGamepadButton {
public:
    static constexpr int A = 0;
    static constexpr int B = 1;
    static constexpr int X = 2;
    static constexpr int Y = 3;
    static constexpr int LEFT_SHOULDER = 4;
    static constexpr int RIGHT_SHOULDER = 5;
    // The sticks pressed in.
    static constexpr int LEFT_STICK = 6;
    static constexpr int RIGHT_STICK = 7;
    static constexpr int BACK = 8;
    static constexpr int START = 9;
    // The pad's central button, where it has one.
    static constexpr int GUIDE = 10;
    static constexpr int DPAD_UP = 11;
    static constexpr int DPAD_DOWN = 12;
    static constexpr int DPAD_LEFT = 13;
    static constexpr int DPAD_RIGHT = 14;
    static constexpr int COUNT = 15;
};

// The axes of the standard pad. A stick's axis reads -STICK_MAX to
// STICK_MAX, with x positive to the right and y positive downwards (towards
// the player); a trigger reads 0 (released) to TRIGGER_MAX (fully pressed).
// Within the dead zone of its rest position an axis reads 0, so a worn stick
// that does not quite centre reads still; past it the rest of the travel is
// spread over the whole range, so the value grows from 0 without a jump.
class PELKGamepadAxis {
public:
    static constexpr int LEFT_X = 0;
    static constexpr int LEFT_Y = 1;
    static constexpr int RIGHT_X = 2;
    static constexpr int RIGHT_Y = 3;
    static constexpr int LEFT_TRIGGER = 4;
    static constexpr int RIGHT_TRIGGER = 5;
    static constexpr int COUNT = 6;

    static constexpr int STICK_MAX = 32767;
    static constexpr int TRIGGER_MAX = 32767;
    // About a quarter of a stick's travel, a tenth of a trigger's.
    static constexpr int STICK_DEAD_ZONE = 8000;
    static constexpr int TRIGGER_DEAD_ZONE = 3000;
};
