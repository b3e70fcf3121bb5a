/*
 * Collects keyboard input into a line of text and draws it with a blinking bar. The mouse handlers
 * track whether the pointer is inside and let a left click store this box's id in the shared
 * focusedId; the key and text handlers act only while that id matches. typedText selects one of
 * two input paths: OnKeyDown with the Spanish table and Latin-1 bytes, or OnText and OnTextKey
 * with UTF-8. Both paths end in the same buffer, which stays terminated within TEXT_CAPACITY.
 */
#include "text_box.h"

#include "../detail/copy_name.h"
#include "../input/current_registries.h"
#include "../input/utf8_text.h"
#include "../input/virtual_keys.h"
#include "spanish_keyboard.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int LEFT_BUTTON = 0;

} // namespace

PELKTextBox::PELKTextBox()
    : hover(0),
      id(++boxCount),
      shiftDown(0),
      altDown(0),
      useColor(0),
      typedText(0),
      color(0),
      writer(nullptr),
      text(),
      name(),
      x(0),
      y(0),
      width(0),
      height(0),
      cursorVisible(0)
{
    // The counter is raised before use, so the first box is "TBox1" and no box gets id 0, which
    // means no focus.
    std::snprintf(name, sizeof name, "TBox%d", id);
    // Constructing a box takes the focus from whichever box had it; typing resumes after a click.
    focusedId = 0;
    blinkTimer.Restart();
}

// The layer may already be gone when a box outlives it; there is nothing to
// unregister from then.
PELKTextBox::~PELKTextBox()
{
    // No registration may outlive the box, whatever name it was made under.
    if (cMouse* const mouse = pelk::detail::CurrentMouse()) {
        mouse->RemoveReceiver(name);
        mouse->ForgetReceiver(this);
    }
    if (cKeyboard* const keyboard = pelk::detail::CurrentKeyboard()) {
        keyboard->RemoveReceiver(name);
        keyboard->ForgetReceiver(this);
    }
    if (cText* const typed = pelk::detail::CurrentText()) {
        typed->ForgetReceiver(this);
    }
}

// A second Init replaces the first registration: the box is registered once.
void PELKTextBox::Init(int left, int top, int boxWidth)
{
    if (cMouse* const mouse = pelk::detail::CurrentMouse()) {
        mouse->ForgetReceiver(this);
        mouse->AddReceiver(this, name);
    }
    if (cKeyboard* const keyboard = pelk::detail::CurrentKeyboard()) {
        keyboard->ForgetReceiver(this);
        keyboard->AddReceiver(this, name);
    }
    if (cText* const typed = pelk::detail::CurrentText()) {
        typed->ForgetReceiver(this);
        typed->AddReceiver(this, name);
    }
    this->x = left;
    this->y = top;
    this->width = boxWidth;
}

void PELKTextBox::InitColored(int left, int top, int boxWidth, std::uint32_t textColor)
{
    Init(left, top, boxWidth);
    useColor = 1;
    this->color = textColor;
}

void PELKTextBox::SetWriter(PELKWriter* newWriter)
{
    this->writer = newWriter;
    // With a height of 0 no mouse position counts as inside, so the box cannot be newly hovered.
    height = newWriter != nullptr ? newWriter->font.height : 0;
}

void PELKTextBox::SetText(const char* newText)
{
    if (!typedText) {
        pelk::detail::CopyName(this->text, newText != nullptr ? newText : "");
        return;
    }
    // Emptying the text first lets AppendTyped use the full room and cut between characters, as
    // one Latin-1 byte may take two in UTF-8.
    this->text[0] = '\0';
    AppendTyped(pelk::detail::Utf8FromLatin1(newText).c_str());
}

void PELKTextBox::TakeTypedText(bool on)
{
    typedText = on;
    // The bytes held would be read in the other encoding after the switch, so they are dropped.
    text[0] = '\0';
}

void PELKTextBox::AppendTyped(const char* utf8)
{
    const std::size_t length = std::strlen(text);
    // The length never passes TEXT_CAPACITY - 1, so this cannot wrap below zero. With 510 bytes
    // held the room is 1, and a two-byte character is left out whole.
    const std::size_t room = TEXT_CAPACITY - 1 - length;
    const std::size_t kept = pelk::detail::WholeCharactersWithin(utf8, std::strlen(utf8), room);
    std::memcpy(text + length, utf8, kept);
    text[length + kept] = '\0';
}

void PELKTextBox::Append(unsigned char character)
{
    const std::size_t length = std::strlen(text);
    if (length < TEXT_CAPACITY - 1) {
        text[length] = static_cast<char>(character);
        text[length + 1] = '\0';
    }
}

void PELKTextBox::RemoveLast()
{
    const std::size_t length = std::strlen(text);
    if (length > 0) {
        // In UTF-8 the last character may span several bytes, and cutting only one would leave a
        // broken sequence.
        text[typedText ? pelk::detail::LastCharacterStart(text, length) : length - 1] = '\0';
    }
}

void PELKTextBox::Draw()
{
    if (writer == nullptr) {
        return;
    }
    // The writer draws Latin-1.
    char latin1[TEXT_CAPACITY];
    // In typed mode this points at the converted copy, so show has to run again after each change
    // to the text.
    const char* const shown = typedText ? latin1 : text;
    const auto show = [&] {
        if (typedText) {
            pelk::detail::Latin1FromUtf8(text, latin1, sizeof latin1);
        }
    };
    show();
    // Measured with the bar even while it is hidden, so that blinking does not alter whether the
    // text fits.
    if (text[0] != '\0' && writer->TextWidth("%s|", shown) > width) {
        RemoveLast();
        show();
    }
    const char* format = "%s";
    if (HasFocus()) {
        // The bar changes state only here, at the first Draw after more than 400 ms, so a slow
        // frame rate slows the blinking.
        if (blinkTimer.GetElapsed() > BLINK_INTERVAL_MS) {
            cursorVisible = !cursorVisible;
            blinkTimer.Restart();
        }
        if (cursorVisible) {
            format = "%s|";
        }
    }
    if (useColor) {
        writer->DrawStringColored(x, y, color, format, shown);
    } else {
        writer->DrawString(x, y, format, shown);
    }
}

void PELKTextBox::OnKeyDown(int key)
{
    // In typed mode the text registry delivers the input; handling keys here too would enter
    // characters twice.
    if (!HasFocus() || typedText) {
        return;
    }
    switch (key) {
    case PELKKey::BACKSPACE: RemoveLast(); break;
    case PELKKey::ENTER: focusedId = 0; break;
    case PELKKey::SHIFT: shiftDown = 1; break;
    case PELKKey::ALT: altDown = 1; break;
    case PELKKey::SPACE: Append(' '); break;
    default:
        if (const unsigned char character = pelk::detail::SpanishCharacter(key, shiftDown, altDown)) {
            Append(character);
        }
        break;
    }
}

void PELKTextBox::OnKeyUp(int key)
{
    if (!HasFocus()) {
        return;
    }
    if (key == PELKKey::SHIFT) {
        shiftDown = 0;
    } else if (key == PELKKey::ALT) {
        altDown = 0;
    }
}

void PELKTextBox::OnMouseMove(int mx, int my)
{
    // In 64 bits: a box near the int range must not overflow its far edges.
    hover = x < mx && mx < std::int64_t(x) + width && y < my && my < std::int64_t(y) + height;
}

void PELKTextBox::OnButtonDown(int button)
{
    // Relies on the last OnMouseMove for the position. A click outside leaves the focus where it
    // is.
    if (button == LEFT_BUTTON && hover) {
        focusedId = id;
    }
}

void PELKTextBox::OnButtonUp(int) {}

void PELKTextBox::OnText(const char* utf8)
{
    if (HasFocus() && typedText) {
        AppendTyped(utf8);
    }
}

void PELKTextBox::OnTextKey(int key, bool down)
{
    // Only presses count; acting on the release as well would remove two characters per backspace.
    if (!HasFocus() || !typedText || !down) {
        return;
    }
    if (key == PELKKey::BACKSPACE) {
        RemoveLast();
    } else if (key == PELKKey::ENTER) {
        focusedId = 0;
    }
}
