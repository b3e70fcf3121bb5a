// Registering and removing receivers, the same for every registry.
#include "input/gamepad.h"
#include "input/keyboard.h"
#include "input/mouse.h"

#include "registered_names.h"
#include "support/recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Compared whole with the captured standard output, the line break included.
const std::string DUPLICATE = "Ya existe un receptor con ese identificador\n";
const std::string EMPTY = "La lista esta vacia\n";

// Delivers one event to every receiver of a registry.
void DeliverOne(cKeyboard& keyboard)
{
    // Runs several times in some tests with no release in between; the repeated down still reaches
    // the receivers.
    keyboard.RecordKeyDown(65);
    keyboard.Dispatch();
}

void DeliverOne(cMouse& mouse)
{
    // Nothing has to be recorded first: a mouse poll reaches the receivers by itself.
    mouse.Dispatch();
}

void DeliverOne(cGamepad& gamepad)
{
    // The pad is connected before its button goes down. The tests count on one journal line for
    // each registration from the two records together, however often this runs.
    gamepad.RecordConnected(0);
    gamepad.RecordButton(0, PELKGamepadButton::A, true);
    gamepad.Dispatch();
}

// Runs each test below once for every registry type. The type of the registry member picks the
// DeliverOne overload, so a registry added to the list of types needs an overload too.
template <class Registry>
class RegistrationTest : public testing::Test {
protected:
    // The names of the receivers that got the event, in delivery order.
    std::vector<std::string> Reached()
    {
        journal.clear();
        DeliverOne(registry);
        std::vector<std::string> names;
        for (const std::string& line : journal) {
            // A recorder's line starts with its own name and a space, so "a down 65" gives "a".
            // This is the recorder's name, not the identifier it was registered under.
            names.push_back(line.substr(0, line.find(' ')));
        }
        return names;
    }

    // The recorders write into this, so it comes before them, and the registry comes last: members
    // are destroyed in reverse order, which ends the registry before its receivers.
    std::vector<std::string> journal;
    Recorder a{journal, "a"};
    Recorder b{journal, "b"};
    Recorder c{journal, "c"};
    Registry registry;
};

using Registries = testing::Types<cKeyboard, cMouse, cGamepad>;
TYPED_TEST_SUITE(RegistrationTest, Registries);

TYPED_TEST(RegistrationTest, DeliversInRegistrationOrder)
{
    // The base class depends on the template parameter, so its members are found only through
    // this->. Neither the recorders nor the identifiers are added in alphabetical order, which
    // tells registration order from sorting.
    this->registry.AddReceiver(&this->b, "uno");
    this->registry.AddReceiver(&this->a, "dos");
    this->registry.AddReceiver(&this->c, "tres");
    EXPECT_EQ(RegisteredNames(this->registry.receivers), (std::vector<std::string>{"uno", "dos", "tres"}));
    EXPECT_EQ(this->Reached(), (std::vector<std::string>{"b", "a", "c"}));
}

TYPED_TEST(RegistrationTest, DuplicateIsReportedPerEntryAndRegisteredAnyway)
{
    testing::internal::CaptureStdout();
    this->registry.AddReceiver(&this->a, "MiApp");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // Each registration is captured separately, to tie the messages to the call that wrote them. A
    // capture has to be ended before the next one starts.
    testing::internal::CaptureStdout();
    this->registry.AddReceiver(&this->b, "MiApp");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), DUPLICATE);

    testing::internal::CaptureStdout();
    this->registry.AddReceiver(&this->c, "MiApp");
    // Two entries named MiApp are there already, and each of them brings a message.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), DUPLICATE + DUPLICATE);

    testing::internal::CaptureStdout();
    this->registry.AddReceiver(&this->c, "miapp");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "identifiers are case-sensitive";

    // c was registered under two identifiers and gets the event once for each.
    EXPECT_EQ(this->Reached(), (std::vector<std::string>{"a", "b", "c", "c"}));
}

TYPED_TEST(RegistrationTest, RemovalTakesTheEarliestEntryOfTheName)
{
    // Keeps the duplicate message for the second "x" out of the test's output; its text is not
    // compared here.
    testing::internal::CaptureStdout();
    this->registry.AddReceiver(&this->a, "x");
    this->registry.AddReceiver(&this->b, "y");
    this->registry.AddReceiver(&this->c, "x");
    testing::internal::GetCapturedStdout();

    this->registry.RemoveReceiver("x");
    // The entry of a, the first "x", is gone, while c under the same name stays in its place after
    // b.
    EXPECT_EQ(this->Reached(), (std::vector<std::string>{"b", "c"}));
    this->registry.RemoveReceiver("x");
    EXPECT_EQ(this->Reached(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(RegisteredNames(this->registry.receivers), std::vector<std::string>{"y"});
}

TYPED_TEST(RegistrationTest, RemovalMessages)
{
    testing::internal::CaptureStdout();
    this->registry.RemoveReceiver("MiApp");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), EMPTY);

    this->registry.AddReceiver(&this->a, "MiApp");
    // The list holds an entry now. The empty-list message depends on the list alone, not on
    // whether the name was found.
    testing::internal::CaptureStdout();
    this->registry.RemoveReceiver("otro");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "an unknown name is no message";
    EXPECT_EQ(this->Reached(), (std::vector<std::string>{"a"}));

    this->registry.RemoveReceiver("MiApp");
    testing::internal::CaptureStdout();
    this->registry.RemoveReceiver("MiApp");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), EMPTY);
    // Dispatching with no receivers left is allowed and reaches nobody.
    EXPECT_TRUE(this->Reached().empty());
}

// The caller's string is changed and freed right after registering; the
// registry goes on with its own copy.
TYPED_TEST(RegistrationTest, KeepsItsOwnCopyOfTheIdentifier)
{
    // On the heap, so that the string can really be freed while its entry is still registered.
    auto* name = new std::string("caja de texto numero 1");
    this->registry.AddReceiver(&this->a, name->c_str());
    (*name)[0] = 'C';
    delete name;

    EXPECT_EQ(RegisteredNames(this->registry.receivers), std::vector<std::string>{"caja de texto numero 1"});
    this->registry.RemoveReceiver("caja de texto numero 1");
    EXPECT_TRUE(this->Reached().empty());
}

TYPED_TEST(RegistrationTest, EmptyIdentifierIsAnIdentifierLikeAnother)
{
    this->registry.AddReceiver(&this->a, "");
    this->registry.AddReceiver(&this->b, "b");
    this->registry.RemoveReceiver("");
    EXPECT_EQ(this->Reached(), (std::vector<std::string>{"b"}));
}

} // namespace

namespace {

// A null name means "no receiver name" here as in the scene registry:
// nothing is registered or removed and nothing is written.
// On an empty registry the empty-list message comes first, whatever the name.
TYPED_TEST(RegistrationTest, NullNamesRegisterAndRemoveNothing)
{
    testing::internal::CaptureStdout();
    this->registry.AddReceiver(&this->a, nullptr);
    this->registry.RemoveReceiver(nullptr);
    this->registry.AddReceiver(&this->b, "b");
    this->registry.RemoveReceiver(nullptr);
    // The message appears exactly once. The first removal finds the list empty, as the null name
    // before it registered nothing; the second finds b there and writes nothing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), EMPTY);
    EXPECT_EQ(this->Reached(), (std::vector<std::string>{"b"}));
}

TYPED_TEST(RegistrationTest, ForgetRemovesEveryEntryOfTheReceiverSilently)
{
    // Takes up the duplicate message that the second "uno" causes.
    testing::internal::CaptureStdout();
    this->registry.AddReceiver(&this->a, "uno");
    this->registry.AddReceiver(&this->b, "dos");
    this->registry.AddReceiver(&this->a, "tres");
    this->registry.AddReceiver(&this->c, "uno");
    testing::internal::GetCapturedStdout();

    testing::internal::CaptureStdout();
    this->registry.ForgetReceiver(&this->a);
    // The first call already took both entries of a, "uno" and "tres"; asking again finds none and
    // is no error.
    this->registry.ForgetReceiver(&this->a);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Entries are matched by receiver and not by name, so the "uno" that belongs to c stays.
    EXPECT_EQ(RegisteredNames(this->registry.receivers), (std::vector<std::string>{"dos", "uno"}));
    EXPECT_EQ(this->Reached(), (std::vector<std::string>{"b", "c"}));
}

} // namespace
