// tarn-capture --from and --to over the show's own module at 60 fps: the hash
// lines, frame files and music of a range are those of the whole show's run,
// and empty or reversed ranges are usage errors.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The composed module sits beside the tool; the whole show's hash lines in the source tree.
const fs::path kModule = fs::path(TARN_CAPTURE_PATH).parent_path() / "tarn.xm";
const fs::path kShowHashes = fs::path(__FILE__).parent_path().parent_path() / "perf_guard" / "show_hashes.txt";

struct ToolRun {
    int exitCode = -1;
    std::string out, err;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Standard output through a pipe, standard error into a file of the test's.
ToolRun capture(const std::string& arguments, const fs::path& dir) {
    const fs::path errors = dir / "stderr.txt";
    const std::string command = std::string(TARN_CAPTURE_PATH) + " --module '" + kModule.string() + "' " +
                                arguments + " 2>'" + errors.string() + "'";
    ToolRun result;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
    const int status = ::pclose(pipe);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.err = readFile(errors);
    return result;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

class CaptureRange : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tarn-range-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Ranges from each kind of moment: the show's start, a scene with the frames
// where scene 3's sheet shows the frame before, scene 5's halving picture, a
// time, a position in the last slowing rows, and to the end.
TEST_F(CaptureRange, HashLinesAreTheWholeRunsLines) {
    const std::vector<std::string> whole = linesOf(readFile(kShowHashes));
    ASSERT_GT(whole.size(), 9000u);
    struct Case {
        const char* range;
        std::size_t first, end;  // the whole run's frames
    } cases[] = {
        {"--to 0.5", 0, 30},
        {"--from scene:3 --to 4:3", 1851, 1865},
        {"--from scene:5 --to 10:9", 4616, 4673},
        {"--from 1:23.5 --to 84", 5010, 5040},
        {"--from 19:54", 9172, whole.size()},
    };
    for (const Case& c : cases) {
        const ToolRun run = capture(std::string("--hash ") + c.range, dir_);
        ASSERT_EQ(run.exitCode, 0) << c.range << ": " << run.err;
        const std::vector<std::string> lines = linesOf(run.out);
        ASSERT_EQ(lines.size(), c.end - c.first) << c.range;
        for (std::size_t i = 0; i < lines.size(); ++i) ASSERT_EQ(lines[i], whole[c.first + i]) << c.range;
    }
}

// The music of a range is the matching stretch of a run from the start, to
// the byte; its frames keep their numbers.
TEST_F(CaptureRange, MusicAndFramesAreTheWholeRuns) {
    ASSERT_EQ(capture("--wav '" + (dir_ / "start.wav").string() + "' --to 20", dir_).exitCode, 0);
    const ToolRun range = capture("--wav '" + (dir_ / "range.wav").string() + "' --png '" + (dir_ / "png").string() +
                                  "' --from 19.9 --to 20",
                              dir_);
    ASSERT_EQ(range.exitCode, 0) << range.err;
    constexpr std::size_t kHeader = 44, kBytesPerFrame = 800 * 4;  // 800 stereo 16-bit samples a frame
    const std::string start = readFile(dir_ / "start.wav"), part = readFile(dir_ / "range.wav");
    ASSERT_EQ(part.size(), kHeader + 6 * kBytesPerFrame);
    EXPECT_TRUE(part.compare(kHeader, std::string::npos, start, kHeader + 1194 * kBytesPerFrame, std::string::npos) == 0);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_ / "png")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"001194.png", "001195.png", "001196.png", "001197.png",
                                               "001198.png", "001199.png"}));
}

TEST_F(CaptureRange, EmptyOrReversedRangesAreUsageErrors) {
    struct Case {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--hash --from scene:9 --to scene:8", "range is empty"},
        {"--hash --from 83.5 --to 83.5", "range is empty"},
        {"--hash --from 16:20 --to 16:20", "range is empty"},
        {"--hash --from 19:58", "past the show's last frame"},
        {"--hash --from 10:0 --to 120.0", ""},  // not an error: 10:0 is long before 2:00
        {"--bench --from scene:2", "go with --png"},
        {"--hash --from scene:12", "takes POS:ROW"},
        {"--hash --to 1e2", "takes POS:ROW"},
    };
    for (const Case& c : cases) {
        const ToolRun run = capture(c.arguments, dir_);
        if (*c.message == '\0') {
            EXPECT_EQ(run.exitCode, 0) << c.arguments << ": " << run.err;
            continue;
        }
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
    }
}

}  // namespace
