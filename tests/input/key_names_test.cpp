#include "input/hid_keymap.h"
#include "input/key_names.h"
#include "input/virtual_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KeyNamesTest, NamesKeysAsASpanishKeyboardLabelsThem)
{
    const struct {
        int key;
        const char* name;
    } cases[] = {
        {'A', "A"},
        {'Z', "Z"},
        {'0', "0"},
        {'9', "9"},
        {PELKKey::F1, "F1"},
        {PELKKey::F12, "F12"},
        {PELKKey::F24, "F24"},
        {PELKKey::HOME, "Inicio"},
        {PELKKey::END, "Fin"},
        {PELKKey::DELETE, "Supr"},
        {PELKKey::PAGE_UP, "Re P\xE1g"},
        {PELKKey::PAGE_DOWN, "Av P\xE1g"},
        {PELKKey::SHIFT, "May\xFAs"},
        {PELKKey::RIGHT_ALT, "Alt Gr"},
        {PELKKey::NUMPAD_0, "Num 0"},
        {PELKKey::NUMPAD_0 + 7, "Num 7"},
        {PELKKey::NUMPAD_DIVIDE, "Num /"},
        {PELKKey::OEM_3, "\xD1"},
        {PELKKey::ENTER, "Intro"},
    };
    for (const auto& c : cases) {
        const char* const name = PELKKeyName(c.key);
        ASSERT_NE(name, nullptr) << c.key;
        EXPECT_EQ(std::string(name), c.name) << c.key;
    }
}

TEST(KeyNamesTest, CodesThatNameNoKeyGiveNull)
{
    for (const int key : {-1, 0, 0x07, 0x5E, 0x88, 0xFF, 256, 1 << 30}) {
        EXPECT_EQ(PELKKeyName(key), nullptr) << key;
    }
}

// A key-binding menu can show every key a device delivers.
TEST(KeyNamesTest, EveryKeyTheDevicesDeliverHasAName)
{
    for (int usage = 0; usage < 256; ++usage) {
        for (const bool numLock : {false, true}) {
            const int key = pelk::detail::VirtualKeyFromUsage(usage, numLock);
            if (key != 0) {
                EXPECT_NE(PELKKeyName(key), nullptr) << "usage " << usage << " key " << key;
            }
        }
    }
}

} // namespace
