/*
 * Checks the conversion between UTF-8 and the modified form used by JNI, and the Java call helpers
 * on a host without a virtual machine. One table of valid texts is run in both directions;
 * malformed input has a table for each direction, with replacement characters in the expected
 * output. The call tests register host handlers by method name, and teardown clears the names they
 * use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/jni/HostHandlers.h"
#include "platform/jni/JavaGlue.h"
#include "platform/jni/ModifiedUtf8.h"
#include "platform/jni/StaticCall.h"

namespace {

using namespace std::string_literals;
using platform::jni::HostArg;

struct Utf8Pair {
    const char* what;
    std::string utf8;
    // Differs from utf8 in two cases: NUL takes two bytes, and a code point above U+FFFF takes six
    // instead of four, as two surrogates of three bytes each.
    std::string modified;
};

// Well-formed texts, identical after a round trip either way.
const Utf8Pair kWellFormed[] = {
    {"empty", "", ""},
    {"ascii", "Freecell 1.0", "Freecell 1.0"},
    {"embedded NUL", "a\0b"s, "a\xC0\x80" "b"},
    {"two-byte", "caf\xC3\xA9", "caf\xC3\xA9"},
    {"three-byte", "\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},
    {"last BMP", "\xEF\xBF\xBF", "\xEF\xBF\xBF"},
    {"first supplementary", "\xF0\x90\x80\x80", "\xED\xA0\x80\xED\xB0\x80"},
    {"emoji between text", "a\xF0\x9F\x98\x80z", "a\xED\xA0\xBD\xED\xB8\x80z"},
    {"last code point", "\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},
};

TEST(ModifiedUtf8, ConvertsWellFormedTextBothWays) {
    for (const auto& c : kWellFormed) {
        EXPECT_EQ(platform::jni::toModifiedUtf8(c.utf8), c.modified) << c.what;
        EXPECT_EQ(platform::jni::fromModifiedUtf8(c.modified), c.utf8) << c.what;
    }
}

struct Repair {
    const char* what;
    std::string input;
    std::string output;
};

const std::string kFffd = "\xEF\xBF\xBD";

TEST(ModifiedUtf8, ReplacesMalformedUtf8SoJavaGetsValidText) {
    // Each rejected byte gets its own replacement, so an encoded surrogate gives three, while
    // valid neighbours stay. The two-byte NUL is rejected as well, being valid only in the
    // modified form.
    const Repair cases[] = {
        {"stray continuation", "a\x80z", "a" + kFffd + "z"},
        {"truncated at end", "a\xE2\x82", "a" + kFffd + kFffd},
        {"overlong slash", "\xC0\xAF", kFffd + kFffd},
        {"overlong NUL", "\xC0\x80", kFffd + kFffd},
        {"encoded surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
        {"above U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
        {"invalid lead", "\xFF" "a", kFffd + "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::jni::toModifiedUtf8(c.input), c.output) << c.what;
}

TEST(ModifiedUtf8, ReplacesUnpairedSurrogatesFromJava) {
    // An unpaired surrogate is a complete three-byte unit and gives one replacement; a truncated
    // sequence gives one for each byte. Of two highs before a low, the first is replaced and the
    // second forms the pair.
    const Repair cases[] = {
        {"lone high", "\xED\xA0\xBDx", kFffd + "x"},
        {"high at end", "x\xED\xA0\xBD", "x" + kFffd},
        {"lone low", "\xED\xB8\x80", kFffd},
        {"low before high", "\xED\xB8\x80\xED\xA0\xBD", kFffd + kFffd},
        {"two highs then low", "\xED\xA0\xBD\xED\xA0\xBD\xED\xB8\x80", kFffd + "\xF0\x9F\x98\x80"},
        {"truncated", "\xE2\x82", kFffd + kFffd},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::jni::fromModifiedUtf8(c.input), c.output) << c.what;
}

// Without a VM the glue finds nothing, and calls go to the host's stand-ins.
class JavaGlueWithoutVm : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running against a real VM.
    void SetUp() override { ASSERT_FALSE(platform::jni::hasJavaVM()); }
    void TearDown() override {
        // Handlers capture locals of the test by reference, so none may stay registered for a
        // later test.
        platform::jni::setHostHandler("ask", {});
        platform::jni::setHostHandler("tell", {});
    }
};

TEST_F(JavaGlueWithoutVm, LookupsFailAndUnhandledCallsAreNoOps) {
    EXPECT_EQ(platform::jni::currentEnv(), nullptr);
    EXPECT_FALSE(platform::jni::findStaticMethod("a/B", "ask", "()Z"));
    EXPECT_FALSE(platform::jni::callStaticBoolean("a/B", "ask", "()Z"));
    platform::jni::callStaticVoid("a/B", "tell", "(I)V", 3);
}

TEST_F(JavaGlueWithoutVm, HostHandlerGetsArgumentsInOrderAndAnswers) {
    std::vector<HostArg> seen;
    platform::jni::setHostHandler("ask", [&](std::span<const HostArg> args) {
        seen.assign(args.begin(), args.end());
        return true;
    });
    // A null C string must still fill its own place, so that the handler sees three arguments.
    const char* none = nullptr;
    EXPECT_TRUE(platform::jni::callStaticBoolean("a/B", "ask", "(Ljava/lang/String;ILjava/lang/String;)Z", "x\xC3\xA9",
                                                 -7, none));
    EXPECT_EQ(seen, (std::vector<HostArg>{"x\xC3\xA9"s, -7, ""s}));

    platform::jni::setHostHandler("ask", {});
    // With the handler gone, the call falls back to false.
    EXPECT_FALSE(platform::jni::callStaticBoolean("a/B", "ask", "()Z"));
}

TEST_F(JavaGlueWithoutVm, VoidCallRunsTheHandlerOfItsOwnMethodOnly) {
    int tells = 0;
    int asks = 0;
    // The comma operator counts the call and then yields the answer, which a void call ignores.
    platform::jni::setHostHandler("tell", [&](std::span<const HostArg>) { return ++tells, false; });
    platform::jni::setHostHandler("ask", [&](std::span<const HostArg>) { return ++asks, true; });
    platform::jni::callStaticVoid("a/B", "tell", "()V");
    EXPECT_EQ(tells, 1);
    EXPECT_EQ(asks, 0);
}

}  // namespace
