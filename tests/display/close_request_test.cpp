#include "display/screen.h"
#include "platform/memory/display_memory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace memory = pelk::memory_display;

class CloseRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        memory::Reset();
        ASSERT_EQ(PELKScreen::Open("t", 2, 2, 32, 0), 1);
    }
    void TearDown() override
    {
        PELKScreen::OnCloseRequest(nullptr);
        PELKScreen::Close();
        memory::Reset();
    }
};

// A handler that declines every close keeps the display and the program
// running, and each later close reaches it again.
TEST_F(CloseRequestTest, ADecliningHandlerKeepsTheProgramRunning)
{
    int requests = 0;
    PELKScreen::OnCloseRequest([&requests] {
        ++requests;
        return 0;
    });
    memory::PostClose();
    PELKScreen::Present();
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(memory::IsOpen());
    EXPECT_EQ(PELKScreen::DisplayOpen(), 1);
    EXPECT_EQ(memory::FramesShown(), 1) << "the frame after the declined close is shown";

    memory::PostClose();
    memory::PostClose();
    PELKScreen::Present();
    EXPECT_EQ(requests, 3);
    EXPECT_EQ(memory::FramesShown(), 2);
}

// The loop a program writes: the handler asks it to end, the code after the
// loop runs (here: saves), and the screen closes as the program says.
TEST_F(CloseRequestTest, TheProgramCanEndItsLoopAndRunWhatFollows)
{
    bool running = true;
    PELKScreen::OnCloseRequest([&running] {
        running = false;
        return 0;
    });
    memory::OnShowFrame([](int call) {
        if (call == 4) {
            memory::PostClose();
        }
    });
    std::vector<int> saved;
    while (running) {
        PELKScreen::Present();
    }
    saved.push_back(PELKScreen::FrameCount());
    PELKScreen::Close();
    EXPECT_EQ(saved, std::vector<int>{5});
    EXPECT_FALSE(memory::IsOpen());
}

// A handler that lets the close go on leaves the device's own ending: here
// the memory device's handler, standing for the end of the process.
TEST_F(CloseRequestTest, AnAcceptingHandlerLetsTheCloseGoOn)
{
    std::vector<const char*> calls;
    PELKScreen::OnCloseRequest([&calls] {
        calls.push_back("screen");
        return 1;
    });
    memory::OnClose([&calls] { calls.push_back("ending"); });
    memory::PostClose();
    PELKScreen::Present();
    EXPECT_EQ(calls, (std::vector<const char*>{"screen", "ending"}));
    EXPECT_FALSE(memory::IsOpen());
}

// Without a handler, or with the empty one, a close ends the process.
TEST_F(CloseRequestTest, WithoutAHandlerACloseEndsTheProcess)
{
    PELKScreen::OnCloseRequest([] { return 0; });
    PELKScreen::OnCloseRequest(nullptr);
    EXPECT_EXIT(
        {
            memory::PostClose();
            PELKScreen::Present();
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
