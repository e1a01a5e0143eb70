// The log file's records, its refusals, where it goes and the temporaries of
// killed runs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/console_log.h"

namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened reads as an empty string, so a caller that must tell
// the two apart has to check for the file itself.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test in a fresh folder, which is also $HOME and the state folder's parent.
class ConsoleLogTest : public ::testing::Test {
protected:
    // The process id and test name keep the folders of parallel runs apart. The tests start in
    // "work", below the folder that serves as $HOME, so that the current folder and the home
    // folder differ until a test makes them the same.
    void SetUp() override {
        start_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("tarn-log-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "work");
        fs::current_path(dir_ / "work");
        const char* home = std::getenv("HOME");
        // Copied into a string at once, because the setenv below may invalidate the pointer that
        // getenv returned.
        savedHome_ = home != nullptr ? home : "";
        setenv("HOME", dir_.c_str(), 1);
        unsetenv("XDG_STATE_HOME");
        // The log's path is state of the whole process, so it is reset before and after each test.
        setConsoleLogPath(kConsoleLogName);
    }
    // Leaves the folder before deleting it, and gives "work" its permissions back first, because a
    // test may have made it read-only and its files could not be removed then.
    void TearDown() override {
        setenv("HOME", savedHome_.c_str(), 1);
        setConsoleLogPath(kConsoleLogName);
        fs::current_path(start_);
        fs::permissions(dir_ / "work", fs::perms::owner_all);
        fs::remove_all(dir_);
    }
    fs::path start_, dir_;
    std::string savedHome_;
};

TEST_F(ConsoleLogTest, ValuesAreEscapedSoEachRecordIsOneLine) {
    ASSERT_TRUE(openConsoleLog());
    // Unescaped, the value would start a second record reading "ended: forged". The backslash is
    // doubled so that a real one cannot be taken for the start of an escape.
    consoleLog("module: %s", "new\nended: forged\r\x1b[2J\ttab\\back\x7f");
    const std::string longValue(3000, 'y');
    // The newline here belongs to the format, yet it is escaped as well: the record ends in a
    // written \n followed by the one real newline that the log adds. The 3000 characters must come
    // through uncut.
    consoleLog("long: %s\n", longValue.c_str());
    ASSERT_TRUE(closeConsoleLog());
    const std::string log = readFile(kConsoleLogName);
    // Skips the header line, which differs between runs.
    const std::string body = log.substr(log.find('\n') + 1);
    EXPECT_EQ(body, "module: new\\nended: forged\\r\\x1b[2J\\ttab\\\\back\\x7f\n"
                    "long: " + longValue + "\\n\n");
}

// Asked for twice in one run (by the show, then by the console), a refusal
// is printed once, and kept for a box.
TEST_F(ConsoleLogTest, ARefusalIsSaidOnceAndKept) {
    // The link's target does not exist, so the refusal must come from looking at the link itself.
    fs::create_symlink("elsewhere", kConsoleLogName);
    fflush(stderr);
    // Standard error is swapped at the descriptor, with the stream flushed before each swap.
    // Without the flushes, buffered text would land on the wrong side.
    const int saved = dup(2);
    std::FILE* captured = std::tmpfile();
    dup2(fileno(captured), 2);
    EXPECT_FALSE(openConsoleLog());
    EXPECT_FALSE(openConsoleLog());
    fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::rewind(captured);
    std::string said;
    for (int c; (c = std::fgetc(captured)) != EOF;) said += static_cast<char>(c);
    std::fclose(captured);
    EXPECT_EQ(said.find("tarn: not writing the log \"ptc.log\": it is a symbolic link"), 0u) << said;
    // The first newline is also the last character, so exactly one line was printed for the two
    // calls.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    EXPECT_NE(consoleLogRefusal().find("it is a symbolic link"), std::string::npos);
}

TEST_F(ConsoleLogTest, TheLogGoesToTheStateFolderFromHomeOrAFolderNotWritable) {
    const fs::path work = dir_ / "work";
    struct Case {
        const char* where;
        std::string stateHome;  // empty: unset
        std::string expected;
    };
    // A writable folder that is not home keeps the bare name. From home or a read-only folder the
    // log goes below XDG_STATE_HOME, or below .local/state when that is unset or, as in the fourth
    // case, a relative path.
    const Case cases[] = {
        {"work", "", kConsoleLogName},
        {"home", "", (dir_ / ".local/state/tarn/ptc.log").string()},
        {"home", (dir_ / "state").string(), (dir_ / "state/tarn/ptc.log").string()},
        {"home", "relative/state", (dir_ / ".local/state/tarn/ptc.log").string()},
        {"read-only", "", (dir_ / ".local/state/tarn/ptc.log").string()},
    };
    for (const Case& c : cases) {
        fs::current_path(std::string(c.where) == "home" ? dir_ : work);
        if (std::string(c.where) == "read-only") fs::permissions(work, fs::perms::owner_read | fs::perms::owner_exec);
        if (!c.stateHome.empty()) setenv("XDG_STATE_HOME", c.stateHome.c_str(), 1); else unsetenv("XDG_STATE_HOME");
        if (geteuid() == 0 && std::string(c.where) == "read-only") continue;  // root writes anywhere
        EXPECT_EQ(preferredConsoleLogPath(true), c.expected) << c.where;
        // An absolute path means the state folder was chosen. The call must then have created it,
        // open to its owner alone.
        if (c.expected[0] == '/') {
            EXPECT_TRUE(fs::is_directory(fs::path(c.expected).parent_path())) << c.where;
            EXPECT_EQ(fs::status(fs::path(c.expected).parent_path()).permissions() & fs::perms::all,
                      fs::perms::owner_all) << c.where;
        }
        fs::permissions(work, fs::perms::owner_all);
    }
    // Back in the home folder, so that the calls below choose the state folder again.
    fs::current_path(dir_);
    // The folders are made only when the log is to be written.
    fs::remove_all(dir_ / ".local");
    unsetenv("XDG_STATE_HOME");
    preferredConsoleLogPath(false);
    EXPECT_FALSE(fs::exists(dir_ / ".local"));
    // Written there, the log says where.
    setConsoleLogPath(preferredConsoleLogPath(true));
    ASSERT_TRUE(openConsoleLog());
    ASSERT_TRUE(closeConsoleLog());
    EXPECT_EQ(consoleLogShownPath(), (dir_ / ".local/state/tarn/ptc.log").string());
    EXPECT_TRUE(isOwnConsoleLog((dir_ / ".local/state/tarn/ptc.log").c_str()));
}

// A run killed outright leaves its temporary; the next start removes it once
// its process is gone, and leaves what is not a log of ours, or still alive.
TEST_F(ConsoleLogTest, StaleTemporariesOfDeadRunsAreRemoved) {
    // A child that exits at once supplies a process id that is no longer running. It has to be
    // waited for, since an unreaped child still counts as an existing process; _exit keeps it from
    // running the test program's own exit handlers.
    const pid_t dead = fork();
    ASSERT_GE(dead, 0);
    if (dead == 0) _exit(0);
    waitpid(dead, nullptr, 0);
    const std::string deadName = "ptc.log." + std::to_string(dead) + ".";
    // The parent process outlives this test, so its id stands for another run that is still alive.
    const std::string liveName = "ptc.log." + std::to_string(getppid()) + ".";
    std::ofstream(deadName + "Ab12Cd") << "# tarn debug log, yesterday\nframes: 3\n";
    std::ofstream(deadName + "Ef34Gh");  // killed before its header
    std::ofstream(deadName + "Ij56Kl") << "the user's own notes\n";
    std::ofstream(liveName + "Mn78Op") << "# tarn debug log, now\n";
    // The ending has seven characters where those of the removable files have six, so the name is
    // not that of a temporary and the file stays despite its header.
    std::ofstream(deadName + "toolong") << "# tarn debug log, yesterday\n";
    std::ofstream("ptc.log.old") << "# tarn debug log, yesterday\n";
    removeOwnConsoleLog();
    EXPECT_FALSE(fs::exists(deadName + "Ab12Cd"));
    EXPECT_FALSE(fs::exists(deadName + "Ef34Gh"));
    EXPECT_TRUE(fs::exists(deadName + "Ij56Kl"));
    EXPECT_TRUE(fs::exists(liveName + "Mn78Op"));
    EXPECT_TRUE(fs::exists(deadName + "toolong"));
    EXPECT_TRUE(fs::exists("ptc.log.old"));
    // openConsoleLog cleans too, and names its own temporary by its process.
    std::ofstream(deadName + "Qr90St") << "# tarn debug log, yesterday\n";
    ASSERT_TRUE(openConsoleLog());
    EXPECT_FALSE(fs::exists(deadName + "Qr90St"));
    bool ownSeen = false;
    // Looked for while the log is still open, because closing it gives the file its final name.
    const std::string own = "ptc.log." + std::to_string(getpid()) + ".";
    for (const auto& entry : fs::directory_iterator("."))
        ownSeen = ownSeen || entry.path().filename().string().rfind(own, 0) == 0;
    EXPECT_TRUE(ownSeen);
    ASSERT_TRUE(closeConsoleLog());
}

}  // namespace
