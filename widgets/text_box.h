#pragma once

#include "../drawing/text_writer.h"
#include "../input/keyboard_receiver.h"
#include "../input/mouse_receiver.h"
#include "../input/text_receiver.h"
#include "timer.h"

#include <cstdint>

// A one-line text entry field drawn with a PELKWriter. It registers with both
// input registries as "TBox<id>". A left click inside a box gives it the
// keyboard focus (one box at most has it), Enter takes the focus away; the
// focused box types Latin-1 characters by the Spanish (Spain) layout, follows
// Shift and Alt itself and shows a blinking "|" after its text. Draw cuts
// the text back, one character per call, until text and bar fit the width.
//
// With TakeTypedText(true) the focused box types instead what the player's
// own layout and input method type (the text registry, where it registers
// too) and holds it as UTF-8: a backspace removes a whole character, and
// Draw shows characters past Latin-1 as '?'.
class PELKTextBox : public iKeyboardReceiver, public iMouseReceiver, public iTextReceiver {
public:
    PELKTextBox();
    virtual ~PELKTextBox();

    PELKTextBox(const PELKTextBox&) = delete;
    PELKTextBox& operator=(const PELKTextBox&) = delete;

    // The input layer must exist: both reach the registries through it.
    void Init(int x, int y, int width);
    void InitColored(int x, int y, int width, std::uint32_t color);
    // After the writer's font is loaded: the box takes its height from it.
    void SetWriter(PELKWriter* writer);
    // Keeps the first TEXT_CAPACITY - 1 characters (bytes, in UTF-8, of
    // whole characters). The text is Latin-1, as every text of the engine.
    void SetText(const char* text);
    // Off (the Spanish table) from the start; switching keeps no text.
    void TakeTypedText(bool on);
    // Once per frame, while the writer's target is the frame being built.
    void Draw();

    void OnKeyDown(int key) override;
    void OnKeyUp(int key) override;
    void OnMouseMove(int x, int y) override;
    void OnButtonDown(int button) override;
    void OnButtonUp(int button) override;
    void OnText(const char* utf8) override;
    void OnTextKey(int key, bool down) override;

    static constexpr int TEXT_CAPACITY = 512;
    static constexpr std::uint32_t BLINK_INTERVAL_MS = 400;
    // "TBox" and any int id with its terminator.
    static constexpr int NAME_CAPACITY = 16;

    int hover;
    int id;
    int shiftDown;
    int altDown;
    int useColor;
    int typedText;
    std::uint32_t color;
    PELKWriter* writer;
    char text[TEXT_CAPACITY];
    char name[NAME_CAPACITY];
    int x;
    int y;
    int width;
    int height;
    PELKTimer blinkTimer;
    unsigned char cursorVisible;

    // Boxes constructed in the run; never decreases, so ids are never reused.
    static inline int boxCount = 0;
    // The id of the box with the keyboard focus; 0 for none.
    static inline int focusedId = 0;

private:
    bool HasFocus() const { return focusedId == id; }
    // Characters past the capacity are dropped.
    void Append(unsigned char character);
    void AppendTyped(const char* utf8);
    void RemoveLast();
};
