// Receivers that add or remove registrations from inside a delivery. A
// removal takes effect at once; an added entry gets the deliveries that start
// after it. Run under ASan, these also prove no freed entry is touched.
#include "input/keyboard.h"
#include "input/mouse.h"

#include "registered_names.h"
#include "support/recorder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace {

const char* const NAMES[] = {"R1", "R2", "R3", "R4"};

struct ModificationCase {
    const char* what;
    int reacting; // reacts on its first call: R1 is 0
    void (*reaction)(cKeyboard& keyboard, Recorder* receivers);
    std::vector<std::string> journal;
    std::vector<std::string> registeredAfter;
    const char* output;
};

void PrintTo(const ModificationCase& c, std::ostream* out)
{
    *out << c.what;
}

void Remove(cKeyboard& keyboard, std::initializer_list<int> which)
{
    for (int index : which) {
        keyboard.RemoveReceiver(NAMES[index]);
    }
}

// clang-format off
const ModificationCase CASES[] = {
    {"removes itself", 0, [](cKeyboard& k, Recorder*) { Remove(k, {0}); },
     {"R1 down 16", "R2 down 16", "R3 down 16", "R2 down 65", "R3 down 65"},
     {"R2", "R3"}, ""},
    {"removes the next one", 0, [](cKeyboard& k, Recorder*) { Remove(k, {1}); },
     {"R1 down 16", "R3 down 16", "R1 down 65", "R3 down 65"},
     {"R1", "R3"}, ""},
    {"removes an earlier one", 1, [](cKeyboard& k, Recorder*) { Remove(k, {0}); },
     {"R1 down 16", "R2 down 16", "R3 down 16", "R2 down 65", "R3 down 65"},
     {"R2", "R3"}, ""},
    {"removes the last one", 0, [](cKeyboard& k, Recorder*) { Remove(k, {2}); },
     {"R1 down 16", "R2 down 16", "R1 down 65", "R2 down 65"},
     {"R1", "R2"}, ""},
    {"removes everyone, then once more", 1, [](cKeyboard& k, Recorder*) { Remove(k, {0, 1, 2, 0}); },
     {"R1 down 16", "R2 down 16"},
     {}, "La lista esta vacia\n"},
    {"forgets the next one", 0, [](cKeyboard& k, Recorder* r) { k.ForgetReceiver(&r[1]); },
     {"R1 down 16", "R3 down 16", "R1 down 65", "R3 down 65"},
     {"R1", "R3"}, ""},
    {"forgets itself", 1, [](cKeyboard& k, Recorder* r) { k.ForgetReceiver(&r[1]); },
     {"R1 down 16", "R2 down 16", "R3 down 16", "R1 down 65", "R3 down 65"},
     {"R1", "R3"}, ""},
    {"adds a receiver", 0, [](cKeyboard& k, Recorder* r) { k.AddReceiver(&r[3], "R4"); },
     {"R1 down 16", "R2 down 16", "R3 down 16", "R1 down 65", "R2 down 65", "R3 down 65", "R4 down 65"},
     {"R1", "R2", "R3", "R4"}, ""},
    {"registers itself again", 0,
     [](cKeyboard& k, Recorder* r) {
         Remove(k, {0});
         k.AddReceiver(&r[0], "R1");
     },
     {"R1 down 16", "R2 down 16", "R3 down 16", "R2 down 65", "R3 down 65", "R1 down 65"},
     {"R2", "R3", "R1"}, ""},
    {"adds a duplicate of itself", 2, [](cKeyboard& k, Recorder* r) { k.AddReceiver(&r[2], "R3"); },
     {"R1 down 16", "R2 down 16", "R3 down 16", "R1 down 65", "R2 down 65", "R3 down 65", "R3 down 65"},
     {"R1", "R2", "R3", "R3"}, "Ya existe un receptor con ese identificador\n"},
    {"replaces everyone", 2,
     [](cKeyboard& k, Recorder* r) {
         Remove(k, {0, 1, 2});
         k.AddReceiver(&r[3], "R4");
     },
     {"R1 down 16", "R2 down 16", "R3 down 16", "R4 down 65"},
     {"R4"}, ""},
};
// clang-format on

class ModificationTest : public testing::TestWithParam<ModificationCase> {};

// R1 to R3 are registered; keys 16 and 65 go down in that order, so every case has one
// delivery in progress when the reaction runs and one after it.
TEST_P(ModificationTest, KeepsTheWalkValid)
{
    const ModificationCase& c = GetParam();
    std::vector<std::string> journal;
    Recorder receivers[] = {{journal, "R1"}, {journal, "R2"}, {journal, "R3"}, {journal, "R4"}};
    cKeyboard keyboard;
    for (int i = 0; i < 3; ++i) {
        keyboard.AddReceiver(&receivers[i], NAMES[i]);
    }
    receivers[c.reacting].reaction = [&] { c.reaction(keyboard, receivers); };

    keyboard.RecordKeyDown(16);
    keyboard.RecordKeyDown(65);
    testing::internal::CaptureStdout();
    keyboard.Dispatch();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output);
    EXPECT_EQ(journal, c.journal);
    EXPECT_EQ(RegisteredNames(keyboard.receivers), c.registeredAfter);
}

INSTANTIATE_TEST_SUITE_P(Receivers, ModificationTest, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<ModificationCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// The mouse registry walks the same list: a receiver gone at the button
// misses the position of the same delivery.
TEST(MouseModificationTest, RemovalDuringAButtonSkipsTheMove)
{
    std::vector<std::string> journal;
    Recorder first{journal, "R1"};
    Recorder second{journal, "R2"};
    cMouse mouse;
    mouse.AddReceiver(&first, "R1");
    mouse.AddReceiver(&second, "R2");
    first.reaction = [&] { mouse.RemoveReceiver("R1"); };

    mouse.RecordButtonDown(0);
    mouse.Dispatch();
    EXPECT_EQ(journal, (std::vector<std::string>{"R1 button down 0", "R2 button down 0", "R2 move 0 0"}));
}

} // namespace
