// tarn-capture's values, from outside: an option name is never taken as the
// value of the option before it, and --video gives the same bytes whatever
// CPUs the encoder may use.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_module.h"

namespace fs = std::filesystem;

namespace {

struct Result {
    int exitCode = -1;
    std::string err;
};

std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class CaptureValues : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tarn-capture-values-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        module_ = (dir_ / "song.xm").string();
        // Twenty orders of 64 rows at speed 2, 250 BPM: the show ends at 24.4 s.
        ASSERT_TRUE(writeTestModule(module_, TestModule{20, 64, 2, 250}));
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The tool run in the test's folder, after `prefix` (a command such as
    // taskset), standard output to `out` there.
    Result run(const std::vector<std::string>& args, const std::string& prefix = "", const std::string& out = "out") {
        std::string command = "cd " + quoted(dir_.string()) + " && " + prefix + " " + quoted(TARN_CAPTURE_PATH);
        for (const std::string& arg : args) command += " " + quoted(arg);
        command += " >" + quoted(out) + " 2>err </dev/null";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(dir_ / "err")};
    }
    // What the folder holds besides the module and the caught output.
    std::vector<std::string> made() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            if (name != "song.xm" && name != "out" && name != "err") names.push_back(name);
        }
        return names;
    }

    fs::path dir_;
    std::string module_;
};

TEST_F(CaptureValues, AnOptionNameIsNeverAValue) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--fps", "1", "--png", "--hash"}, "option --png needs a value before --hash"},
        {{"--wav", "--hash"}, "option --wav needs a value before --hash"},
        {{"--video", "--scale", "2"}, "option --video needs a value before --scale"},
        {{"--hash", "--module", "--fps", "1"}, "option --module needs a value before --fps"},
        {{"--fps", "--hash"}, "option --fps needs a value before --hash"},
        {{"--frame", "--out", "a.png"}, "option --frame needs a value before --out"},
        {{"--frame", "0:0", "--out", "--bench"}, "option --out needs a value before --bench"},
        {{"--bench", "--json", "--against-video"}, "option --json needs a value before --against-video"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += " " + a;
        const Result r = run(c.args);
        EXPECT_EQ(r.exitCode, 2) << shown << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << shown << ": " << r.err;
        EXPECT_EQ(made(), std::vector<std::string>{}) << shown;
    }
    // A file of such a name is still reachable as a path.
    const Result r = run({"--module", module_, "--fps", "5", "--wav", "./--hash.wav"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(dir_ / "--hash.wav"));
}

// The CPUs this process may use, at most `count` of them, as taskset's list.
std::string cpuList(int count) {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return {};
    std::string list;
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
        if (!CPU_ISSET(cpu, &set)) continue;
        list += (list.empty() ? "" : ",") + std::to_string(cpu);
        ++taken;
    }
    return list;
}

TEST_F(CaptureValues, VideoBytesDoNotDependOnTheCpus) {
    const std::string one = cpuList(1), four = cpuList(4);
    if (four.find(',') == std::string::npos) GTEST_SKIP() << "needs two CPUs or more";
    if (std::system("command -v taskset > /dev/null && command -v ffmpeg > /dev/null") != 0)
        GTEST_SKIP() << "needs taskset and ffmpeg";
    const std::vector<std::string> args = {"--module", module_, "--fps", "10", "--scale", "1", "--video"};
    auto video = [&](const std::string& cpus, const std::string& name) {
        std::vector<std::string> withName = args;
        withName.push_back(name);
        const Result r = run(withName, "taskset -c " + cpus);
        EXPECT_EQ(r.exitCode, 0) << "on CPUs " << cpus << ": " << r.err;
        return readFile(dir_ / name);
    };
    const std::string onOne = video(one, "one.mp4");
    const std::string onFour = video(four, "four.mp4");
    ASSERT_FALSE(onOne.empty());
    EXPECT_TRUE(onOne == onFour) << "the video on CPU " << one << " (" << onOne.size() << " bytes) differs from the one on "
                                 << four << " (" << onFour.size() << " bytes)";
}

}  // namespace
