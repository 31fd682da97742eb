// Host methods looked up by name and signature: what happens when the host lacks one.
#include <gtest/gtest.h>

#include "engine/HostCalls.h"

using engine::HostCalls;

namespace {

// The HostCalls instance is shared by the whole process, so methods and recorded calls are cleared
// on both sides of a test. The handlers capture local variables of a test by reference and must
// not stay registered once it ends.
class HostCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        hosts().clear();
        hosts().takeCalls();
    }
    void TearDown() override {
        hosts().clear();
        hosts().takeCalls();
    }
    static HostCalls& hosts() { return HostCalls::getInstance(); }
};

TEST_F(HostCallsTest, AMissingMethodIsNotCalledAndQueriesGiveTheirFallback) {
    int calls = 0;
    hosts().registerMethod("getMarketCode", "()I", [&](const std::vector<int64_t>&) {
        ++calls;
        return 3;
    });
    hosts().registerMethod("purchase", "(JZ)V", [&](const std::vector<int64_t>&) {
        ++calls;
        return 0;
    });
    // A method is found by name and signature together. The misses are an unknown name, a known
    // name with another return type, one with other parameters, and empty strings.
    const struct {
        const char* name;
        const char* signature;
    } misses[] = {{"startBanner", "()V"}, {"getMarketCode", "()V"}, {"purchase", "(J)V"}, {"", ""}};
    for (const auto& m : misses) {
        SCOPED_TRACE(m.name);
        EXPECT_FALSE(hosts().hasMethod(m.name, m.signature));
        EXPECT_FALSE(hosts().callVoid(m.name, m.signature, {1, 2}));
        // Neither handler returns -7, so this value can only be the fallback. The two callBool
        // lines show a given fallback of true and the default of false.
        EXPECT_EQ(hosts().callInt(m.name, m.signature, -7), -7);
        EXPECT_TRUE(hosts().callBool(m.name, m.signature, true));
        EXPECT_FALSE(hosts().callBool(m.name, m.signature));
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(hosts().takeCalls().empty());  // only calls made are recorded
}

TEST_F(HostCallsTest, MadeCallsRunAndAreRecordedWithTheirArguments) {
    std::vector<int64_t> seen;
    // The signatures use JNI notation: (JZ)V takes a long and a boolean and returns nothing. The
    // handler still returns a number, because all handlers share one shape.
    hosts().registerMethod("purchase", "(JZ)V", [&](const std::vector<int64_t>& args) {
        seen = args;
        return 0;
    });
    hosts().registerMethod("getMarketCode", "()I", [](const std::vector<int64_t>&) { return 2; });
    hosts().registerMethod("isLastestVersion", "()Z", [](const std::vector<int64_t>&) { return 1; });
    // Cut to 32 bits it would arrive as 705032705.
    const int64_t product = 5000000001LL;  // wider than int
    EXPECT_TRUE(hosts().callVoid("purchase", "(JZ)V", {product, 1}));
    EXPECT_EQ(seen, (std::vector<int64_t>{product, 1}));
    EXPECT_EQ(hosts().callInt("getMarketCode", "()I", 0), 2);
    EXPECT_TRUE(hosts().callBool("isLastestVersion", "()Z"));

    // Taking the calls hands them over in the order they were made and empties the record, as the
    // second take below shows.
    const auto calls = hosts().takeCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "purchase");
    EXPECT_EQ(calls[0].args, (std::vector<int64_t>{product, 1}));
    EXPECT_EQ(calls[1].name, "getMarketCode");
    EXPECT_EQ(calls[2].name, "isLastestVersion");
    EXPECT_TRUE(hosts().takeCalls().empty());

    hosts().clear();  // the host went away: nothing is called any more
    EXPECT_FALSE(hosts().callVoid("purchase", "(JZ)V", {product, 1}));
    // The fallback 0 comes back instead of the 2 that the handler gave before.
    EXPECT_EQ(hosts().callInt("getMarketCode", "()I", 0), 0);
}

}  // namespace
