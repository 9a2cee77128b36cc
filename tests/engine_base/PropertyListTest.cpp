/*
 * Checks the conversion between typed values and property-list XML, in memory and through files.
 * One large sample holding each kind of value is written out and read back, and the first half of
 * its text also serves as damaged input. Other tests read hand-written text, feed in malformed
 * documents and probe the nesting limit from both sides. Failure is reported as an empty optional,
 * and for bad text with a log line as well.
 */
#include "engine/base/PropertyList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestFiles.h"
#include "engine/base/FileUtils.h"
#include "platform/log/AndroidLog.h"

namespace engine {
// Failures show the value as property-list text.
void PrintTo(const Value& v, std::ostream* os) { *os << PropertyList::toXml(v).value_or("(too deep to print)"); }
}  // namespace engine

namespace {

using engine::PropertyList;
using engine::Value;

// Collects values at the edge of what text can carry: integer limits, the smallest double,
// infinity, control characters, carriage returns, markup and blank strings. A plain XML writer
// would lose or alter several of these, since parsers normalise line ends and XML 1.0 forbids most
// control characters.
Value everyKindOfValue() {
    Value::Bytes bytes;
    // All 256 byte values, so that no byte is altered by the base64 step.
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<uint8_t>(i));
    // Empty containers are included because they have no children from which a reader could tell
    // their kind.
    Value::Dictionary nested{
        {"empty array", Value(Value::Array{})},
        {"empty dict", Value(Value::Dictionary{})},
        {"entries", Value(Value::Array{Value(Value::Array{Value("1"), Value("12"), Value("2017"), Value("0")}),
                                       Value(Value::Dictionary{{"deep", Value(int64_t{3})}})})},
    };
    return Value(Value::Dictionary{
        {"yes", Value(true)},
        {"no", Value(false)},
        {"zero", Value(0)},
        {"negative", Value(-42)},
        {"int64 max", Value(std::numeric_limits<int64_t>::max())},
        {"int64 min", Value(std::numeric_limits<int64_t>::min())},
        {"tenth", Value(0.1)},
        {"huge", Value(-2.5e300)},
        {"tiny", Value(std::numeric_limits<double>::denorm_min())},
        {"infinity", Value(std::numeric_limits<double>::infinity())},
        {"not a number", Value(std::nan(""))},
        {"German", Value("Größe übrig")},
        {"Russian", Value("Новая игра")},
        {"Arabic", Value("لعبة جديدة")},
        {"emoji", Value("🂡 ♠")},
        {"markup", Value("<dict> & \"quotes\" 'single' ]]>")},
        {"spaces", Value("  padded  ")},
        {"only spaces", Value("   ")},
        {"lines", Value("one\ntwo\r\nthree\rfour\ttab")},
        {"control", Value("\x01\x1f\x7f")},
        {"empty", Value("")},
        {"", Value("empty key")},
        {"when", Value::date("2017-03-01T12:00:00Z")},
        {"bytes", Value(bytes)},
        {"nested", Value(nested)},
    });
}

TEST(PropertyListTest, EveryValueTypeRoundTripsThroughText) {
    const Value original = everyKindOfValue();
    auto xml = PropertyList::toXml(original);
    ASSERT_TRUE(xml.has_value());
    auto read = PropertyList::readText(*xml);
    ASSERT_TRUE(read.has_value());
    // Compared key by key first, so a failure names the entry; the comparison of the whole then
    // catches extra entries. The sample contains a NaN, so equality of values has to treat two
    // NaNs as equal, unlike plain doubles.
    for (const auto& [key, value] : original.asDictionary()) EXPECT_EQ(*read->find(key), value) << key;
    EXPECT_EQ(*read, original);

    // Types survive, not just values.
    EXPECT_EQ(read->find("zero")->type(), Value::Type::Integer);
    EXPECT_EQ(read->find("tenth")->type(), Value::Type::Real);
    EXPECT_EQ(read->find("when")->type(), Value::Type::Date);
    EXPECT_EQ(read->find("bytes")->type(), Value::Type::Data);
    EXPECT_TRUE(std::isnan(read->find("not a number")->asReal()));
}

TEST(PropertyListTest, FilesRoundTripByAbsolutePathAndThroughTheSearchPaths) {
    testfiles::TempDir dir;
    const Value record(Value::Dictionary{{"Array", Value(Value::Array{Value("1"), Value("0"), Value("117")})}});
    ASSERT_TRUE(PropertyList::writeFile(record, dir / "startDay.plist"));
    EXPECT_EQ(PropertyList::readFile(dir / "startDay.plist"), record);

    // Placed in a subfolder that is then made a search path, so the bare name below can be found
    // only through the search.
    testfiles::writeFile(dir / "lan/de.plist", *PropertyList::toXml(Value(Value::Dictionary{{"newGame", Value("Neues Spiel")}})));
    auto& files = engine::FileUtils::shared();
    // The shared object serves the whole test program. Its paths are restored before the first
    // ASSERT, which could leave the function early.
    const auto savedPaths = files.getSearchPaths();
    files.setSearchPaths({dir / "lan"});
    auto table = PropertyList::readDictionary("de.plist");
    files.setSearchPaths(savedPaths);
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->at("newGame").asString(), "Neues Spiel");
}

TEST(PropertyListTest, ReadsHandWrittenFilesLikeTheAssets) {
    // Indentation, a comment inside a string, CDATA, a doctype and wrapped base64.
    const char* text = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist SYSTEM "PropertyList-1.0.dtd">
<plist version="1.0">
  <dict>
    <key>frames</key>
    <dict>
      <key>cardBack_1.png</key>
      <dict>
        <key>frame</key> <string>{{2,2},{80,112}}</string>
        <key>rotated</key> <false/>
      </dict>
    </dict>
    <key>metadata</key>
    <dict>
      <key>format</key> <integer> 2 </integer>
      <key>scale</key> <real>1.5</real>
      <key>name</key> <string>Karten<!-- note -->deck<![CDATA[ <6> ]]></string>
      <key>blob</key> <data>
        AAEC
        /w==
      </data>
    </dict>
  </dict>
</plist>)";
    auto v = PropertyList::readText(text);
    ASSERT_TRUE(v.has_value());
    const Value* frame = v->find("frames")->find("cardBack_1.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->find("frame")->asString(), "{{2,2},{80,112}}");
    EXPECT_EQ(frame->find("rotated")->type(), Value::Type::Bool);
    const Value* meta = v->find("metadata");
    // The blanks around the 2 in the source are ignored for numbers, while strings keep theirs.
    EXPECT_EQ(meta->find("format")->asInteger(), 2);
    EXPECT_EQ(meta->find("scale")->asReal(), 1.5);
    // The comment vanishes and joins "Karten" and "deck"; the CDATA part adds " <6> " with its
    // blanks and angle brackets unchanged.
    EXPECT_EQ(meta->find("name")->asString(), "Kartendeck <6> ");
    // The line break and indentation inside the base64 text are skipped: "AAEC" gives 0, 1, 2 and
    // "/w==" gives 255.
    EXPECT_EQ(meta->find("blob")->asData(), (Value::Bytes{0, 1, 2, 255}));
}

// The leaf counts as one level, so depth 3 gives two arrays around it. The text is built with
// loops, so the helper itself copes with any depth.
std::string nested(int depth, const std::string& leaf = "<string>x</string>") {
    std::string s;
    for (int i = 1; i < depth; ++i) s += "<array>";
    s += leaf;
    for (int i = 1; i < depth; ++i) s += "</array>";
    return "<plist>" + s + "</plist>";
}

TEST(PropertyListTest, MalformedInputFailsCleanlyWithALogLine) {
    const std::string valid = *PropertyList::toXml(everyKindOfValue());
    struct Case {
        const char* what;
        std::string text;
    };
    // Each entry breaks one rule. The overflowing integer is exactly one above the largest int64,
    // and the deepest entry would exhaust the stack of a parser that recursed without a limit.
    const Case cases[] = {
        {"empty", ""},
        {"not XML", "\x89PNG\r\n\x1a\n binary"},
        {"cut short", valid.substr(0, valid.size() / 2)},
        {"no value", "<plist version=\"1.0\"></plist>"},
        {"unknown element", "<plist><dict><key>a</key><color>red</color></dict></plist>"},
        {"value without key", "<plist><dict><string>a</string></dict></plist>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"bad integer", "<plist><integer>12abc</integer></plist>"},
        {"empty integer", "<plist><integer></integer></plist>"},
        {"integer overflow", "<plist><integer>9223372036854775808</integer></plist>"},
        {"bad real", "<plist><real>1.5.2</real></plist>"},
        {"too deep", nested(PropertyList::kMaxDepth + 1)},
        {"far too deep", nested(200000)},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a line logged for an earlier one cannot satisfy the
        // check.
        platform::LogCapture capture;
        EXPECT_FALSE(PropertyList::readText(c.text).has_value()) << c.what;
        EXPECT_TRUE(capture.contains("PropertyList")) << c.what;
    }
    // The limit itself is still allowed; together with the "too deep" case this fixes the boundary
    // to one level.
    EXPECT_TRUE(PropertyList::readText(nested(PropertyList::kMaxDepth)).has_value());
}

TEST(PropertyListTest, MissingFilesAndNonDictionaryRootsGiveNoDictionary) {
    testfiles::TempDir dir;
    testfiles::writeFile(dir / "list.plist", "<plist><array><string>a</string></array></plist>");
    EXPECT_FALSE(PropertyList::readFile(dir / "missing.plist").has_value());
    EXPECT_FALSE(PropertyList::readDictionary(dir / "missing.plist").has_value());
    EXPECT_TRUE(PropertyList::readFile(dir / "list.plist").has_value());
    // The same file was readable as a plain value just above, so it is the array at the root that
    // is refused here.
    EXPECT_FALSE(PropertyList::readDictionary(dir / "list.plist").has_value());
}

TEST(PropertyListTest, WritingRefusesValuesNestedTooDeeplyAndKeepsTheOldFile) {
    testfiles::TempDir dir;
    const std::string path = dir / "challangesComplete.plist";
    testfiles::writeFile(path, "old");
    Value deep("leaf");
    // Wraps the leaf kMaxDepth times. With the leaf's own level that is one more than allowed.
    for (int i = 0; i < PropertyList::kMaxDepth; ++i) deep = Value(Value::Array{deep});
    EXPECT_FALSE(PropertyList::toXml(deep).has_value());
    // The refusal has to come before the file is touched, or the old contents would be lost.
    EXPECT_FALSE(PropertyList::writeFile(deep, path));
    EXPECT_EQ(testfiles::readFile(path), "old");
}

}  // namespace
