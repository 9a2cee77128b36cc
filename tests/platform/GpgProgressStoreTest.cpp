/*
 * Checks through whole sessions what the progress store writes to its file and reads back. A
 * session creates services, sends progress and releases them; Control::Reset between sessions
 * stands for the end of the process, so the next one has only the file to draw on. A file that
 * does not parse must be kept aside unchanged while new progress is still saved.
 */
#include <fstream>
#include <sstream>

#include "platform/log/AndroidLog.h"
#include "tests/platform/GpgFixture.h"

namespace {

using gpgtest::Control;
using gpgtest::GpgTest;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a session opens it.
    std::ofstream(path, std::ios::binary) << text;
}

// Plays one session: sign in (silently), send, and release the services.
void playSession(const gpg::AndroidPlatformConfiguration& config, const std::function<void(gpg::GameServices&)>& send) {
    auto services = gpg::GameServices::Builder().Create(config);
    // Nothing waits here: without manual sign-in, Create is expected to return services that are
    // already signed in.
    ASSERT_TRUE(services && services->IsAuthorized());
    send(*services);
}

gpg::FetchAllResponse fetchInNewSession(const gpg::AndroidPlatformConfiguration& config) {
    auto services = gpg::GameServices::Builder().Create(config);
    return services->Achievements().FetchAllBlocking(std::chrono::seconds(30));
}

TEST_F(GpgTest, ProgressSurvivesARestart) {
    playSession(config_, [](gpg::GameServices& s) {
        s.Achievements().Increment("ach_wins", 2);
        s.Achievements().Increment("ach_wins", 3);
        s.Achievements().Increment("ach share", 100);  // identifiers may hold spaces
        s.Leaderboards().SubmitScore("lb_crowns", 40);
        s.Leaderboards().SubmitScore("lb_crowns", 12);  // lower: the best stays
    });
    Control::Reset();  // the process ends; only the file remains
    EXPECT_FALSE(std::filesystem::exists(dir_ / "games_services.txt.tmp"));

    const auto response = fetchInNewSession(config_);
    ASSERT_EQ(response.status, gpg::ResponseStatus::VALID);
    ASSERT_EQ(response.data.size(), 2u);
    // Answers are expected in identifier order, not in the order sent: a space (0x20) sorts before
    // an underscore (0x5F).
    EXPECT_EQ(response.data[0].Id(), "ach share");
    EXPECT_EQ(response.data[0].CurrentSteps(), 100u);
    EXPECT_EQ(response.data[1].Id(), "ach_wins");
    // Steps add up over calls, 2 + 3 = 5, whereas a score keeps its maximum, 40 over 12.
    EXPECT_EQ(response.data[1].CurrentSteps(), 5u);
    EXPECT_EQ(gpg::ProgressStore::instance().bestScore("lb_crowns"), 40u);
    EXPECT_EQ(gpg::ProgressStore::instance().bestScore("lb_other"), std::nullopt);
}

TEST_F(GpgTest, UnreadableProgressFileIsKeptAsideNotOverwritten) {
    const std::string header = "freecell games services 1\n";
    // One bad line condemns the whole file, as does a repeated identifier or another number in the
    // header. The last case passes its length because the string would otherwise end at its
    // leading NUL.
    const std::string cases[] = {
        "",
        "garbage\n",
        "freecell games services 2\nachievement 1 a\n",
        header + "achievement x a\n",
        header + "achievement 1\n",
        header + "achievement -1 a\n",
        header + "trophy 1 a\n",
        header + "score 99999999999999999999999 lb\n",
        header + "achievement 1 a\nachievement 2 a\n",
        std::string("\x00\xff\x10", 3),
    };
    for (const std::string& corrupt : cases) {
        SCOPED_TRACE(corrupt);
        // A file kept aside by the previous case would push this one to a numbered name.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Control::Reset();
        writeFile(progressFile(), corrupt);
        platform::LogCapture log;
        playSession(config_, [](gpg::GameServices& s) { s.Achievements().Increment("ach_new", 1); });

        EXPECT_TRUE(log.contains("unreadable"));
        EXPECT_EQ(readFile(dir_ / "games_services.txt.corrupt"), corrupt);
        Control::Reset();
        const auto response = fetchInNewSession(config_);
        // Only the new achievement: nothing is salvaged from the good lines of a bad file.
        ASSERT_EQ(response.data.size(), 1u);
        EXPECT_EQ(response.data[0].Id(), "ach_new");
    }
}

TEST_F(GpgTest, ASecondUnreadableFileDoesNotReplaceTheFirstKeptAside) {
    writeFile(dir_ / "games_services.txt.corrupt", "first");
    writeFile(progressFile(), "second");
    playSession(config_, [](gpg::GameServices& s) { s.Leaderboards().SubmitScore("lb", 1); });
    EXPECT_EQ(readFile(dir_ / "games_services.txt.corrupt"), "first");
    EXPECT_EQ(readFile(dir_ / "games_services.txt.corrupt.1"), "second");
}

}  // namespace
