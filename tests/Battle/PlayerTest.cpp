// The players are chosen by name in one place, for the headless host, the desktop's demo and the
// balance tool alike.
#include <gtest/gtest.h>

#include "Battle/AutoPlayer.h"
#include "Battle/HumanPlayer.h"
#include "Battle/Player.h"

// Checks that the factory, the existence test and the list of names agree with one another. Names
// match exactly: a capital letter or an empty name gives neither kind of player.
TEST(PlayerTest, ANameGivesItsPlayer) {
    struct Case {
        const char* name;
        bool builtIn;
        bool human;
    };
    for (const Case& c : {Case{"built-in", true, false}, Case{"practised", false, true}, Case{"beginner", false, true},
                          Case{"", false, false}, Case{"Practised", false, false}, Case{"human", false, false}}) {
        const auto player = Player::create(c.name, 7);
        EXPECT_EQ(Player::exists(c.name), c.builtIn || c.human) << c.name;
        // A dynamic_cast of a null pointer gives null, so a name that makes no player counts as
        // neither type here.
        EXPECT_EQ(dynamic_cast<AutoPlayer*>(player.get()) != nullptr, c.builtIn) << c.name;
        const auto* human = dynamic_cast<HumanPlayer*>(player.get());
        EXPECT_EQ(human != nullptr, c.human) << c.name;
        if (human) {
            EXPECT_EQ(human->skill().name, c.name);
        }
    }
}

TEST(PlayerTest, EveryNameListedIsOneItMakes) {
    const auto names = Player::names();
    // Stops the test here when the list is empty, as front() needs at least one element.
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "built-in");
    for (const std::string& name : names) {
        EXPECT_TRUE(Player::exists(name)) << name;
        EXPECT_NE(Player::create(name), nullptr) << name;
    }
}
