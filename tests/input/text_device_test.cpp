// The text registry fed by the in-memory device, beside the keyboard
// registry, whose receivers see what they always saw.
#include "input/input_layer.h"
#include "platform/memory/display_memory.h"
#include "port/port.h"

#include "support/recorder.h"

#include "text_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace memory = pelk::memory_display;
using Lines = std::vector<std::string>;

TEST(TextDeviceTest, TextArrivesInOrderWithTheKeysAndHeldKeysAreReleased)
{
    // The device's state belongs to its namespace and not to this test, so it is reset before and
    // after.
    memory::Reset();
    OpenDisplay("text", 320, 200);
    PELKInput input;
    Lines keyLines;
    Recorder keys{keyLines, "keys"};
    TextJournal text;
    input.keyboard->AddReceiver(&keys, "keys");
    input.text->AddReceiver(&text, "text");

    memory::PostKey(0x10, true);
    memory::PostKey('2', true);
    memory::PostText("\"");
    memory::PostKey('2', false);
    // The byte FF can never occur in UTF-8; it arrives as EF BF BD, the replacement character,
    // behind the intact two-byte character.
    memory::PostText("\xC3\xB1\xFF");
    memory::PostKey('B', true);
    // Losing the activation releases the keys still held, 16 and then 66. Key 50 was let go before
    // and gets no second release.
    memory::PostActivation(false);
    ShowFrame(nullptr);
    input.Poll();
    EXPECT_EQ(text.lines, (Lines{"down 16", "down 50", "text \"", "up 50", "text \xC3\xB1\xEF\xBF\xBD", "down 66",
                                 "up 16", "up 66"}));
    // The same key order, without the text between.
    EXPECT_EQ(keyLines,
              (Lines{"keys down 16", "keys down 50", "keys up 50", "keys down 66", "keys up 16", "keys up 66"}));
    memory::Reset();
}

} // namespace
