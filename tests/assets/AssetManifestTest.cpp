// The generated asset tree holds every name the manifest lists, in the formats the game reads.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "AssetFiles.h"
#include "Manifest.h"
#include "engine/base/PropertyList.h"
#include "engine/renderer/Image.h"

namespace assets_test {
namespace {

// These names are also the directories under the asset root and the keys of the loaded sheet map.
const std::vector<std::string> kSets = {"sd", "hd"};
const std::vector<std::string> kLanguages = {"de", "fr", "it", "es", "ru", "pt", "nl", "ar", "en"};
const std::vector<std::string> kSharedSheets = {"SolitaireSheet", "AppSpecPlist", "BackBlacks"};
// The loading screen's own small sheet: it repeats the app sheet's loading frames on purpose
// (the same images), so it is no shared sheet.
const std::string kLoadingSheet = "LoadingSheet";

std::vector<std::string> deckSheets() {
    std::vector<std::string> out;
    for (int i = 1; i <= 6; ++i) out.push_back("Kartendeck_" + std::to_string(i));
    return out;
}

std::vector<ManifestEntry> manifest() {
    std::ifstream in(FREECELL_ASSET_MANIFEST);
    std::stringstream text;
    text << in.rdbuf();
    return parseManifest(text.str());
}

// Malformed lines have the kind "error" and so drop out here; HasNoMalformedLines reports them.
std::vector<ManifestEntry> entriesOf(const std::string& kind) {
    std::vector<ManifestEntry> out;
    for (auto& e : manifest())
        if (e.kind == kind) out.push_back(e);
    return out;
}

std::string where(const ManifestEntry& e) { return "manifest line " + std::to_string(e.line) + ": " + e.name; }

// Both sets' sheets, loaded once for all tests.
class AssetSets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_FALSE(assetRoot().empty()) << "FREECELL_ASSET_DIR is not set";
        // Parsing every sheet is shared by the whole suite: the map is built before its first test
        // and deleted after its last, so tests must treat it as read-only.
        sheets_ = new std::map<std::string, std::map<std::string, Sheet>>();
        std::vector<std::string> names = kSharedSheets;
        names.push_back(kLoadingSheet);
        for (auto& d : deckSheets()) names.push_back(d);
        for (const auto& set : kSets)
            for (const auto& name : names) {
                auto sheet = readSheet(assetRoot() + "/" + set + "/" + name + ".plist");
                // A sheet that fails to parse is left out rather than reported here.
                // SheetsMatchTheirTexturesAndKeepFramesInside counts the sheets of each set and so
                // reveals the gap.
                if (sheet) (*sheets_)[set][name] = std::move(*sheet);
            }
    }
    static void TearDownTestSuite() {
        delete sheets_;
        sheets_ = nullptr;
    }
    // A set with no loaded sheet yields an empty map, since operator[] inserts one.
    static const std::map<std::string, Sheet>& sheetsOf(const std::string& set) { return (*sheets_)[set]; }

    static bool holds(const std::string& set, const std::string& sheet, const std::string& frame) {
        const auto& s = sheetsOf(set);
        const auto it = s.find(sheet);
        // A missing sheet counts as not holding the frame, so the caller's expectation fails with
        // the manifest line instead of an exception.
        return it != s.end() && it->second.frames.count(frame) > 0;
    }

    // The sheets a manifest sheet name stands for, all of which must hold the frame; for
    // "any", one of the shared sheets or every deck.
    static bool satisfied(const std::string& set, const ManifestEntry& e) {
        if (e.sheet == "Kartendeck" || e.sheet == "any") {
            // A deck frame must be in all six decks, because any of them may be the one in use.
            // With five of six, "Kartendeck" fails at once, while "any" can still pass through a
            // shared sheet.
            bool everyDeck = true;
            for (auto& d : deckSheets()) everyDeck = everyDeck && holds(set, d, e.name);
            if (e.sheet == "Kartendeck" || everyDeck) return everyDeck;
            for (auto& s : kSharedSheets)
                if (holds(set, s, e.name)) return true;
            return false;
        }
        // Any other name is taken literally as one sheet of the set, which also lets an entry name
        // a single deck or the loading sheet.
        return holds(set, e.sheet, e.name);
    }

    static std::map<std::string, std::map<std::string, Sheet>>* sheets_;
};

std::map<std::string, std::map<std::string, Sheet>>* AssetSets::sheets_ = nullptr;

TEST(ManifestParsing, ExpandsRangesListsAndTheirCombinations) {
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    };
    // Besides ranges and lists, the cases cover an empty alternative, a blank inside an
    // alternative and an unclosed brace, which stays as literal text.
    const std::vector<Case> cases = {
        {"plain.png", {"plain.png"}},
        {"cardBack_{1..3}.png", {"cardBack_1.png", "cardBack_2.png", "cardBack_3.png"}},
        {"{a,b}{1..2}", {"a1", "a2", "b1", "b2"}},
        {"localTxt{,Fre}", {"localTxt", "localTxtFre"}},
        {"{new game,replay}", {"new game", "replay"}},
        {"open{brace", {"open{brace"}},
    };
    for (const auto& c : cases) EXPECT_EQ(expandBraces(c.text), c.expected) << c.text;
}

TEST(ManifestParsing, KeepsFrameSheetsAndReportsMalformedLines) {
    const auto entries = parseManifest("# comment\nframe Kartendeck {1..2}_Pik_1.png\nkey new game\nbogus x\nframe OnlySheet\n");
    // Five entries come from four lines after the comment: the range gives two and the key one,
    // "bogus" is an unknown kind, and the last line has a sheet but no frame name.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].sheet, "Kartendeck");
    EXPECT_EQ(entries[1].name, "2_Pik_1.png");
    EXPECT_EQ(entries[2].name, "new game");
    EXPECT_EQ(entries[3].kind, "error");
    EXPECT_EQ(entries[4].kind, "error");
}

TEST(Manifest, HasNoMalformedLines) {
    for (const auto& e : manifest()) EXPECT_NE(e.kind, "error") << where(e);
}

TEST_F(AssetSets, EveryFrameLivesInTheSheetThatDrawsIt) {
    for (const auto& set : kSets)
        for (const auto& e : entriesOf("frame")) EXPECT_TRUE(satisfied(set, e)) << set << ", sheet " << e.sheet << ", " << where(e);
}

// The loader uploads texture files as they decode: their colours must already be multiplied
// by alpha, and the file must say so.
TEST_F(AssetSets, TextureFilesArePremultipliedAndMarkedSo) {
    // The font page belongs to no sheet, so it is added by hand; the loop adds the texture of
    // every loaded sheet.
    std::vector<std::string> files = {"fonts/arial.png"};
    for (const auto& set : kSets)
        for (const auto& [name, sheet] : sheetsOf(set)) files.push_back(set + "/" + sheet.textureFileName);
    size_t translucent = 0;
    for (const std::string& file : files) {
        const std::optional<engine::Image> image = engine::Image::fromFile(assetRoot() + "/" + file);
        // Fatal, because the checks below dereference the image.
        ASSERT_TRUE(image) << file;
        EXPECT_TRUE(image->isPremultiplied()) << file << " lacks the mark";
        const std::vector<uint8_t>& px = image->pixels();
        size_t brighterThanAlpha = 0;
        for (size_t i = 0; i < px.size(); i += 4) {
            // Multiplying by alpha can't leave a channel above alpha. Half-transparent white is
            // (128, 128, 128, 128) when multiplied and passes; unmultiplied it is (255, 255, 255,
            // 128) and counts as one offence.
            brighterThanAlpha += std::max({px[i], px[i + 1], px[i + 2]}) > px[i + 3];
            translucent += px[i + 3] > 0 && px[i + 3] < 255;
        }
        EXPECT_EQ(brighterThanAlpha, 0u) << file << ": colours not multiplied by alpha";
    }
    // Opaque pixels meet the rule whatever was done to them, so without translucent ones the check
    // above would prove little.
    EXPECT_GT(translucent, 0u) << "no translucent pixel to check";
}

TEST_F(AssetSets, SheetsMatchTheirTexturesAndKeepFramesInside) {
    for (const auto& set : kSets) {
        // Three shared sheets, the loading sheet and six decks make ten. Fatal, as the loop below
        // sees only sheets that were loaded.
        ASSERT_EQ(sheetsOf(set).size(), kSharedSheets.size() + 1 + 6) << set << ": a sheet is missing or malformed";
        for (const auto& [name, sheet] : sheetsOf(set)) {
            const std::string what = set + "/" + name;
            EXPECT_EQ(sheet.textureFileName, name + ".png") << what;
            EXPECT_TRUE(sheet.premultipliedAlpha) << what;
            const auto png = pngSize(assetRoot() + "/" + set + "/" + sheet.textureFileName);
            ASSERT_TRUE(png) << what;
            // The frame coordinates are relative to the size in the metadata, so a texture of
            // another size would shift or stretch each image drawn from it.
            EXPECT_EQ(*png, std::make_pair(sheet.width, sheet.height)) << what;
            EXPECT_LE(std::max(sheet.width, sheet.height), 2048) << what;
            for (const auto& [frameName, f] : sheet.frames) {
                // The frame keeps its unrotated size, so a rotated one covers swapped sides: 60 x
                // 100 takes up 100 columns and 60 rows of the texture.
                const int w = f.rotated ? f.frame.h : f.frame.w, h = f.rotated ? f.frame.w : f.frame.h;
                EXPECT_TRUE(f.frame.x >= 0 && f.frame.y >= 0 && f.frame.x + w <= sheet.width && f.frame.y + h <= sheet.height)
                    << what << " " << frameName;
                // The trimmed part has the size of the stored image and must fit in the original:
                // in a source 100 wide, a part at x = 10 may be at most 90 wide.
                EXPECT_TRUE(f.sourceColorRect.w == f.frame.w && f.sourceColorRect.h == f.frame.h &&
                            f.sourceColorRect.x + f.sourceColorRect.w <= f.sourceW &&
                            f.sourceColorRect.y + f.sourceColorRect.h <= f.sourceH)
                    << what << " " << frameName;
            }
        }
    }
}

// Texture memory is the texture's whole size: a sheet or font page is no taller than its lowest
// image needs, give or take one step of the generator's heights (16 rows) and the padding, so
// no band of empty rows is uploaded (as a height rounded up to a power of two would leave).
TEST_F(AssetSets, TexturesEndBelowTheirLowestImage) {
    // The comparison below is strict, so up to 17 unused rows pass: with the lowest image ending
    // at row 1000, the texture may be 1017 rows high, but not 1018.
    constexpr int kSlack = 16 + 2;
    struct Texture {
        std::string what;
        int height;
        int lowestBottom;
    };
    std::vector<Texture> textures;
    for (const auto& set : kSets)
        for (const auto& [name, sheet] : sheetsOf(set)) {
            int bottom = 0;
            // A rotated frame reaches down by its width, not its height.
            for (const auto& [frameName, f] : sheet.frames) bottom = std::max(bottom, f.frame.y + (f.rotated ? f.frame.w : f.frame.h));
            textures.push_back({set + "/" + name, sheet.height, bottom});
        }
    const auto font = readBitmapFont(assetRoot() + "/fonts/arial.fnt");
    ASSERT_TRUE(font);
    int bottom = 0;
    for (const auto& [id, g] : font->glyphs) bottom = std::max(bottom, g.y + g.h);
    // The font's height comes from its own description; the BitmapFont test checks that this
    // equals the height of the PNG.
    textures.push_back({"fonts/" + font->pageFile, font->scaleH, bottom});
    for (const Texture& t : textures) EXPECT_LT(t.height - t.lowestBottom, kSlack) << t.what << " is " << t.height << " rows high";
}

TEST_F(AssetSets, HdFramesAreTwiceTheSdSize) {
    for (const auto& [name, sd] : sheetsOf("sd")) {
        const auto hd = sheetsOf("hd").find(name);
        // Fatal, because the iterator is dereferenced in the inner loop.
        ASSERT_NE(hd, sheetsOf("hd").end()) << name;
        for (const auto& [frameName, f] : sd.frames) {
            const auto other = hd->second.frames.find(frameName);
            ASSERT_NE(other, hd->second.frames.end()) << name << " " << frameName << " is missing in hd";
            // The untrimmed sizes are compared. Trimmed parts depend on where the pixels of each
            // set end, so they need not be exactly double.
            EXPECT_EQ(other->second.sourceW, 2 * f.sourceW) << name << " " << frameName;
            EXPECT_EQ(other->second.sourceH, 2 * f.sourceH) << name << " " << frameName;
        }
    }
}

// The aces' first-hint glow ends at the card's top edge: above it lies the index of the card
// the ace covers in its column.
TEST_F(AssetSets, FirstHintGlowLeavesTheCardAboveUntouched) {
    for (const auto& set : kSets)
        for (const auto& deck : deckSheets()) {
            const auto& frames = sheetsOf(set).at(deck).frames;
            // A missing sheet or frame makes at() throw, which gtest reports as a failure of this
            // test.
            const Frame& glow = frames.at("Hinteffect.png");
            const Frame& face = frames.at("1_Kreuz_1.png");
            // The glow's image is taller than the card and centred on it. With a glow 140 high and
            // a card 100 high, the card spans rows 20 to 120 of the glow's image, so the visible
            // glow must start at row 20 or lower and end below row 120.
            EXPECT_GE(glow.sourceColorRect.y, (glow.sourceH - face.sourceH) / 2) << set << "/" << deck;
            EXPECT_GT(glow.sourceColorRect.y + glow.sourceColorRect.h, (glow.sourceH + face.sourceH) / 2)
                << set << "/" << deck << ": no glow below the card";
        }
}

// The bar's tab shows its frame upright while the bar is up (a tap hides the bar) and turned
// over while it is down: the frame's chevron points down.
TEST_F(AssetSets, BarTabPointsDownUpright) {
    for (const auto& set : kSets) {
        const Sheet& sheet = sheetsOf(set).at("SolitaireSheet");
        const Frame& tab = sheet.frames.at("buttonHide.png");
        const auto pixels = readPng(assetRoot() + "/" + set + "/" + sheet.textureFileName);
        ASSERT_TRUE(pixels) << set;
        // Pixel (u, v) of the stored image upright; a rotated one lies turned clockwise.
        auto pixel = [&](int u, int v) {
            // Clockwise turning makes upright rows into columns counted from the right. A 40 x 20
            // image is stored 20 wide and 40 high: its upright (0, 0) lies at stored (19, 0), and
            // (39, 19) at (0, 39).
            return tab.rotated ? pixels->at(tab.frame.x + tab.frame.h - 1 - v, tab.frame.y + u)
                               : pixels->at(tab.frame.x + u, tab.frame.y + v);
        };
        // Mean row of the chevron's white in a column of the frame (rows grow downward).
        auto whiteRow = [&](float across) {
            // The fraction refers to the untrimmed width, while pixel() counts from the trimmed
            // part. With a source 100 wide and 10 columns trimmed on the left, 0.5 gives column
            // 40.
            const int u = static_cast<int>(across * float(tab.sourceW)) - tab.sourceColorRect.x;
            double sum = 0;
            int count = 0;
            for (int y = 0; y < tab.frame.h; ++y) {
                const uint8_t* p = pixel(u, y);
                // Alpha is tested too, so only nearly opaque, nearly white pixels count, not the
                // soft edges.
                if (p[0] > 200 && p[1] > 200 && p[2] > 200 && p[3] > 200) {
                    sum += y;
                    ++count;
                }
            }
            // A real mean is never negative, so -1 can stand for a column without white.
            return count ? sum / count : -1.0;
        };
        // The centre column crosses the tip, and the one at 0.4 an arm beside it. In a chevron
        // that points down, the tip lies lower and so has the larger mean row.
        const double tip = whiteRow(0.5f), arm = whiteRow(0.4f);
        ASSERT_TRUE(tip >= 0 && arm >= 0) << set << ": no chevron";
        EXPECT_GT(tip, arm) << set << ": the chevron points up";
    }
}

TEST_F(AssetSets, SharedSheetsNeverRepeatAFrameName) {
    // The frame cache holds the shared sheets and one deck at once; a name in two of them
    // would leave one of the images unreachable.
    for (const auto& set : kSets) {
        std::map<std::string, std::string> owner;
        std::vector<std::string> names = kSharedSheets;
        // One deck stands for all here: decks share their frame names by design, but only one is
        // in the cache at a time. The loading sheet is left out because its repeats are wanted.
        names.push_back("Kartendeck_1");
        for (const auto& sheet : names)
            for (const auto& [frame, f] : sheetsOf(set).at(sheet).frames) {
                // emplace leaves an existing entry alone, so on a clash the iterator still names
                // the first sheet that had the frame, which the message prints.
                const auto [it, fresh] = owner.emplace(frame, sheet);
                EXPECT_TRUE(fresh) << set << ": " << frame << " in " << it->second << " and " << sheet;
            }
    }
}

TEST(LanguageTables, HoldEveryKeyWithTheSameFormatsAsEnglish) {
    // Matches a printf conversion with optional flags, width and precision, and the escaped "%%".
    // "%02d:%02d" gives two entries, "%02d" and "%02d"; the lists are compared in order, since the
    // arguments are passed by position.
    const std::regex conversion("%[-+ #0]*[0-9]*(\\.[0-9]+)?[dsfi%]");
    auto formats = [&](const std::string& s) {
        std::vector<std::string> out;
        for (auto it = std::sregex_iterator(s.begin(), s.end(), conversion); it != std::sregex_iterator(); ++it) out.push_back(it->str());
        return out;
    };
    const auto english = engine::PropertyList::readDictionary(assetRoot() + "/lan/en.plist");
    ASSERT_TRUE(english);
    for (const auto& lang : kLanguages) {
        const auto table = engine::PropertyList::readDictionary(assetRoot() + "/lan/" + lang + ".plist");
        ASSERT_TRUE(table) << lang;
        for (const auto& e : entriesOf("key")) {
            const auto it = table->find(e.name);
            // Fatal, as the lines below dereference the iterator; the next check likewise guards
            // asString().
            ASSERT_TRUE(it != table->end()) << lang << ", " << where(e);
            ASSERT_TRUE(it->second.isString()) << lang << ", " << where(e);
            EXPECT_FALSE(it->second.asString().empty()) << lang << ", " << where(e);
            EXPECT_EQ(formats(it->second.asString()), formats(english->at(e.name).asString())) << lang << ", " << where(e);
        }
    }
}

TEST(BitmapFont, CoversEveryCharacterOfEveryLanguageTable) {
    const auto font = readBitmapFont(assetRoot() + "/fonts/arial.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->pages, 1);
    // Glyphs are keyed by id, so a repeated id also shows up here: the map would be smaller than
    // the declared count.
    EXPECT_EQ(font->declaredCount, static_cast<int>(font->glyphs.size()));
    EXPECT_GT(font->base, 0);
    EXPECT_LE(font->base, font->lineHeight);
    const auto page = pngSize(assetRoot() + "/fonts/" + font->pageFile);
    ASSERT_TRUE(page);
    // Glyph rectangles are measured against the declared page size, which is therefore tied to the
    // real image first.
    EXPECT_EQ(*page, std::make_pair(font->scaleW, font->scaleH));
    for (const auto& [id, g] : font->glyphs)
        EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.w <= font->scaleW && g.y + g.h <= font->scaleH) << "glyph " << id;
    for (const auto& lang : kLanguages) {
        const auto table = engine::PropertyList::readDictionary(assetRoot() + "/lan/" + lang + ".plist");
        ASSERT_TRUE(table) << lang;
        std::set<uint32_t> missing;
        // Every text of the table is checked, including keys the manifest does not list.
        for (const auto& [key, value] : *table)
            for (uint32_t cp : codePoints(value.asString()))
                if (cp >= 32 && !font->glyphs.count(cp)) missing.insert(cp);
        // The set is ordered, so the message names the lowest missing code point, in hexadecimal
        // as Unicode charts do.
        EXPECT_TRUE(missing.empty()) << lang << ": " << missing.size() << " characters without a glyph, first U+" << std::hex
                                     << (missing.empty() ? 0 : *missing.begin());
    }
}

TEST(SoundBank, ParsesAndHoldsEveryEffect) {
    const auto bank = readBank(assetRoot() + "/sounds/allsoundeffects.ckb");
    ASSERT_TRUE(bank) << "the bank does not parse";
    for (const auto& e : entriesOf("effect")) {
        const auto it = bank->find(e.name);
        ASSERT_TRUE(it != bank->end()) << where(e);
        const Clip& clip = it->second;
        EXPECT_TRUE(clip.sampleRate == 22050 || clip.sampleRate == 44100) << e.name;
        EXPECT_EQ(clip.channels, 1) << e.name;
        // Sample counts equal time only for mono clips, which the line above expects. At 22050 Hz
        // the limits are more than 220 and fewer than 110250 samples.
        EXPECT_GT(clip.samples.size(), clip.sampleRate / 100) << e.name << " is shorter than 10 ms";
        EXPECT_LT(clip.samples.size(), clip.sampleRate * 5) << e.name << " is longer than 5 s";
        int peak = 0;
        // Widening to int first lets -32768 become 32768, which int16_t can't hold.
        for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << e.name << " is nearly silent";
    }
}

TEST(Music, DecodesAsALongVorbisStream) {
    OggVorbis_File vf;
    const std::string path = assetRoot() + "/sounds/jazz01.ogg";
    // Fatal, because the stream may not be queried after a failed open.
    ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0) << path;
    // -1 asks for the length of the whole file rather than of one logical stream.
    const double seconds = ov_time_total(&vf, -1);
    // Also closes the file that ov_fopen opened, so it comes before the expectations.
    ov_clear(&vf);
    EXPECT_GT(seconds, 30.0);
    EXPECT_LT(seconds, 180.0);
}

TEST(AssetTree, HoldsEveryListedFile) {
    namespace fs = std::filesystem;
    for (const auto& e : entriesOf("file")) EXPECT_TRUE(fs::is_regular_file(assetRoot() + "/" + e.name)) << where(e);
    // A "setfile" path is relative to a set's directory and must exist in both, while a "file"
    // path starts at the asset root.
    for (const auto& set : kSets)
        for (const auto& e : entriesOf("setfile"))
            EXPECT_TRUE(fs::is_regular_file(assetRoot() + "/" + set + "/" + e.name)) << set << ", " << where(e);
    EXPECT_TRUE(fs::is_directory(assetRoot() + "/sd/FreeCell"));
    EXPECT_TRUE(fs::is_directory(assetRoot() + "/hd/FreeCell"));
}

}  // namespace
}  // namespace assets_test
