/*
 * Feeds raw key and mouse messages to the input layer and checks what a receiver hears at the next
 * Poll; a message fed while no layer exists is dropped, not kept for a later one.
 */
#include "input/event_feed.h"

#include "input/input_layer.h"

#include "recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

TEST(EventFeedTest, FeedsTheHookProcedures)
{
    Journal journal;
    Recorder receiver{journal, "R"};
    PELKInput layer;
    layer.keyboard->AddReceiver(&receiver, "R");
    layer.mouse->AddReceiver(&receiver, "R");

    pelk::detail::FeedKeyMessage(0x10, true);
    pelk::detail::FeedKeyMessage(0x41, true);
    pelk::detail::FeedKeyMessage(0x41, false);
    pelk::detail::FeedMouseMessage(0x204, 12, 34);
    // This position replaces the 12, 34 that came with the button, so the poll delivers a single
    // move.
    pelk::detail::FeedMouseMessage(0x200, 56, 78);
    layer.Poll();
    EXPECT_EQ(journal, (Journal{"R down 16", "R down 65", "R up 65", "R button down 1", "R move 56 78"}));
}

TEST(EventFeedTest, DoesNothingWithoutALayer)
{
    ASSERT_EQ(PELKInput::instance, nullptr);
    pelk::detail::FeedKeyMessage(0x41, true);
    pelk::detail::FeedMouseMessage(0x201, 1, 2);

    Journal journal;
    Recorder receiver{journal, "R"};
    PELKInput layer;
    layer.keyboard->AddReceiver(&receiver, "R");
    layer.Poll();
    EXPECT_TRUE(journal.empty());
}

} // namespace
