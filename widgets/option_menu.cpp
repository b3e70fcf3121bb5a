/*
 * Holds a menu's tables and images and turns key presses into a selection. OnKeyDown changes only
 * the selection and the chosen flag; the next Draw shows or returns the result. SetScreen has to
 * follow LoadBackground and SetWriter, because it hands the pixels to whichever of the two is
 * present at that moment. The menu owns its tables, texts and images and deletes them, while the
 * writer and the screen stay the caller's and must outlive their use here.
 */
#include "option_menu.h"

#include "../detail/copy_name.h"
#include "../input/current_registries.h"
#include "../input/virtual_keys.h"

namespace {

// The caller owns the returned buffer and has to delete it.
PELKBuffer* LoadImage(const char* path, std::uint32_t key)
{
    PELKBuffer* image = new PELKBuffer();
    image->LoadTGA(path);
    image->SetColorKey(key);
    return image;
}

} // namespace

PELKOptionMenu::PELKOptionMenu()
    : cursorImage(nullptr),
      background(nullptr),
      hasBackground(0),
      writer(nullptr),
      screen(nullptr),
      options(nullptr),
      optionCount(0),
      cursorPositions(nullptr),
      cursorCount(0),
      selection(1),
      chosen(0)
{
}

// A menu destroyed while registered would be called after its end: its
// registrations go with it.
PELKOptionMenu::~PELKOptionMenu()
{
    if (cKeyboard* const keyboard = pelk::detail::CurrentKeyboard()) {
        keyboard->ForgetReceiver(this);
    }
    ReleaseOptions();
    delete[] cursorPositions;
    delete cursorImage;
    delete background;
}

// Leaves an empty table behind, so a later SetOption is ignored and a second release does nothing.
void PELKOptionMenu::ReleaseOptions()
{
    for (int i = 0; i < optionCount; ++i) {
        delete[] options[i].text;
    }
    delete[] options;
    options = nullptr;
    optionCount = 0;
}

void PELKOptionMenu::SetOptionCount(int count)
{
    ReleaseOptions();
    if (count > 0) {
        // The parentheses zero the entries: an option not yet set has a null text, which Draw
        // skips and delete[] accepts.
        options = new MenuOption[std::size_t(count)]();
        optionCount = count;
    }
}

void PELKOptionMenu::SetOption(int index, int x, int y, const char* text, std::uint32_t color)
{
    if (index < 1 || index > optionCount) {
        return;
    }
    MenuOption& option = options[index - 1];
    delete[] option.text;
    option = MenuOption{x, y, color, pelk::detail::CopyName(text != nullptr ? text : "")};
}

// The selection is left alone. If it lies beyond the new table, Draw shows no cursor until a key
// press brings it back into range.
void PELKOptionMenu::SetCursorCount(int count)
{
    delete[] cursorPositions;
    cursorPositions = nullptr;
    cursorCount = 0;
    if (count > 0) {
        cursorPositions = new PELKCursorPosition[std::size_t(count)]();
        cursorCount = count;
    }
}

void PELKOptionMenu::SetCursorPosition(int index, int x, int y)
{
    if (index < 1 || index > cursorCount) {
        return;
    }
    cursorPositions[index - 1] = PELKCursorPosition{x, y};
}

void PELKOptionMenu::SetWriter(PELKWriter* newWriter)
{
    this->writer = newWriter;
}

void PELKOptionMenu::LoadBackground(const char* path, std::uint32_t key)
{
    delete background;
    background = LoadImage(path, key);
    hasBackground = 1;
}

void PELKOptionMenu::LoadCursor(const char* path, std::uint32_t key)
{
    delete cursorImage;
    cursorImage = LoadImage(path, key);
}

void PELKOptionMenu::SetScreen(PELKBuffer* target)
{
    // A null target is only stored: Draw then does nothing, and the background and the writer keep
    // their earlier pixels.
    if (hasBackground && target != nullptr) {
        background->SetTarget(target->GetPixels());
    }
    if (writer != nullptr && target != nullptr) {
        writer->SetTargetPixels(target->GetPixels(), target->width, target->height);
    }
    this->screen = target;
}

void PELKOptionMenu::Register(const char* name)
{
    if (cKeyboard* const keyboard = pelk::detail::CurrentKeyboard()) {
        keyboard->AddReceiver(this, name);
    }
    selection = 1;
}

void PELKOptionMenu::Unregister(const char* name)
{
    if (cKeyboard* const keyboard = pelk::detail::CurrentKeyboard()) {
        keyboard->RemoveReceiver(name);
    }
}

// The background is copied over the screen row by row at its own width, so
// it must have the screen's size; one of another size would write past the
// screen's pixels and is blitted, clipped, from the top-left corner instead.
void PELKOptionMenu::DrawBackground() const
{
    if (background->width == screen->width && background->height == screen->height) {
        background->CopyToTarget();
    } else {
        background->Blit(screen, 0, 0);
    }
}

int PELKOptionMenu::Draw()
{
    // Tested before the screen, so a choice is reported even when no screen is set.
    if (chosen) {
        return selection;
    }
    if (screen == nullptr) {
        return 0;
    }
    if (hasBackground) {
        DrawBackground();
    }
    for (int i = 0; writer != nullptr && i < optionCount; ++i) {
        const MenuOption& option = options[i];
        if (option.text != nullptr) {
            // The text is passed as an argument, not as the format, so a percent sign in it is
            // drawn as it stands.
            writer->DrawStringColored(option.x, option.y, option.color, "%s", option.text);
        }
    }
    // Drawn last, to lie over the background and the texts.
    if (cursorImage != nullptr && selection >= 1 && selection <= cursorCount) {
        const PELKCursorPosition& at = cursorPositions[selection - 1];
        cursorImage->Blit(screen, at.x, at.y);
    }
    return 0;
}

void PELKOptionMenu::OnKeyDown(int key)
{
    if (key == PELKKey::DOWN) {
        ++selection;
    } else if (key == PELKKey::UP) {
        --selection;
    } else if (key == PELKKey::SPACE) {
        chosen = 1;
    }
    // Below 1 only through Up from 1, or with no cursor positions at all.
    if (selection < 1) {
        selection = 1;
    }
    // With three positions, Down from 3 gives 4 and is set back to 3. With none, this second limit
    // leaves the selection at 0, which Draw's range test keeps away from the table.
    if (selection > cursorCount) {
        selection = cursorCount;
    }
}
