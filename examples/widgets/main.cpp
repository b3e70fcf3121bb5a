// The widgets example: a labelled text box and an option menu of three
// colours on a 640 x 480 screen. Click into the box and type (Spanish
// layout), Enter leaves it; then Up and Down move the menu's cursor and Space
// chooses. Escape or a choice ends the program, which then prints
//     text: <the box's text, as UTF-8>
//     choice: <the option chosen, 0 for none>
// It reads font_8x16.tga, widgets_background.tga and widgets_cursor.tga from
// the working directory or the engine's data folder.
#include <pelk/pelk.h>

#include "../asset_path.h"
#include "../escape_watcher.h"

#include <cstdint>
#include <iostream>
#include <string>

namespace {

constexpr const char* PROGRAM = "pelk_widgets";
constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;
constexpr int FONT_CELL_WIDTH = 8;

constexpr int BOX_X = 40;
constexpr int BOX_Y = 60;
constexpr int BOX_WIDTH = 560;

constexpr int MENU_X = 72;
constexpr int MENU_Y = 180;
constexpr int MENU_STEP = 32;
constexpr int CURSOR_OFFSET = -24;

constexpr std::uint32_t LABEL_COLOR = 0xB8C8DC;
constexpr std::uint32_t TEXT_COLOR = 0xFFFFFF;
constexpr std::uint32_t PANEL_COLOR = 0x000000;
constexpr std::uint32_t FOCUS_COLOR = 0x3050A0;
constexpr std::uint32_t CURSOR_KEY = 0xFF00FF;

struct Option {
    const char* text;
    std::uint32_t color;
};

constexpr Option OPTIONS[] = {
    {"Rojo", 0xFF5050},
    {"Verde", 0x50E050},
    {"Azul", 0x60A0FF},
};
constexpr int OPTION_COUNT = sizeof OPTIONS / sizeof OPTIONS[0];

std::string Utf8FromLatin1(const char* text)
{
    std::string utf8;
    for (; *text != '\0'; ++text) {
        const unsigned char c = static_cast<unsigned char>(*text);
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            utf8 += static_cast<char>(0xC0 | c >> 6);
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// A half-translucent band behind the box, bluer while it has the focus.
void DrawBoxPanel(PELKBuffer& panel, PELKBuffer& frame, bool focused)
{
    panel.Clear(focused ? FOCUS_COLOR : PANEL_COLOR);
    panel.Blit(&frame, BOX_X - 4, BOX_Y - 4);
}

void SetUpMenu(PELKOptionMenu& menu, PELKWriter& writer, PELKBuffer& frame)
{
    menu.SetWriter(&writer);
    menu.LoadCursor(AssetPath(PROGRAM, "widgets_cursor.tga").c_str(), CURSOR_KEY);
    menu.LoadBackground(AssetPath(PROGRAM, "widgets_background.tga").c_str(), NO_COLOR_KEY);
    menu.SetOptionCount(OPTION_COUNT);
    menu.SetCursorCount(OPTION_COUNT);
    for (int i = 0; i < OPTION_COUNT; ++i) {
        const int y = MENU_Y + (i + 1) * MENU_STEP; // below the menu's label
        menu.SetOption(i + 1, MENU_X, y, OPTIONS[i].text, OPTIONS[i].color);
        menu.SetCursorPosition(i + 1, MENU_X + CURSOR_OFFSET, y);
    }
    menu.SetScreen(&frame);
}

} // namespace

int main()
{
    PELKBuffer frame(SCREEN_WIDTH, SCREEN_HEIGHT);
    if (!PELKScreen::Open("pelk widgets", SCREEN_WIDTH, SCREEN_HEIGHT, 32, 0)) {
        std::cerr << "no display\n";
        return 1;
    }
    PELKScreen::SetSource(frame.GetPixels());
    PELKScreen::SetFrameRate(30);
    // Sleep between frames instead of spinning: a widget screen mostly waits.
    PELKScreen::SetSleepPacing(1);
    PELKInput input;
    EscapeWatcher escape;
    input.keyboard->AddReceiver(&escape, "Escape");

    PELKWriter writer;
    writer.LoadFont(AssetPath(PROGRAM, "font_8x16.tga").c_str());
    writer.SetSpaceWidth(FONT_CELL_WIDTH); // the font is monospaced
    PELKTextBox box;
    box.SetWriter(&writer);
    box.InitColored(BOX_X, BOX_Y, BOX_WIDTH, TEXT_COLOR);
    PELKOptionMenu menu;
    SetUpMenu(menu, writer, frame);
    PELKBuffer panel(BOX_WIDTH + 8, box.height + 8);
    panel.SetAlpha(0.5f);

    // Space types into the box and chooses in the menu, and every receiver
    // gets every key: the menu listens only while no box has the focus.
    bool menuListens = false;
    int choice = 0;
    while (!escape.pressed) {
        const bool typing = PELKTextBox::focusedId != 0;
        if (menuListens == typing) {
            if (typing) {
                menu.Unregister("Menu");
            } else {
                menu.Register("Menu");
            }
            menuListens = !typing;
        }

        choice = menu.Draw();
        if (choice != 0) {
            break;
        }
        writer.DrawStringColored(BOX_X, BOX_Y - 26, LABEL_COLOR, "Escribe y pulsa Intro (clic para editar):");
        DrawBoxPanel(panel, frame, typing);
        box.Draw();
        writer.DrawStringColored(BOX_X, MENU_Y, LABEL_COLOR, "Elige un color con las flechas y Espacio:");
        writer.DrawStringColored(BOX_X, SCREEN_HEIGHT - 40, LABEL_COLOR, "Esc: salir");
        PELKScreen::Present();
        input.Poll();
    }

    if (menuListens) {
        menu.Unregister("Menu");
    }
    input.keyboard->RemoveReceiver("Escape");
    PELKScreen::DetachSource();
    PELKScreen::Close();
    std::cout << "text: " << Utf8FromLatin1(box.text) << "\n"
              << "choice: " << choice << std::endl;
    return 0;
}
