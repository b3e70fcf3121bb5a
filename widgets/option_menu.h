#pragma once

#include "../drawing/buffer.h"
#include "../drawing/text_writer.h"
#include "../input/keyboard_receiver.h"

#include <cstdint>

// One option of a PELKOptionMenu: its text, drawn with its first glyph at
// (x, y) in color.
struct MenuOption {
    int x;
    int y;
    std::uint32_t color;
    char* text; // the menu's own copy
};

// Where the cursor image's top-left corner goes for one selection.
struct PELKCursorPosition {
    int x;
    int y;
};

// A keyboard-driven menu: each frame it draws a background image, its option
// texts and a cursor image at the selected cursor position. Up and Down move
// the selection (1 to cursorCount, stopping at both ends), Space chooses it;
// from then on Draw draws nothing and returns the selection. The option and
// cursor tables are addressed from 1; indexes outside them are ignored.
// Destroying a menu removes its registrations, under whatever names.
class PELKOptionMenu : public iKeyboardReceiver {
public:
    PELKOptionMenu();
    virtual ~PELKOptionMenu();

    PELKOptionMenu(const PELKOptionMenu&) = delete;
    PELKOptionMenu& operator=(const PELKOptionMenu&) = delete;

    // A new table replaces the old one (texts included); a count below 1
    // leaves an empty table.
    void SetOptionCount(int count);
    void SetOption(int index, int x, int y, const char* text, std::uint32_t color);
    void SetCursorCount(int count);
    void SetCursorPosition(int index, int x, int y);
    void SetWriter(PELKWriter* writer);
    // key: the image's colour key, or NO_COLOR_KEY to draw every pixel.
    void LoadBackground(const char* path, std::uint32_t key);
    void LoadCursor(const char* path, std::uint32_t key);
    // Points the background and the writer at the screen's pixels.
    void SetScreen(PELKBuffer* screen);
    // Registers with the keyboard registry and selects position 1.
    void Register(const char* name);
    void Unregister(const char* name);
    // 0 while choosing; the chosen selection once Space was pressed.
    int Draw();

    void OnKeyDown(int key) override;

    PELKBuffer* cursorImage;
    PELKBuffer* background;
    int hasBackground;
    PELKWriter* writer;
    PELKBuffer* screen;
    MenuOption* options;
    int optionCount;
    PELKCursorPosition* cursorPositions;
    int cursorCount;
    int selection;
    int chosen;

private:
    void ReleaseOptions();
    void DrawBackground() const;
};
