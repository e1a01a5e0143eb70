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

// The first frame of each scene of the whole run (and the end, after the last).
std::vector<std::size_t> sceneStarts(const std::vector<std::string>& whole) {
    std::vector<std::size_t> starts;
    int last = 0;
    for (std::size_t k = 0; k < whole.size(); ++k) {
        unsigned long index = 0;
        unsigned position = 0, row = 0;
        int scene = 0;
        std::sscanf(whole[k].c_str(), "%lu %u %u %d", &index, &position, &row, &scene);
        if (scene != last) starts.push_back(k);
        last = scene;
    }
    starts.push_back(whole.size());
    return starts;
}

// Half a frame before frame k at 60 fps: a time whose first frame is k.
std::string justBefore(std::size_t k) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", (static_cast<double>(k) - 0.5) / 60.0);
    return text;
}

// Ranges from each kind of moment: the start of every scene and the middle
// of it (four frames each), the last frame, the show's start, the frames
// where scene 3's sheet shows the frame before and scene 5's halving
// picture, a time in minutes, a position in the slowing rows to the end.
TEST_F(CaptureRange, HashLinesAreTheWholeRunsLines) {
    const std::vector<std::string> whole = linesOf(readFile(kShowHashes));
    ASSERT_GT(whole.size(), 9000u);
    struct Case {
        std::string range;
        std::size_t first, end;  // the whole run's frames
    };
    std::vector<Case> cases = {
        {"--to 0.5", 0, 30},
        {"--from scene:3 --to 4:3", 1851, 1865},
        {"--from scene:5 --to 10:9", 4616, 4673},
        {"--from 1:23.5 --to 84", 5010, 5040},
        {"--from 19:54", 9172, whole.size()},
        {"--from " + justBefore(whole.size() - 1), whole.size() - 1, whole.size()},
    };
    const std::vector<std::size_t> starts = sceneStarts(whole);
    ASSERT_EQ(starts.size(), 11u);
    for (int scene = 1; scene <= 10; ++scene) {
        const std::size_t first = starts[scene - 1], middle = (first + starts[scene]) / 2;
        cases.push_back({"--from scene:" + std::to_string(scene) + " --to " + justBefore(first + 4), first, first + 4});
        cases.push_back({"--from " + justBefore(middle) + " --to " + justBefore(middle + 4), middle, middle + 4});
    }
    for (const Case& c : cases) {
        const ToolRun run = capture("--hash " + c.range, dir_);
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
        {"--hash --from 155.65", "past the show's last frame"},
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
