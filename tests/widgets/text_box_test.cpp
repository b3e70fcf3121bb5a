/*
 * Exercises PELKTextBox against an input layer object, a writer that paints into an in-memory
 * frame and a wall clock the tests move by hand. Most tests record key, mouse or text events,
 * deliver them with a poll and then read the box's text, hover or focus; others call the box's
 * handlers directly and set the focus id themselves. The focus id and the box counter are static,
 * so they carry over from one test to the next, and expectations are relative to their current
 * values. Drawing is judged by searching the frame for the ink colours of the test font.
 */
#include "widgets/text_box.h"

#include "input/input_layer.h"
#include "input/virtual_keys.h"
#include "support/fake_clocks.h"
#include "support/scratch_dir.h"
#include "support/test_font.h"

#include <gtest/gtest.h>

#include <climits>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int LEFT = 0;
constexpr int RIGHT = 1;
// Marks a key that has no Alt character. Zero ends a C string, so it cannot clash with a character
// a key types.
constexpr unsigned char NONE = 0;

// Compares names by content and skips entries without a name. An empty list, a null head, gives
// false.
bool Registered(const ReceiverEntry* entry, const char* name)
{
    for (; entry != nullptr; entry = entry->next) {
        if (entry->name != nullptr && std::strcmp(entry->name, name) == 0) {
            return true;
        }
    }
    return false;
}

// Members are built from top to bottom before SetUp and destroyed in reverse after the test body.
// A box local to a test therefore dies while the input object still exists, which it needs to take
// itself off the receiver lists.
class TextBoxTest : public ::testing::Test {
protected:
    static constexpr int W = 200;
    static constexpr int H = 20;

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test measures text
        // without its font.
        ASSERT_TRUE(test_font::Write("font.tga"));
        writer.LoadFont("font.tga");
        // The writer gets a raw pointer into the vector, so the frame must keep its size;
        // DrawFresh refills it in place.
        writer.SetTargetPixels(frame.data(), W, H);
    }

    // Key downs (and ups) recorded in one batch, then delivered.
    void Poll(std::initializer_list<int> downs, std::initializer_list<int> ups = {})
    {
        // Downs are recorded before ups, so a key given in both lists is pressed and let go within
        // one poll. A key given as a down alone stays held for later polls.
        for (int key : downs) {
            input.keyboard->RecordKeyDown(key);
        }
        for (int key : ups) {
            input.keyboard->RecordKeyUp(key);
        }
        input.Poll();
    }

    void MoveTo(int x, int y)
    {
        input.mouse->SetPosition(x, y);
        input.Poll();
    }

    // The click is tested against the position of the poll before it.
    void Click(int x, int y, int button = LEFT)
    {
        MoveTo(x, y);
        // Down and up share a batch, so no button is left held for the next click.
        input.mouse->RecordButtonDown(button);
        input.mouse->RecordButtonUp(button);
        input.Poll();
    }

    void DrawFresh(PELKTextBox& box)
    {
        // Clearing first means that a colour found afterwards was painted by this Draw and not by
        // an earlier one.
        std::fill(frame.begin(), frame.end(), 0u);
        box.Draw();
    }

    // Tells whether the exact colour occurs anywhere in the frame, not where it occurs.
    bool Drawn(std::uint32_t color) const { return std::find(frame.begin(), frame.end(), color) != frame.end(); }

    bool BarDrawn() const { return Drawn(test_font::InkOf('|')); }

    FakeWallClock clock{5000}; // before any box, which starts its blink timer
    ScratchDir dir{"text-box"};
    PELKInput input;
    PELKWriter writer;
    // Parentheses give 4000 zero pixels; braces around W * H would give a single element with the
    // value 4000.
    std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(W * H);
};

TEST_F(TextBoxTest, BoxesAreNumberedInConstructionOrderAndRegisterUnderTheirNames)
{
    // Earlier tests have already raised the counter, so the numbers are checked relative to it.
    // From 7, the destroyed box is 8, the next two are 9 and 10, and the counter ends at 10:
    // destruction gives no number back.
    const int before = PELKTextBox::boxCount;
    int destroyedId;
    {
        PELKTextBox gone;
        destroyedId = gone.id;
    }
    PELKTextBox first;
    PELKTextBox second;
    EXPECT_EQ(destroyedId, before + 1);
    EXPECT_EQ(first.id, before + 2);
    EXPECT_EQ(second.id, before + 3);
    EXPECT_EQ(std::string(first.name), "TBox" + std::to_string(first.id));
    EXPECT_EQ(PELKTextBox::boxCount, before + 3);

    first.Init(1, 2, 30);
    EXPECT_TRUE(Registered(input.mouse->receivers, first.name));
    EXPECT_TRUE(Registered(input.keyboard->receivers, first.name));
    // The second box was constructed but not initialised, which shows that Init does the
    // registering.
    EXPECT_FALSE(Registered(input.keyboard->receivers, second.name));
}

TEST_F(TextBoxTest, IdentifiersPastTheHundredthBoxAreKeptWhole)
{
    // Raises the counter without ever lowering it, so the next number is at least 100 and the name
    // has three digits or more, as in TBox100.
    PELKTextBox::boxCount = std::max(PELKTextBox::boxCount, 99);
    std::string name;
    {
        PELKTextBox box;
        // Copied because the lookups after the scope need the name when the box and its buffer are
        // gone.
        name = box.name;
        box.Init(0, 0, 10);
        EXPECT_GE(box.id, 100);
        EXPECT_EQ(name, "TBox" + std::to_string(box.id));
        EXPECT_TRUE(Registered(input.keyboard->receivers, name.c_str()));
        EXPECT_TRUE(Registered(input.mouse->receivers, name.c_str()));
    }
    EXPECT_FALSE(Registered(input.keyboard->receivers, name.c_str()));
    EXPECT_FALSE(Registered(input.mouse->receivers, name.c_str()));
}

TEST_F(TextBoxTest, HoverNeedsThePointerStrictlyInside)
{
    PELKTextBox box;
    box.SetWriter(&writer);
    box.Init(40, 60, 100);
    // The rows of the table depend on this height. Inside means 40 < x < 140 and 60 < y < 60 +
    // height, so 63 is in and 64 is out.
    ASSERT_EQ(box.height, test_font::HEIGHT);
    const struct {
        int x;
        int y;
        int hover;
    } cases[] = {
        {41, 61, 1}, {139, 63, 1}, {40, 61, 0}, {140, 61, 0}, {41, 60, 0},
        {41, 64, 0}, {39, 62, 0},  {90, 80, 0}, {0, 0, 0},
    };
    for (const auto& c : cases) {
        box.OnMouseMove(c.x, c.y);
        EXPECT_EQ(box.hover, c.hover) << c.x << ", " << c.y;
    }
}

TEST_F(TextBoxTest, ABoxAtTheEndOfTheIntRangeHitTestsWithoutOverflow)
{
    PELKTextBox box;
    box.SetWriter(&writer);
    // Left edge plus width would pass INT_MAX by 95, and signed overflow is undefined. The first
    // point lies one pixel inside; the second, INT_MIN, would overflow a subtraction of the edge
    // from the pointer instead.
    box.Init(INT_MAX - 5, INT_MAX - 5, 100);
    box.OnMouseMove(INT_MAX - 4, INT_MAX - 4);
    EXPECT_EQ(box.hover, 1);
    box.OnMouseMove(INT_MIN, INT_MIN);
    EXPECT_EQ(box.hover, 0);
    box.SetText("WWWW");
    PELKBuffer target(8, 8);
    writer.SetTargetBuffer(&target);
    // Nothing is checked after this call: drawing text far outside an 8 by 8 target only has to
    // return.
    box.Draw();
}

// A box initialised twice is registered twice; neither entry outlives it.
TEST_F(TextBoxTest, DestroyingABoxRemovesEveryRegistrationOfIt)
{
    std::string name;
    // The output is captured and dropped, so messages from the repeated Init do not matter here;
    // the next test checks them.
    testing::internal::CaptureStdout();
    {
        PELKTextBox box;
        box.Init(0, 0, 10);
        box.Init(0, 0, 10);
        name = box.name;
    }
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(Registered(input.keyboard->receivers, name.c_str()));
    EXPECT_FALSE(Registered(input.mouse->receivers, name.c_str()));
    // Delivers a key after the box is gone. An entry left behind would lead the poll to a
    // destroyed object.
    input.keyboard->RecordKeyDown('A');
    input.Poll();
}

// Init run twice registers the box once, under its name, where the second
// Init puts it.
TEST_F(TextBoxTest, ASecondInitReplacesTheFirstRegistration)
{
    PELKTextBox box;
    box.SetWriter(&writer);
    testing::internal::CaptureStdout();
    box.Init(0, 0, 10);
    box.Init(10, 0, 100);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no duplicate-name message";
    for (const ReceiverEntry* list : {input.keyboard->receivers, input.mouse->receivers}) {
        int entries = 0;
        for (const ReceiverEntry* entry = list; entry != nullptr; entry = entry->next) {
            // The comparison adds 0 or 1. The sum must be exactly 1, since 0 would mean that the
            // second Init had removed the box without putting it back.
            entries += entry->name != nullptr && std::strcmp(entry->name, box.name) == 0;
        }
        EXPECT_EQ(entries, 1);
    }
    // x = 20 lies outside the first placement, which ends at 10, and inside the second, which runs
    // from 10 to 110. A box still registered twice would also type the letter twice.
    Click(20, 2);
    Poll({'B'});
    EXPECT_STREQ(box.text, "b");
}

TEST_F(TextBoxTest, ALeftClickInsideFocusesTheBox)
{
    PELKTextBox box;
    box.SetWriter(&writer);
    box.Init(40, 60, 100);
    // clang-format off
    const struct {
        const char* what;
        int x;
        int y;
        int button;
        bool focused;
    } cases[] = {
        {"inside", 50, 62, LEFT, true},
        {"on the left edge", 40, 62, LEFT, false},
        {"on the top edge", 50, 60, LEFT, false},
        {"right button", 50, 62, RIGHT, false},
        {"outside", 10, 10, LEFT, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Cleared for each case, so the focus won by an earlier one cannot pass for a result of
        // this click.
        PELKTextBox::focusedId = 0;
        Click(c.x, c.y, c.button);
        EXPECT_EQ(PELKTextBox::focusedId == box.id, c.focused) << c.what;
    }
}

TEST_F(TextBoxTest, AClickIsTestedAgainstThePositionOfThePreviousPoll)
{
    PELKTextBox box;
    box.SetWriter(&writer);
    box.Init(40, 60, 100);
    MoveTo(10, 10);

    // Position and click arrive in one batch: the click comes first.
    input.mouse->SetPosition(50, 62);
    input.mouse->RecordButtonDown(LEFT);
    input.Poll();
    EXPECT_EQ(PELKTextBox::focusedId, 0);

    // The pointer position now comes from the previous poll, so the same press hits the box
    // without any further movement.
    input.mouse->RecordButtonDown(LEFT);
    input.Poll();
    EXPECT_EQ(PELKTextBox::focusedId, box.id);
}

TEST_F(TextBoxTest, OnlyTheFocusedBoxTypesAndEnterTakesTheFocusAway)
{
    PELKTextBox one;
    PELKTextBox two;
    for (PELKTextBox* box : {&one, &two}) {
        box->SetWriter(&writer);
    }
    one.Init(10, 0, 100);
    // The boxes sit ten rows apart, so y = 2 falls in the first and y = 12 in the second. Both are
    // registered for keys, and the shared focus id decides which of them takes a letter.
    two.Init(10, 10, 100);

    Click(20, 2);
    Poll({'A', 'B'});
    EXPECT_STREQ(one.text, "ab");
    EXPECT_STREQ(two.text, "");

    Click(20, 12);
    EXPECT_EQ(PELKTextBox::focusedId, two.id);
    Poll({'C'});
    EXPECT_STREQ(one.text, "ab");
    EXPECT_STREQ(two.text, "c");

    // Enter sets the focus id to 0 and adds no character. The click that follows lands outside
    // both boxes, so the last letter reaches neither.
    Poll({13});
    EXPECT_EQ(PELKTextBox::focusedId, 0);
    Poll({'D'});
    Click(150, 150);
    Poll({'E'});
    EXPECT_STREQ(one.text, "ab");
    EXPECT_STREQ(two.text, "c");
}

TEST_F(TextBoxTest, ConstructingABoxTakesTheFocusAway)
{
    PELKTextBox box;
    box.SetWriter(&writer);
    box.Init(10, 0, 100);
    Click(20, 2);
    ASSERT_EQ(PELKTextBox::focusedId, box.id);
    // The constructor resets the shared focus id. Tests that set the focus by hand therefore do so
    // after building their boxes.
    PELKTextBox other;
    EXPECT_EQ(PELKTextBox::focusedId, 0);
}

TEST_F(TextBoxTest, BackspaceRemovesTheLastCharacter)
{
    PELKTextBox box;
    PELKTextBox::focusedId = box.id;
    // Backspace on an empty text must leave it empty and not step in front of the buffer; the last
    // of the later calls repeats this after real deletions.
    box.OnKeyDown(8);
    EXPECT_STREQ(box.text, "");
    box.SetText("ab");
    box.OnKeyDown(8);
    EXPECT_STREQ(box.text, "a");
    box.OnKeyDown(8);
    box.OnKeyDown(8);
    EXPECT_STREQ(box.text, "");
}

// Every key code with plain, Shift, Alt and both, as the Spanish (Spain)
// layout types them.
TEST_F(TextBoxTest, KeysTypeTheSpanishLayoutsCharacters)
{
    // What one key types as single bytes, by modifier. NONE in the Alt column means that the key
    // falls back to its plain character.
    struct Row {
        int key;
        unsigned char plain;
        unsigned char shift;
        unsigned char alt;
    };
    std::vector<Row> rows = {
        {'1', '1', '!', '|'},   {'2', '2', '"', '@'},    {'3', '3', 0xB7, '#'},   {'4', '4', '$', NONE},
        {'5', '5', '%', NONE},  {'6', '6', '&', NONE},   {'7', '7', '/', NONE},   {'8', '8', '(', NONE},
        {'9', '9', ')', NONE},  {'0', '0', '=', NONE},   {192, 0xF1, 0xD1, NONE}, {187, '+', '*', ']'},
        {189, '-', '_', NONE},  {221, 0xA1, 0xBF, NONE}, {188, ',', ';', NONE},   {190, '.', ':', NONE},
        {219, '\'', '?', NONE}, {226, '<', '>', NONE},   {191, 0xE7, 0xC7, '}'},  {186, '`', '^', '['},
        {222, 0xB4, 0xA8, '{'}, {32, ' ', ' ', NONE},
    };
    for (int letter = 'A'; letter <= 'Z'; ++letter) {
        // Adding 32 turns an ASCII capital into its small letter: 65 becomes 97.
        rows.push_back(Row{letter, static_cast<unsigned char>(letter + 32), static_cast<unsigned char>(letter), NONE});
    }
    const struct {
        const char* name;
        bool shift;
        bool alt;
    } modes[] = {{"plain", false, false}, {"Shift", true, false}, {"Alt", false, true}, {"Shift+Alt", true, true}};

    PELKTextBox box;
    for (const auto& mode : modes) {
        // Codes without a row are tried as well and must type nothing, which catches a stray
        // character for function or navigation keys.
        for (int key = 0; key < 256; ++key) {
            if (key == 13 || key == 16 || key == 18) {
                continue; // focus and modifiers, tested on their own
            }
            PELKTextBox::focusedId = box.id;
            box.SetText("");
            // The previous round pressed its modifiers without releasing them, so both flags are
            // cleared before this combination is set up.
            box.shiftDown = box.altDown = 0;
            if (mode.shift) {
                box.OnKeyDown(16);
            }
            if (mode.alt) {
                box.OnKeyDown(18);
            }
            box.OnKeyDown(key);

            std::string expected;
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.key == key; });
            if (row != rows.end()) {
                const unsigned char alt = row->alt != NONE ? row->alt : row->plain;
                // Shift is looked at before Alt: key '2' with both held types the double quote and
                // not '@'. With Alt alone, '4' has no entry and types its plain '4'.
                expected = std::string(1, static_cast<char>(mode.shift ? row->shift : mode.alt ? alt : row->plain));
            }
            EXPECT_EQ(std::string(box.text), expected) << mode.name << " key " << key;
        }
    }
}

TEST_F(TextBoxTest, ModifiersAreFollowedOnlyWhileFocused)
{
    PELKTextBox box;
    box.SetWriter(&writer);
    box.Init(10, 0, 100);
    Click(20, 2);

    // Shift pressed before the letter in the same poll.
    Poll({16, 'A'});
    EXPECT_STREQ(box.text, "A");

    // Released while the focus is elsewhere: the box still sees it down.
    Poll({13});
    Poll({}, {16});
    Click(20, 2);
    Poll({'2'});
    EXPECT_STREQ(box.text, "A\"");

    // A press and release seen while focused clears the Shift left over from before. Were it still
    // held, '2' with Alt would type the double quote and not '@'.
    Poll({16}, {16});
    Poll({18, '2'});
    EXPECT_STREQ(box.text, "A\"@");
    Poll({}, {18});
    Poll({'4', 'C'});
    EXPECT_STREQ(box.text, "A\"@4c");
}

// AltGr as the window system's hooks report it under the Spanish layout:
// Ctrl (17) down, then Alt (18, an extended key) down; both up when AltGr
// is let go. The box follows Alt and ignores Ctrl, so AltGr types the Alt
// column, a key without an Alt character types its plain one, and nothing
// stays held afterwards, whether AltGr comes in the poll of the key or in
// polls of its own.
TEST_F(TextBoxTest, AltGrFromTheHooksTypesTheAltColumn)
{
    // Bits of the hook's lParam: bit 24 marks an extended key, and bits 30 and 31 together mark
    // the release of a key that was down. The 1 added below is the repeat count.
    constexpr std::intptr_t EXTENDED = 1 << 24;
    constexpr std::intptr_t RELEASE = static_cast<std::intptr_t>(0xC0000000u);
    const auto hook = [](int key, bool down, std::intptr_t flags = 0) {
        PELKInput::KeyboardHookProc(0, static_cast<std::uintptr_t>(key), 1 | flags | (down ? 0 : RELEASE));
    };
    const auto altGr = [&](bool down) {
        hook(17, down);
        hook(18, down, EXTENDED);
    };
    const struct {
        int key;
        unsigned char typed;
    } keys[] = {
        {'1', '|'}, {'2', '@'}, {'3', '#'}, {187, ']'}, {191, '}'},  {186, '['},
        {222, '{'}, {'4', '4'}, {'E', 'e'}, {'0', '0'}, {192, 0xF1}, {226, '<'},
    };

    PELKTextBox box;
    box.SetWriter(&writer);
    box.Init(10, 0, 100);
    Click(20, 2);
    // The first round delivers AltGr, the key and the releases in one poll, in recorded order; the
    // second gives each stage a poll of its own.
    for (bool ownPolls : {false, true}) {
        for (const auto& k : keys) {
            box.SetText("");
            altGr(true);
            if (ownPolls) {
                input.Poll();
            }
            hook(k.key, true);
            hook(k.key, false);
            if (ownPolls) {
                input.Poll();
            }
            altGr(false);
            input.Poll();
            // A plain '2' follows as a probe. After '1' the text must be "|2"; an Alt still held
            // would make it "|@".
            hook('2', true);
            hook('2', false);
            input.Poll();
            const std::string expected = {static_cast<char>(k.typed), '2'};
            EXPECT_EQ(std::string(box.text), expected)
                << "key " << k.key << (ownPolls ? ", AltGr in polls of its own" : "");
            EXPECT_EQ(box.altDown, 0);
            EXPECT_FALSE(input.keyboard->IsDown(17));
            EXPECT_FALSE(input.keyboard->IsDown(18));
        }
    }

    // With Shift as well, Shift wins.
    box.SetText("");
    hook(16, true);
    altGr(true);
    hook('2', true);
    hook('2', false);
    altGr(false);
    hook(16, false);
    input.Poll();
    EXPECT_STREQ(box.text, "\"");
}

TEST_F(TextBoxTest, TheTextNeverOverflowsItsCapacity)
{
    PELKTextBox box;
    PELKTextBox::focusedId = box.id;
    for (int i = 0; i < 600; ++i) {
        // Alternates spaces and letters, so both kinds of key run into the limit. Once the text is
        // full, further keys are dropped and the terminator keeps its place.
        box.OnKeyDown(i % 2 ? 'A' : 32);
    }
    EXPECT_EQ(std::strlen(box.text), std::size_t(PELKTextBox::TEXT_CAPACITY - 1));
    box.OnKeyDown(8);
    box.OnKeyDown('B');
    // Index TEXT_CAPACITY - 2 is the last one a character may use. The backspace frees it and the
    // next key fills it.
    EXPECT_EQ(box.text[PELKTextBox::TEXT_CAPACITY - 2], 'b');

    const std::string longer(1000, 'x');
    box.SetText(longer.c_str());
    EXPECT_EQ(std::string(box.text), longer.substr(0, PELKTextBox::TEXT_CAPACITY - 1));
}

TEST_F(TextBoxTest, DrawCutsTheTextBackOneCharacterPerCall)
{
    // Test font: 'a' is 2 pixels wide, the bar 2: "aaaa|" is 10 pixels.
    ASSERT_EQ(writer.TextWidth("aaaa|"), 10);
    PELKTextBox box;
    box.SetWriter(&writer);
    box.Init(0, 0, 10);
    box.SetText("aaaaaaa");
    // With its bar the seven-letter text is 16 pixels wide in a box of 10, and each Draw takes off
    // one letter. It stops at four, where text and bar fill the 10 exactly. The bar's width counts
    // although the box has no focus here.
    const char* const afterEachDraw[] = {"aaaaaa", "aaaaa", "aaaa", "aaaa"};
    for (const char* expected : afterEachDraw) {
        box.Draw();
        EXPECT_STREQ(box.text, expected);
    }

    PELKTextBox::focusedId = box.id;
    box.OnKeyDown('A');
    box.Draw();
    EXPECT_STREQ(box.text, "aaaa");
}

TEST_F(TextBoxTest, TheFocusedBoxBlinksItsBarEveryFourHundredMilliseconds)
{
    PELKTextBox box;
    box.SetWriter(&writer);
    box.Init(0, 0, 100);
    box.SetText("a");
    PELKTextBox::focusedId = box.id;

    const struct {
        std::uint32_t advance;
        bool bar;
    } steps[] = {{0, false}, {400, false}, {1, true}, {399, true}, {1, true}, {1, false}, {401, true}};
    for (const auto& step : steps) {
        FakeWallClock::Advance(step.advance);
        DrawFresh(box);
        EXPECT_EQ(BarDrawn(), step.bar) << "after " << step.advance << " ms more";
        EXPECT_TRUE(Drawn(test_font::InkOf('a')));
    }

    // Unfocused: no bar, however long it waits.
    PELKTextBox::focusedId = 0;
    for (int i = 0; i < 3; ++i) {
        FakeWallClock::Advance(1000);
        DrawFresh(box);
        EXPECT_FALSE(BarDrawn());
    }
    // Focused again after the pause: the first Draw flips the bar.
    const unsigned char before = box.cursorVisible;
    PELKTextBox::focusedId = box.id;
    DrawFresh(box);
    EXPECT_NE(box.cursorVisible, before);
}

TEST_F(TextBoxTest, AColoredBoxPaintsItsText)
{
    PELKTextBox box;
    box.SetWriter(&writer);
    box.InitColored(0, 0, 100, 0x00FF7F);
    box.SetText("abc");
    DrawFresh(box);
    EXPECT_TRUE(Drawn(0x00FF7F));
    // The given colour replaces the font's own ink.
    EXPECT_FALSE(Drawn(test_font::InkOf('a')));
}

} // namespace

namespace {

// Text typed through the text registry, with the key that typed it.
void Type(PELKInput& input, int key, const std::string& utf8)
{
    // Down, text and up go into one batch in the order of a real key stroke. The text may be
    // empty, as for Enter.
    input.text->RecordKey(key, true);
    input.text->RecordText(utf8.data(), utf8.size());
    input.text->RecordKey(key, false);
    input.Poll();
}

TEST_F(TextBoxTest, TypedTextIsOffFromTheStart)
{
    PELKTextBox box;
    box.SetWriter(&writer);
    box.Init(10, 0, 100);
    Click(20, 2);
    Type(input, 'Q', "[");
    EXPECT_STREQ(box.text, "");
    // The same key through the keyboard registry still types by the built-in table.
    Poll({'Q'});
    EXPECT_STREQ(box.text, "q");
}

// What the player's layout types, in UTF-8, in place of the Spanish table;
// a backspace, repeats too, removes whole characters.
TEST_F(TextBoxTest, WithTypedTextTheBoxTakesTheLayoutsTextAsUtf8)
{
    PELKTextBox box;
    box.SetWriter(&writer);
    box.TakeTypedText(true);
    box.Init(10, 0, 100);
    Click(20, 2);
    Type(input, 'Q', "Hi; it's [ok]/?@");
    // With typed text on, the keyboard registry no longer adds letters, so a stroke reported by
    // both registries is not typed twice.
    Poll({'A'});
    EXPECT_STREQ(box.text, "Hi; it's [ok]/?@");
    Type(input, 'E', "\xE2\x82\xAC\xC3\xB1");
    // Three downs without a release stand for a held key. They remove a two-byte character, a
    // three-byte one and the '@': six bytes for three strokes.
    for (int i = 0; i < 3; ++i) {
        input.text->RecordKey(PELKKey::BACKSPACE, true);
    }
    input.Poll();
    EXPECT_STREQ(box.text, "Hi; it's [ok]/?");
    Type(input, PELKKey::ENTER, "");
    EXPECT_EQ(PELKTextBox::focusedId, 0);
    Type(input, 'Z', "z");
    EXPECT_STREQ(box.text, "Hi; it's [ok]/?");
}

TEST_F(TextBoxTest, TypedTextKeepsWholeCharactersWithinTheCapacityAndDrawsAsLatin1)
{
    PELKTextBox box;
    box.TakeTypedText(true);
    box.Init(10, 0, 100);
    PELKTextBox::focusedId = box.id;
    box.SetText("ni\xF1o");
    // SetText takes single-byte text and stores it as UTF-8, so four characters become five bytes.
    // That is the 5 subtracted below.
    EXPECT_STREQ(box.text, "ni\xC3\xB1o");
    std::string euros;
    for (int i = 0; i < PELKTextBox::TEXT_CAPACITY; ++i) {
        euros += "\xE2\x82\xAC";
    }
    box.OnText(euros.c_str());
    const std::size_t length = std::strlen(box.text);
    EXPECT_LT(length, std::size_t(PELKTextBox::TEXT_CAPACITY));
    // What follows the first five bytes must be a multiple of three. With room for ten bytes,
    // three euro signs fit and the tenth byte stays unused.
    EXPECT_EQ((length - 5) % 3, 0u);

    box.SetText("\xF1");
    box.OnText("\xE2\x82\xAC");
    box.SetWriter(&writer);
    DrawFresh(box);
    EXPECT_TRUE(Drawn(test_font::InkOf(0xF1)));
    // The euro sign has no Latin-1 code, so it is drawn as a question mark.
    EXPECT_TRUE(Drawn(test_font::InkOf('?')));
}

} // namespace
