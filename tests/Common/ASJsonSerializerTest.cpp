// The JSON layer: parsing text, and a serialisable object there and back.
#include <string>

#include <gtest/gtest.h>

#include "Common/ASJsonSerializer.h"
#include "Common/JDataLogIn.h"

namespace {

// The four values all differ from the defaults, so a field dropped on the way would show. 1.5 is
// exact in binary, which lets the test compare for equality.
TEST(ASJsonSerializerTest, ObjectRoundTripKeepsEveryField) {
    JDataLogIn original;
    original.testintA = 7;
    original.testfloatA = 1.5;
    original.teststringA = "ab";
    original.testboolA = true;
    std::string text;
    ASSERT_TRUE(ASJsonSerializer::Serialize(&original, text));
    EXPECT_NE(text.find("\n   "), std::string::npos) << "styled, indented output: " << text;

    JDataLogIn copy;
    ASSERT_TRUE(ASJsonSerializer::Deserialize(&copy, text));
    EXPECT_EQ(copy.testintA, 7);
    EXPECT_EQ(copy.testfloatA, 1.5);
    EXPECT_EQ(copy.teststringA, "ab");
    EXPECT_TRUE(copy.testboolA);
}

// The fields are filled first to show that missing keys overwrite old values with defaults instead
// of leaving them as they were.
TEST(ASJsonSerializerTest, EmptyObjectGivesTheDefaults) {
    JDataLogIn object;
    object.testintA = 3;
    object.testfloatA = 2.0;
    object.teststringA = "x";
    object.testboolA = true;
    std::string text = "{}";
    ASSERT_TRUE(ASJsonSerializer::Deserialize(&object, text));
    EXPECT_EQ(object.testintA, 0);
    EXPECT_EQ(object.testfloatA, 0.0);
    EXPECT_EQ(object.teststringA, "");
    EXPECT_FALSE(object.testboolA);
}

// Nothing is converted between kinds: the string "7" does not become 7, nor does the number 1
// become true. The call still succeeds, even when the root is an array with no keys to look up.
TEST(ASJsonSerializerTest, KeysOfTheWrongKindReadAsDefaults) {
    JDataLogIn object;
    std::string text = R"({"testintA": "7", "testfloatA": [1], "teststringA": 5, "testboolA": 1})";
    ASSERT_TRUE(ASJsonSerializer::Deserialize(&object, text));
    EXPECT_EQ(object.testintA, 0);
    EXPECT_EQ(object.testfloatA, 0.0);
    EXPECT_EQ(object.teststringA, "");
    EXPECT_FALSE(object.testboolA);

    std::string array = "[1, 2]";
    EXPECT_TRUE(ASJsonSerializer::Deserialize(&object, array));
    EXPECT_EQ(object.testintA, 0);
}

TEST(ASJsonSerializerTest, TextThatIsNotJsonFailsAndLeavesTheObjectAlone) {
    // Plain text, an object cut off after its colon, and 3000 arrays opened and not closed: the
    // deep nesting too must come back as false, not as a crash or an exception.
    for (std::string text : {std::string("not json"), std::string("{\"testintA\": "), std::string(3000, '[')}) {
        Json::Value root;
        EXPECT_FALSE(ASJsonSerializer::Deserialize(text, root)) << text.substr(0, 20);

        JDataLogIn object;
        object.testintA = 42;
        EXPECT_FALSE(ASJsonSerializer::Deserialize(&object, text));
        // Still 42 and not 0, so parsing fails before any field is written, unlike the empty
        // object above.
        EXPECT_EQ(object.testintA, 42);
    }
}

TEST(ASJsonSerializerTest, CommentsAreAcceptedAndNullObjectsRefused) {
    std::string text = "// tables may explain themselves\n[1, /* two */ 2]";
    Json::Value root;
    ASSERT_TRUE(ASJsonSerializer::Deserialize(text, root));
    EXPECT_EQ(root.size(), 2u);

    std::string out = "unchanged";
    // A refused object leaves the output text as it was, so a caller's earlier content survives.
    EXPECT_FALSE(ASJsonSerializer::Serialize(nullptr, out));
    EXPECT_EQ(out, "unchanged");
    EXPECT_FALSE(ASJsonSerializer::Deserialize(nullptr, text));
}

}  // namespace
