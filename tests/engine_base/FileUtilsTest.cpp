/*
 * Checks how file names are resolved against search folders and the asset root, how the writable
 * folder is chosen, and how files are read, removed and replaced. The tests build small folder
 * trees in temporary directories and steer the lookup through environment variables, so results do
 * not depend on the machine they run on. The atomic-write tests then force failures at different
 * stages and check two things after each: the old contents are intact and no extra directory entry
 * is left.
 */
#include "engine/base/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "TestFiles.h"

namespace {

using testfiles::TempDir;

// Member order matters: assets_ must exist before assetEnv_ takes its path, and since members are
// destroyed in reverse, the variable's scope ends before the folder it names goes away.
class FileUtilsTest : public ::testing::Test {
protected:
    // Assets: two search folders with names that differ only in case, and a file that
    // only the asset root itself holds.
    FileUtilsTest() : assetEnv_("FREECELL_ASSET_DIR", assets_.path()) {
        testfiles::writeFile(assets_ / "sd/Arial.ttf", "sd upper");
        testfiles::writeFile(assets_ / "sd/shared.plist", "sd");
        testfiles::writeFile(assets_ / "lan/arial.ttf", "lan lower");
        testfiles::writeFile(assets_ / "lan/shared.plist", "lan");
        testfiles::writeFile(assets_ / "sounds/jazz01.ogg", "music");
        testfiles::writeFile(extra_ / "only-here.txt", "extra");
        // A directory with an image's name, so that a lookup testing mere existence would wrongly
        // report it as a file.
        std::filesystem::create_directories(assets_ / "sd/folder.png");
    }

    TempDir assets_;
    TempDir extra_;
    testfiles::ScopedEnv assetEnv_;
    engine::FileUtils files_;
};

TEST_F(FileUtilsTest, FindsTheFirstHitInSearchOrderMatchingCase) {
    // Relative entries are taken below the asset root, while the absolute path of extra_ is used
    // unchanged.
    files_.setSearchPaths({"sd", "lan", extra_.path()});
    struct Case {
        std::string name;
        std::string expected;  // relative to the asset root; "" when not found
    };
    const Case cases[] = {
        {"shared.plist", "sd/shared.plist"},  // both folders hold it: the first wins
        {"Arial.ttf", "sd/Arial.ttf"},
        {"arial.ttf", "lan/arial.ttf"},      // case decides, not order
        {"ARIAL.TTF", ""},
        {"sounds/jazz01.ogg", "sounds/jazz01.ogg"},  // the asset root is searched last
        {"folder.png", ""},                  // a directory is no file
        {"missing.png", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // An empty expectation must stay empty here; joined with assets_ it would become a path
        // and no longer mean "not found".
        const std::string expected = c.expected.empty() ? "" : assets_ / c.expected;
        EXPECT_EQ(files_.fullPathForFilename(c.name), expected) << c.name;
        // Existence has to agree with the lookup for each name, as both answer the same question.
        EXPECT_EQ(files_.isFileExist(c.name), !c.expected.empty()) << c.name;
    }
    EXPECT_EQ(files_.fullPathForFilename("only-here.txt"), extra_ / "only-here.txt");  // absolute search path

    // A new list replaces the old one as a whole. The shared name now resolves to the other
    // folder, so an answer found under the old order must not be reused, and the file in extra_
    // can no longer be found.
    files_.setSearchPaths({"lan", "sd"});
    EXPECT_EQ(files_.getSearchPaths(), (std::vector<std::string>{"lan", "sd"}));
    EXPECT_EQ(files_.fullPathForFilename("shared.plist"), assets_ / "lan/shared.plist");
    EXPECT_EQ(files_.fullPathForFilename("only-here.txt"), "");
}

TEST_F(FileUtilsTest, AbsoluteNamesAreUsedAsTheyAre) {
    const std::string existing = assets_ / "sd/Arial.ttf";
    EXPECT_EQ(files_.fullPathForFilename(existing), existing);
    // An absolute name gets no second chance in the search folders: if nothing is there, the
    // result is empty.
    EXPECT_EQ(files_.fullPathForFilename(assets_ / "sd/nothing"), "");
}

TEST_F(FileUtilsTest, AssetRootComesFromTheEnvironmentBeforeTheEmbeddersDefault) {
    files_.setAssetRoot("/embedder/default");
    EXPECT_EQ(files_.getAssetRoot(), assets_.path());
    // With the variable removed, the same object falls back to the default set earlier, so the
    // root is worked out at the time of the call. The slash missing from the given default is
    // added.
    testfiles::ScopedEnv unset("FREECELL_ASSET_DIR", std::nullopt);
    EXPECT_EQ(files_.getAssetRoot(), "/embedder/default/");
}

TEST_F(FileUtilsTest, ReadsAndRemovesFiles) {
    // The explicit length is needed because the data begins with a zero byte, at which a plain C
    // string would end.
    const std::string bytes("\0\x01\xff text\n", 8);
    testfiles::writeFile(extra_ / "blob.bin", bytes);
    auto data = files_.readData(extra_ / "blob.bin");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);
    EXPECT_EQ(files_.readString("sounds/jazz01.ogg"), "music");  // through the search paths

    EXPECT_FALSE(files_.readData(extra_ / "missing.bin").has_value());
    // Opening a directory can succeed on POSIX systems, so reading one has to be turned into a
    // failure explicitly.
    EXPECT_FALSE(files_.readString(assets_ / "sd/folder.png").has_value());

    EXPECT_TRUE(files_.removeFile(extra_ / "blob.bin"));
    EXPECT_FALSE(files_.isFileExist(extra_ / "blob.bin"));
    EXPECT_FALSE(files_.removeFile(extra_ / "blob.bin"));  // already gone
}

TEST(FileUtilsWritablePathTest, FollowsTheEnvironmentAndEndsInASlash) {
    TempDir dir;
    struct Case {
        std::optional<std::string> writableDir;
        std::optional<std::string> xdgDataHome;
        std::string expected;
    };
    // Order of choice: the dedicated variable, then XDG_DATA_HOME with "freecell/" added, then the
    // home directory. The second case sets both variables and the first one wins; its slash is not
    // doubled.
    const Case cases[] = {
        {dir / "w/nested", std::nullopt, dir / "w/nested/"},
        {dir / "w2/", dir / "ignored", dir / "w2/"},
        {std::nullopt, dir / "xdg", dir / "xdg/freecell/"},
        {std::nullopt, "relative/xdg", ""},  // not absolute: falls back to the home directory
    };
    for (const Case& c : cases) {
        // An absent value removes the variable, so a setting from the developer's own shell cannot
        // decide a case.
        testfiles::ScopedEnv writable("FREECELL_WRITABLE_DIR", c.writableDir);
        testfiles::ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        testfiles::ScopedEnv home("HOME", dir / "home");
        const std::string expected = c.expected.empty() ? dir / "home/.local/share/freecell/" : c.expected;
        // A new object per case, created after the environment is set, so no path worked out for
        // one case carries over to the next.
        engine::FileUtils files;
        EXPECT_EQ(files.getWritablePath(), expected);
        // Asking for the path also creates the folder, nested levels included; no case creates it
        // beforehand.
        EXPECT_TRUE(std::filesystem::is_directory(expected)) << expected;
    }
}

TEST(FileUtilsWritablePathTest, SetWritablePathMakesItAbsolute) {
    TempDir dir;
    const auto cwd = std::filesystem::current_path();
    // The working directory belongs to the whole process. It is put back before the path is read,
    // so a relative path resolved late would point to the wrong place and fail the test.
    std::filesystem::current_path(dir.path());
    engine::FileUtils files;
    files.setWritablePath("relative/dir");
    std::filesystem::current_path(cwd);
    EXPECT_EQ(files.getWritablePath(), dir / "relative/dir/");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "relative/dir"));
}

// target_ is built from dir_ and so must be declared after it. The old contents are written in the
// constructor body, when all members exist.
class AtomicWriteTest : public ::testing::Test {
protected:
    AtomicWriteTest() { testfiles::writeFile(target_, "old contents"); }

    TempDir dir_;
    const std::string target_ = dir_ / "kartendata.data";
    engine::FileUtils files_;
};

TEST_F(AtomicWriteTest, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    ASSERT_TRUE(files_.writeFileAtomically(target_, std::string_view("new contents")));
    EXPECT_EQ(testfiles::readFile(target_), "new contents");
    // Empty contents are a valid write and give an empty file, not a failure.
    ASSERT_TRUE(files_.writeFileAtomically(dir_ / "fresh.plist", std::string_view("")));
    EXPECT_EQ(testfiles::readFile(dir_ / "fresh.plist"), "");
    // The two entries are the target and fresh.plist; a leftover temporary file would make three.
    EXPECT_EQ(testfiles::entryCount(dir_.path()), 2u);
}

TEST_F(AtomicWriteTest, FailureLeavesTheOldFileAsItWas) {
    // A missing parent directory is reported as a failure and not created.
    EXPECT_FALSE(files_.writeFileAtomically(dir_ / "no/such/dir/file", std::string_view("x")));

    // A directory where the file should go: the rename fails after the data was written.
    std::filesystem::create_directories(dir_ / "taken/inner");
    EXPECT_FALSE(files_.writeFileAtomically(dir_ / "taken", std::string_view("x")));
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "taken/inner"));

    EXPECT_EQ(testfiles::readFile(target_), "old contents");
    EXPECT_EQ(testfiles::entryCount(dir_.path()), 2u);  // the target and "taken"
}

TEST_F(AtomicWriteTest, WriteCutShortByTheFileSizeLimitKeepsTheOldFile) {
    // The write stops part-way (EFBIG), as on a full disk; works even when run as root.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    // SIGXFSZ would end the process by default. With it ignored, a write past the limit returns an
    // error that the code under test can handle.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // Lowering the soft limit alone lets the process raise it again afterwards without special
    // rights.
    limited.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    // 65536 bytes against a limit of 1024, so the write breaks off early.
    const bool written = files_.writeFileAtomically(target_, std::string(64 * 1024, 'n'));

    // Limit and handler are restored before the expectations, so that a failing check can still
    // write its report.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(testfiles::readFile(target_), "old contents");
    EXPECT_EQ(testfiles::entryCount(dir_.path()), 1u);
}

}  // namespace
