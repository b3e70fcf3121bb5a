// What the registries do with their transitions, the same for keys and
// buttons: everything recorded arrives at the next poll, a flood keeps each
// code's press and release and its true state without growing, tables
// written by hand are delivered, and the held state can be asked for and
// let go.
#include "input/keyboard.h"
#include "input/mouse.h"

#include "support/allocation_counter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

struct Transition {
    int code;
    bool down;
    bool operator==(const Transition& other) const { return code == other.code && down == other.down; }
};
using Transitions = std::vector<Transition>;

std::ostream& operator<<(std::ostream& out, const Transition& t)
{
    return out << (t.down ? "down " : "up ") << t.code;
}

// Writes down every key or button call; moves are left out.
struct Log : iKeyboardReceiver, iMouseReceiver {
    void OnKeyDown(int key) override { got.push_back({key, true}); }
    void OnKeyUp(int key) override { got.push_back({key, false}); }
    void OnButtonDown(int button) override { got.push_back({button, true}); }
    void OnButtonUp(int button) override { got.push_back({button, false}); }
    void OnMouseMove(int, int) override {}
    Transitions got;
};

// What differs between the registries; the rest shares its names.
struct Keys {
    using Registry = cKeyboard;
    static constexpr int CODES = cKeyboard::KEY_COUNT;
    static void Record(cKeyboard& r, int code, bool down) { r.RecordKey(code, down); }
    static void ReleaseHeld(cKeyboard& r) { r.ReleaseHeldKeys(); }
    static std::uint8_t* Table(bool down) { return down ? cKeyboard::keyDown : cKeyboard::keyUp; }
};

struct Buttons {
    using Registry = cMouse;
    static constexpr int CODES = cMouse::BUTTON_COUNT;
    static void Record(cMouse& r, int code, bool down) { r.RecordButton(code, down); }
    static void ReleaseHeld(cMouse& r) { r.ReleaseHeldButtons(); }
    static std::uint8_t* Table(bool down) { return down ? cMouse::buttonDown : cMouse::buttonUp; }
};

// count transitions that each turn a code over (so none repeats the last
// one of its code): code i % codes, or a pseudo-random code when scattered.
Transitions Toggles(int count, int codes, bool scattered = false)
{
    std::vector<bool> down(static_cast<std::size_t>(codes));
    std::uint32_t seed = 12345;
    Transitions transitions;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const int code = scattered ? static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(codes)) : i % codes;
        const std::size_t slot = static_cast<std::size_t>(code);
        down[slot] = !down[slot];
        transitions.push_back({code, down[slot]});
    }
    return transitions;
}

Transitions operator+(Transitions a, const Transitions& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

template <class Side>
class TransitionsTest : public testing::Test {
protected:
    using Registry = typename Side::Registry;

    TransitionsTest()
    {
        registry.AddReceiver(&log, "log");
        log.got.reserve(1 << 18);
    }

    void Record(const Transitions& transitions)
    {
        for (const Transition& t : transitions) {
            Side::Record(registry, t.code, t.down);
        }
    }

    // Nothing held, nothing waiting, nothing written down: a fresh case.
    void Fresh()
    {
        Side::ReleaseHeld(registry);
        Drain();
        log.got.clear();
    }

    // Polls until one delivers nothing; the count of each poll's deliveries.
    std::vector<std::size_t> Drain(int pollLimit = 1000)
    {
        std::vector<std::size_t> sizes;
        for (int poll = 0; poll < pollLimit; ++poll) {
            const std::size_t before = log.got.size();
            registry.Dispatch();
            if (log.got.size() == before) {
                break;
            }
            sizes.push_back(log.got.size() - before);
        }
        return sizes;
    }

    struct Case {
        const char* what;
        Transitions recorded;
    };

    // Sequences recorded between two polls, from nothing held.
    static std::vector<Case> Cases()
    {
        const int last = Side::CODES - 1;
        const int waiting = Registry::EVENTS_WAITING;
        return {
            {"nothing", {}},
            {"one down", {{last, true}}},
            {"pressed and let go", {{0, true}, {0, false}}},
            {"released, then pressed again", {{0, false}, {0, true}}},
            {"two held", {{last, true}, {0, true}}},
            {"256", Toggles(256, Side::CODES)},
            {"257", Toggles(257, Side::CODES)},
            {"300, then a press", Toggles(300, 2) + Transitions{{last, true}}},
            {"a release past the first poll", Toggles(300, Side::CODES) + Transitions{{0, true}, {0, false}}},
            {"held over 130 taps of another code, then let go",
             Transitions{{last, true}} + Toggles(260, 1) + Transitions{{last, false}}},
            {"as many as may wait", Toggles(waiting, Side::CODES, true)},
        };
    }

    // The state every code ends in by these transitions.
    // What a code keeps of its transitions recorded past what may wait, none
    // repeating the one before: the first two, then the latest state when
    // those two do not end in it.
    static Transitions Kept(const Transitions& past)
    {
        Transitions kept(past.begin(),
                         past.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(past.size(), 2)));
        if (past.size() > 2 && past.back().down != kept.back().down) {
            kept.push_back(past.back());
        }
        return kept;
    }

    static std::vector<bool> EndState(const Transitions& transitions)
    {
        std::vector<bool> down(Side::CODES);
        for (const Transition& t : transitions) {
            down[static_cast<std::size_t>(t.code)] = t.down;
        }
        return down;
    }

    Log log;
    Registry registry;
};

using Sides = testing::Types<Keys, Buttons>;
TYPED_TEST_SUITE(TransitionsTest, Sides);

// Everything recorded between two polls is delivered by the next one, in
// order; nothing is left for the polls after.
TYPED_TEST(TransitionsTest, EverythingRecordedArrivesAtTheNextPoll)
{
    using Side = TypeParam;
    for (const auto& c : this->Cases()) {
        this->Fresh();
        this->Record(c.recorded);
        const std::vector<std::size_t> polls = this->Drain();
        EXPECT_EQ(this->log.got, c.recorded) << c.what;
        EXPECT_EQ(polls, c.recorded.empty() ? std::vector<std::size_t>{} : std::vector<std::size_t>{c.recorded.size()})
            << c.what;
        const std::vector<bool> end = this->EndState(c.recorded);
        for (int code = 0; code < Side::CODES; ++code) {
            EXPECT_EQ(this->registry.IsDown(code), end[static_cast<std::size_t>(code)]) << c.what << " " << code;
        }
    }
}

// 10^5 transitions in one poll, three times over: the first WAITING arrive
// in order, then each code's kept ones, all in that one poll; every code ends
// in its true state as the receivers see it, and nothing is allocated.
TYPED_TEST(TransitionsTest, AFloodKeepsEachCodesPressAndReleaseWithBoundedMemory)
{
    using Side = TypeParam;
    const Transitions flood = Toggles(100000, Side::CODES, true);
    const std::vector<bool> end = this->EndState(flood);
    const auto waited = static_cast<std::ptrdiff_t>(Side::Registry::EVENTS_WAITING);
    Transitions expected(flood.begin(), flood.begin() + waited);
    for (int code = 0; code < Side::CODES; ++code) {
        Transitions past;
        std::copy_if(flood.begin() + waited, flood.end(), std::back_inserter(past),
                     [code](const Transition& t) { return t.code == code; });
        expected = expected + this->Kept(past);
    }
    for (int round = 0; round < 3; ++round) {
        this->Fresh();
        const long allocationsBefore = AllocationCount();
        this->Record(flood);
        this->registry.Dispatch();
        EXPECT_EQ(AllocationCount() - allocationsBefore, 0) << round;
        EXPECT_EQ(this->log.got, expected) << round;
        this->registry.Dispatch();
        EXPECT_EQ(this->log.got.size(), expected.size()) << round << ": nothing left for a second poll";

        std::vector<bool> seen(Side::CODES);
        for (const Transition& t : this->log.got) {
            seen[static_cast<std::size_t>(t.code)] = t.down;
        }
        EXPECT_EQ(seen, end) << round;
        for (int code = 0; code < Side::CODES; ++code) {
            EXPECT_EQ(this->registry.IsDown(code), end[static_cast<std::size_t>(code)]) << round << " " << code;
        }

        this->Fresh(); // every code up for the next round
    }
}

// Past what may wait, a code keeps its first two transitions and its true
// state: a press that happened is delivered, and so is a release, in the
// order they happened, by the next poll. Another code fills the queue.
TYPED_TEST(TransitionsTest, PastWhatMayWaitACodeKeepsItsPressAndRelease)
{
    using Side = TypeParam;
    const int last = Side::CODES - 1;
    const Transition down{last, true};
    const Transition up{last, false};
    const Transitions filler = Toggles(4200, 1);
    const struct {
        const char* what;
        Transitions before;    // recorded and delivered in an earlier poll
        Transitions recorded;  // then these, between two polls
        Transitions delivered; // what the code gets from the second poll
    } cases[] = {
        {"pressed and released past the queue", {}, filler + Transitions{down, up}, {down, up}},
        {"held, released and pressed past the queue", {down}, filler + Transitions{up, down}, {up, down}},
        {"pressed while waiting, released and pressed past it",
         {},
         Transitions{down} + filler + Transitions{up, down},
         {down, up, down}},
        {"tapped three times past the queue", {}, filler + Transitions{down, up, down, up, down, up}, {down, up}},
        {"tapped, then held past the queue", {}, filler + Transitions{down, up, down, up, down}, {down, up, down}},
        {"released, pressed and released past the queue", {down}, filler + Transitions{up, down, up}, {up, down, up}},
        {"repeating past the queue", {}, filler + Transitions{down, down, down}, {down}},
        {"held while waiting, repeating past it", {}, Transitions{down} + filler + Transitions{down, down}, {down}},
    };
    for (const auto& c : cases) {
        this->Fresh();
        this->Record(c.before);
        this->registry.Dispatch();
        this->log.got.clear();
        this->Record(c.recorded);
        EXPECT_EQ(this->Drain().size(), 1u) << c.what << ": all in one poll";
        Transitions got;
        std::copy_if(this->log.got.begin(), this->log.got.end(), std::back_inserter(got),
                     [&](const Transition& t) { return t.code == last; });
        EXPECT_EQ(got, c.delivered) << c.what;
        EXPECT_EQ(this->registry.IsDown(last), c.recorded.back().down) << c.what;
    }
}

// Flags written into the tables by hand, with no transition recorded for
// them, come after the recorded transitions in ascending code order; a flag
// that a recorded transition set is not delivered twice.
TYPED_TEST(TransitionsTest, FlagsWrittenIntoTheTablesAreDelivered)
{
    using Side = TypeParam;
    const int last = Side::CODES - 1;
    const struct {
        const char* what;
        Transitions recorded;
        Transitions written;
        Transitions delivered;
    } cases[] = {
        {"a down", {}, {{last, true}}, {{last, true}}},
        {"an up", {}, {{0, false}}, {{0, false}}},
        {"down and up of one code", {}, {{last, false}, {last, true}}, {{last, true}, {last, false}}},
        {"after the recorded ones, by code",
         {{last, false}},
         {{last, true}, {0, false}, {0, true}},
         {{last, false}, {0, true}, {0, false}, {last, true}}},
        {"a recorded one is not repeated", {{0, true}}, {{0, true}}, {{0, true}}},
    };
    for (const auto& c : cases) {
        this->Fresh();
        this->Record(c.recorded);
        for (const Transition& t : c.written) {
            Side::Table(t.down)[t.code] = 1;
        }
        this->registry.Dispatch();
        EXPECT_EQ(this->log.got, c.delivered) << c.what;
        this->log.got.clear();
        this->registry.Dispatch();
        EXPECT_TRUE(this->log.got.empty()) << c.what << ": the tables are cleared";
    }
}

// A receiver that records a transition each time it is called: what it
// records counts towards the poll, up to the queue's bound, so the poll ends
// and the rest waits for the next one.
TYPED_TEST(TransitionsTest, AReceiverRecordingAsItIsCalledCannotKeepThePollGoing)
{
    using Side = TypeParam;
    using Queue = pelk::detail::EventQueue<Side::CODES, Side::Registry::EVENTS_WAITING>;
    struct Echo : iKeyboardReceiver, iMouseReceiver {
        void OnKeyDown(int key) override { Again(key); }
        void OnKeyUp(int key) override { Again(key); }
        void OnButtonDown(int button) override { Again(button); }
        void OnButtonUp(int button) override { Again(button); }
        void OnMouseMove(int, int) override {}
        void Again(int code)
        {
            ++calls;
            down = !down;
            Side::Record(*registry, code, down);
        }
        typename Side::Registry* registry;
        bool down = true;
        int calls = 0;
    } echo;
    echo.registry = &this->registry;
    this->registry.AddReceiver(&echo, "echo");
    this->Record({{0, true}});
    this->registry.Dispatch();
    EXPECT_EQ(echo.calls, Queue::MOST_PER_POLL);
    this->registry.Dispatch();
    EXPECT_EQ(echo.calls, 2 * Queue::MOST_PER_POLL) << "the next poll goes on where it stopped";
    this->registry.RemoveReceiver("echo");
}

// A flag written for a transition kept past what may wait is not delivered
// a second time.
TYPED_TEST(TransitionsTest, AKeptTransitionsFlagIsNotDeliveredTwice)
{
    using Side = TypeParam;
    const Transitions recorded = Toggles(Side::Registry::EVENTS_WAITING, 1) + Transitions{{Side::CODES - 1, true}};
    this->Record(recorded);
    Side::Table(true)[Side::CODES - 1] = 1;
    this->registry.Dispatch();
    EXPECT_EQ(this->log.got, recorded);
}

// IsDown follows the recorded transitions, delivered or not; ReleaseHeld
// records an up for each held code, in code order, and for nothing else.
TYPED_TEST(TransitionsTest, HeldCodesCanBeAskedForAndLetGo)
{
    using Side = TypeParam;
    const int last = Side::CODES - 1;
    auto cases = this->Cases();
    cases.push_back({"past what may wait", Toggles(Side::Registry::EVENTS_WAITING + 3, Side::CODES)});
    for (const auto& c : cases) {
        this->Fresh();
        this->Record(c.recorded);
        const std::vector<bool> end = this->EndState(c.recorded);
        Transitions released;
        for (int code = 0; code <= last; ++code) {
            if (end[static_cast<std::size_t>(code)]) {
                released.push_back({code, false});
            }
        }
        for (int code : {-1, 0, last, last + 1, 100000}) {
            const bool inside = code >= 0 && code <= last;
            EXPECT_EQ(this->registry.IsDown(code), inside && end[static_cast<std::size_t>(code)]) << c.what << code;
        }
        this->Drain();
        this->log.got.clear();
        Side::ReleaseHeld(this->registry);
        this->Drain();
        EXPECT_EQ(this->log.got, released) << c.what;
        for (int code = 0; code <= last; ++code) {
            EXPECT_FALSE(this->registry.IsDown(code)) << c.what << code;
        }
    }
}

} // namespace
