#include "widgets/option_menu.h"

#include "image_files/tga_writer.h"
#include "input/input_layer.h"
#include "input/virtual_keys.h"
#include "support/scratch_dir.h"
#include "support/test_font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t FILL = 0x111111;
constexpr std::uint32_t SCENERY = 0x203040;
constexpr std::uint32_t KEY = 0xFF00FF;
constexpr std::uint32_t POINTER = 0x0000FF;
constexpr std::uint32_t RED = 0xFF0000;
constexpr std::uint32_t GREEN = 0x00FF00;

// width x height of `colour`, with the key colour at (key_x, key_y).
void WriteImage(const char* path, int width, int height, std::uint32_t color, int keyX, int keyY)
{
    PELKBuffer image(width, height);
    image.Clear(color);
    image.PutPixel(keyX, keyY, KEY);
    ASSERT_EQ(SaveTGA(width, height, image.GetPixels(), path), 1);
}

class OptionMenuTest : public ::testing::Test {
protected:
    static constexpr int W = 40;
    static constexpr int H = 12;

    void SetUp() override
    {
        ASSERT_TRUE(test_font::Write("font.tga"));
        writer.LoadFont("font.tga");
        WriteImage("background.tga", W, H, SCENERY, 0, 0);
        WriteImage("cursor.tga", 3, 3, POINTER, 1, 1);
        screen.Create(W, H);
        screen.Clear(FILL);
    }

    // Three options with a cursor position just left of each.
    void SetUpMenu(bool withBackground = true)
    {
        menu.SetWriter(&writer);
        menu.LoadCursor("cursor.tga", KEY);
        if (withBackground) {
            menu.LoadBackground("background.tga", KEY);
        }
        menu.SetOptionCount(3);
        menu.SetOption(1, 4, 2, "!", RED);
        menu.SetOption(2, 10, 2, "%", GREEN);
        menu.SetOption(3, 20, 2, "%d", RED);
        menu.SetCursorCount(3);
        menu.SetCursorPosition(1, 4, 3);
        menu.SetCursorPosition(2, 8, 6);
        menu.SetCursorPosition(3, 18, 6);
        menu.SetScreen(&screen);
        menu.Register("menu");
    }

    void Poll(std::initializer_list<int> downs)
    {
        for (int key : downs) {
            input.keyboard->RecordKeyDown(key);
        }
        input.Poll();
    }

    std::uint32_t At(int x, int y) const { return screen.GetPixel(x, y); }

    std::vector<std::uint32_t> Screen() const { return {screen.pixels, screen.pixels + W * H}; }

    ScratchDir dir{"option-menu"};
    PELKInput input;
    PELKWriter writer;
    PELKBuffer screen;
    PELKOptionMenu menu;
};

TEST_F(OptionMenuTest, UpAndDownMoveTheSelectionAndStopAtBothEnds)
{
    SetUpMenu();
    const struct {
        const char* what;
        std::vector<int> keys;
        int selection;
    } cases[] = {
        {"Up at the top", {PELKKey::UP}, 1},
        {"Down three times", {PELKKey::DOWN, PELKKey::DOWN, PELKKey::DOWN}, 3},
        {"Down, Up", {PELKKey::DOWN, PELKKey::UP}, 1},
        {"Down, Down, Up", {PELKKey::DOWN, PELKKey::DOWN, PELKKey::UP}, 2},
        {"other keys", {PELKKey::DOWN, 'A', PELKKey::ENTER, PELKKey::RIGHT, PELKKey::LEFT}, 2},
    };
    for (const auto& c : cases) {
        menu.Unregister("menu");
        menu.Register("menu");
        ASSERT_EQ(menu.selection, 1);
        for (int key : c.keys) {
            Poll({key});
        }
        EXPECT_EQ(menu.selection, c.selection) << c.what;
        EXPECT_EQ(menu.Draw(), 0) << c.what;
    }
}

TEST_F(OptionMenuTest, TheSelectionCountsCursorPositionsNotOptions)
{
    SetUpMenu();
    menu.SetOptionCount(2);
    menu.SetCursorCount(4);
    for (int i = 0; i < 6; ++i) {
        Poll({PELKKey::DOWN});
    }
    EXPECT_EQ(menu.selection, 4);
}

TEST_F(OptionMenuTest, SpaceChoosesAndDrawReportsTheChoiceFromThenOn)
{
    SetUpMenu();
    Poll({PELKKey::DOWN});
    Poll({PELKKey::SPACE});
    screen.Clear(FILL);
    EXPECT_EQ(menu.Draw(), 2);
    EXPECT_EQ(Screen(), std::vector<std::uint32_t>(W * H, FILL));
    EXPECT_EQ(menu.Draw(), 2);

    // Still registered: a later move shows in the report. Register selects 1
    // again and keeps the choice.
    Poll({PELKKey::UP});
    EXPECT_EQ(menu.Draw(), 1);
    Poll({PELKKey::DOWN, PELKKey::DOWN});
    menu.Unregister("menu");
    menu.Register("menu");
    EXPECT_EQ(menu.Draw(), 1);
}

TEST_F(OptionMenuTest, ADownAfterSpaceInOnePollMovesTheChoice)
{
    SetUpMenu();
    Poll({PELKKey::DOWN});
    Poll({PELKKey::SPACE, PELKKey::DOWN});
    EXPECT_EQ(menu.chosen, 1);
    EXPECT_EQ(menu.Draw(), 3);
}

TEST_F(OptionMenuTest, DrawsBackgroundThenTextsThenTheCursor)
{
    SetUpMenu();
    ASSERT_EQ(menu.Draw(), 0);

    // Background, its key pixel left out.
    EXPECT_EQ(At(0, 0), FILL);
    EXPECT_EQ(At(39, 11), SCENERY);
    // '!' (1 column: rows 2 and 3 inked) at (4, 2); its background-coloured
    // row 1 is left out.
    EXPECT_EQ(At(4, 3), POINTER); // under the cursor
    EXPECT_EQ(At(4, 4), POINTER);
    // '%' (2 columns) drawn as a percent sign, not a format.
    EXPECT_EQ(At(10, 4), GREEN);
    EXPECT_EQ(At(11, 3), GREEN);
    EXPECT_EQ(At(10, 3), SCENERY);
    // "%d" drawn as its two characters.
    EXPECT_EQ(At(20, 4), RED);
    EXPECT_EQ(At(20 + test_font::WidthOf('%'), 4), RED);
    // The cursor at position 1, (4, 3), its key pixel showing the text below.
    EXPECT_EQ(At(6, 5), POINTER);
    EXPECT_EQ(At(5, 4), SCENERY);
    EXPECT_EQ(At(7, 4), SCENERY);

    Poll({PELKKey::DOWN});
    menu.Draw();
    EXPECT_EQ(At(4, 4), RED);
    EXPECT_EQ(At(8, 6), POINTER);
}

TEST_F(OptionMenuTest, WithoutABackgroundOnlyTextsAndCursorAreDrawn)
{
    SetUpMenu(false);
    menu.Draw();
    EXPECT_EQ(At(39, 11), FILL);
    EXPECT_EQ(At(10, 4), GREEN);
    EXPECT_EQ(At(6, 5), POINTER);
    EXPECT_EQ(At(5, 4), FILL);
}

TEST_F(OptionMenuTest, SetScreenPointsTheWriterAtTheScreensPixels)
{
    SetUpMenu();
    EXPECT_EQ(writer.targetKind, 1);
    EXPECT_EQ(writer.targetPixels, screen.GetPixels());
    EXPECT_EQ(writer.targetWidth, W);
    EXPECT_EQ(writer.targetHeight, H);
    EXPECT_EQ(menu.background->target, screen.GetPixels());
}

// Each of these reaches outside the tables or the screen if not bounded;
// the sanitizer build catches what these expectations cannot.
TEST_F(OptionMenuTest, IndexesOutsideTheTablesReadAndWriteNothing)
{
    SetUpMenu();
    for (int index : {-1, 0, 4, 1000}) {
        menu.SetOption(index, 0, 0, "X", RED);
        menu.SetCursorPosition(index, 0, 0);
    }
    EXPECT_EQ(menu.Draw(), 0);

    // A shrunk cursor table while the selection points past it.
    Poll({PELKKey::DOWN});
    Poll({PELKKey::DOWN});
    menu.SetCursorCount(1);
    EXPECT_EQ(menu.Draw(), 0);
    Poll({PELKKey::UP});
    EXPECT_EQ(menu.selection, 1);

    // Options never set draw nothing.
    menu.SetOptionCount(5);
    EXPECT_EQ(menu.Draw(), 0);
    menu.SetOptionCount(0);
    EXPECT_EQ(menu.optionCount, 0);
    EXPECT_EQ(menu.Draw(), 0);
}

TEST_F(OptionMenuTest, NoCursorPositionsDrawNoCursor)
{
    SetUpMenu(false);
    menu.SetCursorCount(0);
    for (int key : {PELKKey::UP, PELKKey::DOWN, PELKKey::DOWN, PELKKey::SPACE}) {
        Poll({key});
    }
    EXPECT_EQ(menu.selection, 0);
    EXPECT_EQ(menu.Draw(), 0);
}

TEST_F(OptionMenuTest, ABackgroundOfAnotherSizeIsClippedToTheScreen)
{
    WriteImage("wide.tga", W + 9, H + 5, SCENERY, 0, 0);
    SetUpMenu(false);
    menu.LoadBackground("wide.tga", KEY);
    menu.SetScreen(&screen);
    menu.Draw();
    EXPECT_EQ(At(0, 0), FILL);
    EXPECT_EQ(At(39, 11), SCENERY);

    WriteImage("small.tga", 5, 5, SCENERY, 0, 0);
    menu.LoadBackground("small.tga", KEY);
    menu.SetScreen(&screen);
    screen.Clear(FILL);
    menu.Draw();
    EXPECT_EQ(At(4, 0), SCENERY);
    EXPECT_EQ(At(5, 0), FILL);
    EXPECT_EQ(At(0, 1), SCENERY);
}

// A menu destroyed while registered is gone from the registry: a later key
// reaches the receivers that are left and not the freed menu (ASan checks).
TEST_F(OptionMenuTest, DestroyingARegisteredMenuUnregistersIt)
{
    {
        PELKOptionMenu scoped;
        scoped.SetCursorCount(2);
        scoped.Register("scoped");
        scoped.Register("again");
    }
    SetUpMenu();
    Poll({PELKKey::DOWN});
    EXPECT_EQ(menu.selection, 2);
    std::vector<std::string> names;
    for (const ReceiverEntry* entry = input.keyboard->receivers; entry != nullptr; entry = entry->next) {
        names.push_back(entry->name);
    }
    EXPECT_EQ(names, std::vector<std::string>{"menu"});
}

} // namespace
