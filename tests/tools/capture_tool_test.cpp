// tarn-capture run as a user runs it, over a short test module at 5 frames a
// second: the frames it writes, its hash lines, its sound and video files,
// its benchmark and the way it fails.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "test_module.h"

namespace fs = std::filesystem;

namespace {

// Twenty orders of 64 rows, so that the song passes position 19, row 58,
// where the show ends; speed 2 at 250 BPM, a row every 20 ms.
constexpr TestModule kShowLength{20, 64, 2, 250};
// A tick lasts 2.5 / bpm seconds and a row takes speed ticks: 2 * 2.5 / 250 = 0.02 s.
constexpr double kTestModuleRowSeconds = kShowLength.speed * 2.5 / kShowLength.bpm;

// At 5 frames a second a frame spans ten rows, so the 19 * 64 + 58 = 1274 rows up to the show's
// end take about 128 frames, which keeps whole-show runs short. Some commands and expected texts
// below spell the 5 out, so a new rate must be changed there too.
constexpr int kFps = 5;
// 9600 samples per channel. The rate must divide 48000 exactly, or the size expected of the sound
// file would not be a whole number of samples a frame.
constexpr int kSamplesPerFrame = 48000 / kFps;
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The exit code stays -1 when a command did not exit normally, for example when a signal ended it,
// so it can't pass for one of the tool's own codes.
struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that can't be opened gives an empty string, not an error; callers notice it through what
// they then expect of the contents.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes one shell word of any text: inside single quotes only the quote itself is special, so each
// one closes the string, adds an escaped quote and opens it again. a'b becomes 'a'\''b'.
std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The scene clock t stays text because the test compares it character by character with its own
// formatting of the same float.
struct HashLine {
    std::uint64_t index;
    unsigned position;
    unsigned row;
    int scene;
    std::string t;
    std::string hash;
};

// n separators give n + 1 fields and empty fields are kept: "a  b" split at spaces gives "a", ""
// and "b". A doubled space in a hash line therefore shows up as a seventh field instead of being
// swallowed.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        fields.push_back(text.substr(start, end - start));
    fields.push_back(text.substr(start));
    return fields;
}

// False for an empty string too, so an empty field is rejected before std::stoull or std::stoul
// could throw on it.
bool allOf(const std::string& s, const char* characters) {
    return !s.empty() && s.find_first_not_of(characters) == std::string::npos;
}

// Six fields separated by single spaces; the hash in 16 lower-case hex digits.
std::vector<HashLine> parseHashLines(const std::string& text) {
    std::vector<HashLine> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = split(line, ' ');
        const bool wellFormed = f.size() == 6 && allOf(f[0], "0123456789") && allOf(f[1], "0123456789") &&
                                allOf(f[2], "0123456789") && allOf(f[3], "-0123456789") && !f[4].empty() &&
                                f[5].size() == 16 && allOf(f[5], "0123456789abcdef");
        // EXPECT, as the ASSERT macros can't be used in a function that returns a value. The bad
        // line is reported and skipped, so the lines after it move up one place in the result.
        EXPECT_TRUE(wellFormed) << "malformed line: " << line;
        if (!wellFormed) continue;
        lines.push_back({std::stoull(f[0]), static_cast<unsigned>(std::stoul(f[1])),
                         static_cast<unsigned>(std::stoul(f[2])), std::stoi(f[3]), f[4], f[5]});
    }
    return lines;
}

// 64-bit FNV-1a over four bytes a pixel, lowest first: 0x00112233 feeds in 33, 22, 11, 00. The top
// byte is masked to zero but still takes part with its multiplication, so leaving it out would
// change the hash. Byte order and padding must agree with the tool's, since the result is compared
// with its hash lines.
std::string fnv1a(const std::vector<std::uint32_t>& pixels) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::uint32_t p : pixels)
        for (int byte = 0; byte < 4; ++byte) {
            hash ^= ((p & 0x00FFFFFFu) >> (8 * byte)) & 0xFFu;
            hash *= 0x100000001b3ull;
        }
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

// The picture of a PNG as 0x00RRGGBB words; empty if it is not 320x240.
std::vector<std::uint32_t> readPicture(const fs::path& path) {
    png_image image;
    // libpng's simplified interface wants the structure zeroed and its version set before the
    // first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    if (image.width != kWidth || image.height != kHeight) {
        // Giving up between the begin and finish calls leaves libpng's read state allocated, so it
        // must be freed here; png_image_finish_read frees it itself.
        png_image_free(&image);
        return {};
    }
    // Asks for three bytes a pixel whatever the file stores, which is what the buffer size and the
    // row stride of 3 * kWidth below rely on.
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(3 * kWidth * kHeight);
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 3 * kWidth, nullptr)) return {};
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
    return pixels;
}

// Little-endian read, from the highest byte down: 80 BB 00 00 gives 0xBB80, which is 48000. The
// cast to unsigned char keeps bytes from 0x80 up from being sign-extended over the others. The
// caller must make sure that four bytes exist at the offset.
std::uint32_t le32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

// The tests share one folder, one test module and one whole-show hash run, made before the first
// test and used as the reference by the others. GoogleTest builds a new fixture object for each
// test, so this state has to be static. Files go into the same folder, so a test should pick names
// that no other test expects to be absent.
class CaptureTool : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/tarn-capture-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        module_ = (dir_ / "test.xm").string();
        ASSERT_TRUE(writeTestModule(module_, kShowLength));
        // The reference run: later tests compare their output, hashes, frame counts and durations
        // with it. If it fails, the fatal assertion here stops the setup before its lines are
        // parsed.
        show_ = run({"--module", module_, "--fps", std::to_string(kFps), "--hash"});
        ASSERT_EQ(show_.exitCode, 0) << show_.err;
        lines_ = parseHashLines(show_.out);
        ASSERT_FALSE(lines_.empty());
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    // A shell command with its output caught.
    static Result shell(const std::string& command) {
        // Numbers the output files so that each call has its own pair. Only the second use
        // increments, so both files of a call carry the same number: run0.out and run0.err.
        static int runs = 0;
        const fs::path out = dir_ / ("run" + std::to_string(runs) + ".out");
        const fs::path err = dir_ / ("run" + std::to_string(runs++) + ".err");
        // The redirections are appended to the text, so in a list such as "ulimit ...; tool" they
        // apply to the last command. Standard error is thus a file, not a terminal, and standard
        // input is empty.
        const std::string line = command + " >" + quoted(out.string()) + " 2>" + quoted(err.string()) + " </dev/null";
        const int status = std::system(line.c_str());
        Result r;
        // std::system returns a wait status, not the exit code, so it has to be unpacked.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readFile(out);
        r.err = readFile(err);
        return r;
    }
    // The environment text is put before the program unquoted, as shell assignments for this one
    // command. It must end with a space, or the assignment and the program's path would run
    // together into one word.
    static Result run(const std::vector<std::string>& args, const std::string& environment = "") {
        std::string command = environment + quoted(TARN_CAPTURE_PATH);
        for (const std::string& arg : args) command += " " + quoted(arg);
        return shell(command);
    }
    // The tool over the test module at the test's frame rate.
    static Result capture(std::vector<std::string> args) {
        // The argument list is a copy, so the common options can be put in front without touching
        // the caller's. A test that passes its own --module or --fps must use run() instead.
        args.insert(args.begin(), {"--module", module_, "--fps", std::to_string(kFps)});
        return run(args);
    }

    static fs::path dir_;
    static std::string module_;
    static Result show_;                 // --hash over the whole show
    static std::vector<HashLine> lines_;
};

fs::path CaptureTool::dir_;
std::string CaptureTool::module_;
Result CaptureTool::show_;
std::vector<HashLine> CaptureTool::lines_;

TEST_F(CaptureTool, HashLinesFollowTheShowFrameByFrame) {
    // 1 / (5 * 0.02) = 10 rows a frame.
    const double rowsPerFrame = 1.0 / (kFps * kTestModuleRowSeconds);
    std::uint64_t sceneStart = 0;
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        const HashLine& line = lines_[k];
        SCOPED_TRACE("frame " + std::to_string(k));
        EXPECT_EQ(line.index, k);
        EXPECT_GE(line.scene, 1);
        EXPECT_LE(line.scene, 10);
        EXPECT_LT(line.row, 64u);
        // The music at frame k has played k / fps seconds.
        const double songRows = line.position * 64.0 + line.row;
        // Rows are whole numbers, so a tolerance of one row allows for rounding. Frame 7 should be
        // at row 70 of the song, which is position 1, row 6.
        EXPECT_NEAR(songRows, k * rowsPerFrame, 1.0);

        // The scene clock restarts with every new scene and then reads the
        // show time since then, times 2.775, as a float.
        if (k == 0 || line.scene != lines_[k - 1].scene) sceneStart = k;
        // Both times are divided out first and then subtracted, scaled and narrowed to float; the
        // result is compared as text, so a different order of rounding could change the last
        // digit.
        const double now = static_cast<double>(k) / kFps;
        const double start = static_cast<double>(sceneStart) / kFps;
        char expected[32];
        // Nine significant digits are enough to tell any two floats apart. Two frames into a scene
        // the clock is 0.4 * 2.775 = 1.11, printed as 1.11000001.
        std::snprintf(expected, sizeof expected, "%.9g", static_cast<double>(static_cast<float>((now - start) * 2.775)));
        EXPECT_EQ(line.t, expected);
    }
    // The show stops at position 19, row 58.
    const HashLine& last = lines_.back();
    EXPECT_EQ(last.position, 19u);
    // The last frame lies before row 58 while one frame more would reach it: at ten rows a frame,
    // its row must be from 48 to 57. This catches a show that stops early as well as one that runs
    // on.
    EXPECT_LT(last.row, 58u);
    EXPECT_GE(last.row + rowsPerFrame, 58u);
}

TEST_F(CaptureTool, SameCommandGivesTheSameBytes) {
    // The music too: the player must not dither with random noise.
    const Result first = capture({"--hash", "--wav", (dir_ / "first.wav").string()});
    const Result second = capture({"--hash", "--wav", (dir_ / "second.wav").string()});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // The reference run wrote no sound file, so this also shows that adding --wav leaves the hash
    // lines unchanged.
    EXPECT_EQ(first.out, show_.out);
    EXPECT_EQ(second.out, show_.out);
    EXPECT_TRUE(readFile(dir_ / "first.wav") == readFile(dir_ / "second.wav"));
}

TEST_F(CaptureTool, FrameWritesTheLetterboxedPictureOfThatPosition) {
    const fs::path png = dir_ / "frame.png";
    const Result r = capture({"--frame", "5:10", "--out", png.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const std::vector<std::uint32_t> picture = readPicture(png);
    ASSERT_EQ(picture.size(), std::size_t{kWidth * kHeight}) << "not a 320x240 PNG";
    for (int y = 0; y < kHeight; ++y) {
        // Rows 31 to 208 hold the picture, 178 rows; the 31 rows above and the 31 below must be
        // black.
        if (y >= 31 && y <= 208) continue;
        for (int x = 0; x < kWidth; ++x) ASSERT_EQ(picture[y * kWidth + x], 0u) << "x " << x << " y " << y;
    }
    // It is the first frame of the show at or after 5:10.
    const auto at = std::find_if(lines_.begin(), lines_.end(), [](const HashLine& l) {
        return l.position > 5 || (l.position == 5 && l.row >= 10);
    });
    ASSERT_NE(at, lines_.end());
    // Counted in rows from the start, 5:10 is 5 * 64 + 10 = 330; the frame before the match must
    // lie below that.
    ASSERT_TRUE(at == lines_.begin() || std::prev(at)->position * 64 + std::prev(at)->row < 5 * 64 + 10);
    // Ties the two outputs together: hashing the decoded PNG must give the hash that the --hash
    // run printed for the same frame.
    EXPECT_EQ(fnv1a(picture), at->hash);
}

TEST_F(CaptureTool, FrameThatTheShowNeverReachesFails) {
    // 19:58 is the end of the show itself, which no frame reaches, and 40:0 lies beyond the
    // module's twenty orders. Both are well-formed positions, hence exit code 1 and not the 2 of a
    // usage error.
    for (const char* position : {"19:58", "40:0"}) {
        const Result r = capture({"--frame", position, "--out", (dir_ / "never.png").string()});
        EXPECT_EQ(r.exitCode, 1) << position;
        EXPECT_NE(r.err.find("never reaches position " + std::string(position)), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir_ / "never.png"));
    }
}

TEST_F(CaptureTool, PngAndWavCoverTheWholeShow) {
    const fs::path frames = dir_ / "frames";
    const fs::path wav = dir_ / "show.wav";
    const Result r = capture({"--png", frames.string(), "--wav", wav.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "") << "no progress bar when stderr is not a terminal";

    // One PNG per frame, each the picture its hash line describes.
    const std::size_t n = lines_.size();
    // Counts everything in the folder, so a leftover temporary file would fail the test as surely
    // as a missing frame.
    EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(frames), fs::directory_iterator())), n);
    // The first, middle and last frames stand for the rest; a slip of one in the numbering would
    // show at any of them whose neighbour differs.
    for (std::size_t k : {std::size_t{0}, n / 2, n - 1}) {
        char name[16];
        std::snprintf(name, sizeof name, "%06zu.png", k);
        EXPECT_EQ(fnv1a(readPicture(frames / name)), lines_[k].hash) << name;
    }

    // The music from the start to the end of the show: 48 kHz stereo 16-bit PCM.
    const std::string bytes = readFile(wav);
    // Guards the fixed header offsets read below.
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    // Two 16-bit fields are read as one 32-bit word: the format is in the low half and the channel
    // count in the high half.
    EXPECT_EQ(le32(bytes, 20) & 0xFFFFu, 1u);      // PCM
    EXPECT_EQ(le32(bytes, 20) >> 16, 2u);          // stereo
    EXPECT_EQ(le32(bytes, 24), 48000u);
    EXPECT_EQ(le32(bytes, 34) & 0xFFFFu, 16u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    // Two channels of two bytes make 4 bytes a sample: 128 frames would give 128 * 9600 * 4 =
    // 4915200 bytes of music.
    EXPECT_EQ(le32(bytes, 40), n * kSamplesPerFrame * 4);
    // The RIFF size leaves out the first eight bytes, which are the tag and the size field itself.
    EXPECT_EQ(le32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.size(), 44 + n * kSamplesPerFrame * 4);
    EXPECT_NE(bytes.find_first_not_of('\0', 44), std::string::npos) << "the music is silent";
}

TEST_F(CaptureTool, VideoIsH264AndAacAsLongAsTheShow) {
    if (system("command -v ffprobe >/dev/null 2>&1") != 0) GTEST_SKIP() << "ffprobe is not installed";
    const fs::path mp4 = dir_ / "show.mp4";
    const Result r = capture({"--video", mp4.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // p=0 drops the section name and nk=0 keeps the keys, so a line reads like
    // codec_name=h264|codec_type=video and the fields can be looked up by name whatever their
    // order.
    const Result probe = shell("ffprobe -v error -show_entries stream=codec_type,codec_name,width,height,duration"
                               " -of compact=p=0:nk=0 " + quoted(mp4.string()));
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    // One line per stream, key=value pairs separated by '|'.
    std::vector<std::map<std::string, std::string>> streams;
    std::istringstream lines(probe.out);
    for (std::string line; std::getline(lines, line);) {
        std::map<std::string, std::string>& stream = streams.emplace_back();
        for (const std::string& pair : split(line, '|')) {
            const std::size_t eq = pair.find('=');
            // Cuts at the first '=' and passes over pieces without one.
            if (eq != std::string::npos) stream[pair.substr(0, eq)] = pair.substr(eq + 1);
        }
    }
    ASSERT_EQ(streams.size(), 2u) << probe.out;
    // 128 frames at 5 a second are 25.6 s; each stream may differ from the show's length by one
    // frame, 0.2 s.
    const double show = static_cast<double>(lines_.size()) / kFps;
    // The video stream is expected first. A missing key makes at() throw, which GoogleTest reports
    // as a failure of this test.
    const auto& video = streams[0];
    const auto& audio = streams[1];
    EXPECT_EQ(video.at("codec_type"), "video");
    EXPECT_EQ(video.at("codec_name"), "h264");
    // Without --scale the video is three times the 320x240 picture in each direction.
    EXPECT_EQ(video.at("width"), "960");
    EXPECT_EQ(video.at("height"), "720");
    EXPECT_NEAR(std::stod(video.at("duration")), show, 1.0 / kFps);
    EXPECT_EQ(audio.at("codec_type"), "audio");
    EXPECT_EQ(audio.at("codec_name"), "aac");
    EXPECT_NEAR(std::stod(audio.at("duration")), show, 1.0 / kFps);
}

TEST_F(CaptureTool, VideoWithoutFfmpegFailsAndSaysSo) {
    // The PATH given here is the one the tool inherits, so its own search for ffmpeg finds
    // nothing.
    const Result r = run({"--module", module_, "--video", (dir_ / "none.mp4").string()}, "PATH=/nonexistent ");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("ffmpeg"), std::string::npos) << r.err;
}

TEST_F(CaptureTool, BenchReportsEveryScene) {
    const fs::path json = dir_ / "bench.json";
    const Result r = capture({"--bench", "--json", json.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string text = readFile(json);

    for (const char* key : {"\"fps\": 5", "\"precalc_ms\": ", "\"floor_ms\": ", "\"scenes\": [", "\"total\": {"})
        EXPECT_NE(text.find(key), std::string::npos) << key;
    std::vector<int> scenes;
    std::size_t frames = 0;
    // Finds each scene's object by its opening text and resumes one character further on, so the
    // same match is not found twice. This ties the test to the exact spacing and key order of the
    // JSON.
    for (std::size_t at = text.find("{\"scene\": "); at != std::string::npos; at = text.find("{\"scene\": ", at + 1)) {
        int number = 0;
        std::size_t count = 0;
        double median = 0, p99 = 0, max = 0;
        // sscanf returns the number of values converted, so 5 means that all the fields were there
        // in this order.
        ASSERT_EQ(std::sscanf(text.c_str() + at,
                              "{\"scene\": %d, \"frames\": %zu, \"median_ms\": %lf, \"p99_ms\": %lf, \"max_ms\": %lf}",
                              &number, &count, &median, &p99, &max),
                  5)
            << text.substr(at, 100);
        // Holds for any set of times, so it checks the statistics without depending on the
        // machine's speed.
        EXPECT_LE(median, p99);
        EXPECT_LE(p99, max);
        scenes.push_back(number);
        frames += count;
    }
    EXPECT_EQ(scenes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The frames of the scenes must add up to the frames of the hash run: none dropped at a scene
    // change, none counted twice.
    EXPECT_EQ(frames, lines_.size());
    std::size_t total = 0;
    double mean = 0;
    const std::size_t at = text.find("\"total\": {");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(std::sscanf(text.c_str() + at, "\"total\": {\"frames\": %zu, \"mean_ms\": %lf}", &total, &mean), 2);
    EXPECT_EQ(total, lines_.size());
    // The table still goes to standard output when --json is given.
    EXPECT_NE(r.out.find("floor"), std::string::npos) << r.out;
}

// Against the video: every scene gets its ratio to the decoder, and the
// temporary folder with the video is gone afterwards.
TEST_F(CaptureTool, BenchAgainstVideoGivesEverySceneItsRatio) {
    if (system("command -v ffmpeg >/dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not installed";
    // A temporary folder of this test's own, handed over as TMPDIR, so that finding it empty at
    // the end says something about the tool alone.
    const fs::path tmp = dir_ / "tmp";
    fs::create_directory(tmp);
    const fs::path json = dir_ / "against.json";
    // On a machine busy enough to hide the decoding in ffmpeg's start-up
    // jitter the tool says there is no figure and asks for a quieter run: that
    // answer, and only that one, is taken as a reason to run it again.
    Result r;
    for (int attempt = 0; attempt < 8; ++attempt) {
        r = run({"--module", module_, "--fps", std::to_string(kFps), "--bench", "--against-video", "--json",
                 json.string()},
                "TMPDIR=" + quoted(tmp.string()) + " ");
        // Success or a different failure ends the loop at once. If all eight attempts give no
        // figure, the last result fails the assertion below with its message.
        if (r.exitCode != 1 || r.err.find("so the comparison has no figure") == std::string::npos) break;
    }
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("x video"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nvideo "), std::string::npos) << r.out;
    const std::string text = readFile(json);
    EXPECT_NE(text.find("\"video_decode_ms\": "), std::string::npos) << text;
    std::size_t ratios = 0;
    for (std::size_t at = text.find("\"video_ratio\": "); at != std::string::npos;
         at = text.find("\"video_ratio\": ", at + 1))
        ++ratios;
    // One ratio for each of the ten scenes; the total must not carry this key, or there would be
    // eleven.
    EXPECT_EQ(ratios, 10u);
    EXPECT_TRUE(fs::is_empty(tmp));

    // Without ffmpeg it fails before the run, saying what it needs.
    const Result none = run({"--module", module_, "--bench", "--against-video"}, "PATH=/nonexistent ");
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("--against-video needs the ffmpeg program"), std::string::npos) << none.err;
}

TEST_F(CaptureTool, MissingOrBrokenModuleFailsNamingTheFile) {
    const std::string missing = (dir_ / "missing.xm").string();
    Result r = run({"--module", missing, "--hash"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(missing), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("No such file"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");

    const fs::path broken = dir_ / "broken.xm";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the tool runs.
    std::ofstream(broken) << "not a module at all";
    r = run({"--module", broken.string(), "--hash"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot load module " + broken.string()), std::string::npos) << r.err;

    // A cut-off download: the library would play it with its samples missing.
    const fs::path cut = dir_ / "cut.xm";
    const std::string whole = readFile(module_);
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() - 10);
    r = run({"--module", cut.string(), "--hash"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot load module " + cut.string() + ": it ends inside"), std::string::npos) << r.err;
}

TEST_F(CaptureTool, SongsThatDoNotReachTheEndAreRefusedAtOnceSayingSo) {
    const std::string oneOrder = (dir_ / "one-order.xm").string();
    // One order of 64 rows: position 19 doesn't exist in this song.
    ASSERT_TRUE(writeTestModule(oneOrder, TestModule{1, 64, 6, 125}));
    // Twenty orders of 256 rows at 2.4 s a row: the show would end after 3.3 hours.
    const std::string slow = (dir_ / "slow.xm").string();
    // 31 * 2.5 / 32 is about 2.42 s a row, and the show's end is 19 * 256 + 58 = 4922 rows in,
    // about 11900 s against the 3600 s of an hour.
    ASSERT_TRUE(writeTestModule(slow, TestModule{20, 256, 31, 32}));
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The show's song with a jump back to the start (B00) at the top of order 5.
    std::vector<std::uint8_t> bytes = makeTestModule(kShowLength);
    // An XM file has 60 bytes before its header size field and 276 bytes of header counted from
    // there, so the first pattern starts at byte 336.
    std::size_t pattern = 60 + 276;  // after the header
    // The packed size is at bytes 7 and 8 of a pattern's 9-byte header, low byte first. The lambda
    // captures by reference, so it follows pattern as it moves on.
    const auto packedSize = [&] { return static_cast<unsigned>(bytes[pattern + 7] | bytes[pattern + 8] << 8); };
    // Steps over patterns 0 to 4, each a 9-byte header and its packed data, to stop at the header
    // of pattern 5.
    for (int p = 0; p < 5; ++p) pattern += 9 + packedSize();
    // Two bytes more than now, for the effect and its parameter. The header is rewritten after the
    // insertion; with the old size the reader would stop two bytes short and take the rest for the
    // next pattern.
    const unsigned size = packedSize() + 2;
    ASSERT_EQ(bytes[pattern + 9], 0x83);  // note and instrument follow
    // In a packed note, 0x80 marks the flag byte, 1 and 2 announce note and instrument, and 8 and
    // 0x10 announce effect and parameter: 0x83 + 0x18 = 0x9B.
    bytes[pattern + 9] = 0x9B;            // ... and an effect with its parameter
    // The flag byte, note and instrument fill bytes 9 to 11 of the pattern, so the effect goes in
    // at 12.
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pattern + 12), {0x0B, 0x00});
    bytes[pattern + 7] = static_cast<std::uint8_t>(size & 0xFF);
    bytes[pattern + 8] = static_cast<std::uint8_t>(size >> 8);
    const std::string looping = (dir_ / "looping.xm").string();
    std::ofstream(looping, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));

    const std::string wav = (dir_ / "never.wav").string();
    const Case cases[] = {
        {{"--module", looping, "--hash"}, "never reaches position 19, row 58, where the show ends: it loops after"},
        {{"--module", looping, "--frame", "8:0", "--out", (dir_ / "never.png").string()},
         "never reaches position 8:0: it loops after"},
        {{"--module", oneOrder, "--hash"}, "never reaches position 19, row 58, where the show ends"},
        {{"--module", oneOrder, "--frame", "5:0", "--out", (dir_ / "never.png").string()}, "never reaches position 5:0"},
        {{"--module", slow, "--fps", "1", "--wav", wav}, "more than the hour a capture may take"},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const Result r = run(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        // The time limit is how the test tells a refusal worked out beforehand from one found by
        // playing the song through.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "rendered before refusing";
    }
    EXPECT_FALSE(fs::exists(wav));
    EXPECT_FALSE(fs::exists(dir_ / "never.png"));
}

TEST_F(CaptureTool, LostOutputIsAFailureNamingTheCause) {
    // The :: turns off argument-dependent lookup. Where a library header declares std::quoted,
    // that one would be the better match for a non-const string such as module_, and it quotes for
    // streams, not for the shell.
    const std::string tool = ::quoted(TARN_CAPTURE_PATH) + " --module " + ::quoted(module_) + " --fps 5";
    struct Case {
        std::string command;
        std::string message;
    };
    const std::string wav = (dir_ / "limited.wav").string();
    // The braces matter: shell() appends its own redirection of standard output, and without them
    // that later one would win over /dev/full, so the write would succeed. A ulimit holds for the
    // shell of its own case and ends with it.
    const Case cases[] = {
        // Standard output on a full device.
        {"{ " + ::quoted(TARN_CAPTURE_PATH) + " --help >/dev/full; }", "cannot write to standard output: No space"},
        {"{ " + ::quoted(TARN_CAPTURE_PATH) + " --version >/dev/full; }", "cannot write to standard output: No space"},
        {"{ " + tool + " --bench >/dev/full; }", "cannot write the table to standard output: No space"},
        {"{ " + tool + " --hash >/dev/full; }", "cannot write the hash lines to standard output: No space"},
        // A file-size limit: a failed write, not a signal.
        {"ulimit -f 64; " + tool + " --wav " + ::quoted(wav), "cannot write " + wav + ": File too large"},
        // A folder that is not there is named as such, not blamed on ffmpeg.
        {tool + " --video " + ::quoted((dir_ / "no-folder" / "v.mp4").string()), "No such file or directory"},
    };
    for (const Case& c : cases) {
        const Result r = shell(c.command);
        EXPECT_EQ(r.exitCode, 1) << c.command;
        EXPECT_NE(r.err.find("tarn-capture: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // The part of the sound file written before the limit was hit must be removed again.
    EXPECT_FALSE(fs::exists(wav));

    const Result version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(version.out.rfind("tarn-capture ", 0), 0u) << version.out;
}

TEST_F(CaptureTool, RunningOutOfMemorySaysWhatRanOut) {
    // Where exactly memory runs out depends on the libraries; somewhere in
    // this range it does, and never with an abort or a bare "std::bad_alloc".
    int messages = 0;
    // Twelve runs, from 8000 to 30000 KiB. A run may succeed, fail with the message or not start
    // at all; the count afterwards makes sure that at least one did run out, as otherwise the loop
    // would prove nothing.
    for (int kib = 8000; kib <= 30000; kib += 2000) {
        const Result r = shell("ulimit -v " + std::to_string(kib) + "; " + ::quoted(TARN_CAPTURE_PATH) + " --module " +
                               ::quoted(module_) + " --fps 5 --hash");
        SCOPED_TRACE("ulimit -v " + std::to_string(kib) + ": " + r.err);
        if (r.exitCode == 127) continue;  // too little to even start the program
        EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 1);
        if (r.exitCode != 1) continue;
        EXPECT_NE(r.err.find("tarn-capture: out of memory while "), std::string::npos);
        messages += r.err.find("out of memory while ") != std::string::npos;
    }
    EXPECT_GT(messages, 0) << "no limit in the range made the capture run out";
}

TEST_F(CaptureTool, BadArgumentsExitWithUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {},                                      // nothing to do
        {"--hash", "stray"},
        {"--bogus"},
        {"--hash", "--hash"},
        {"--fps", "0", "--hash"},
        {"--fps", "1001", "--hash"},
        {"--fps", "12.5", "--hash"},
        {"--fps", "-5", "--hash"},
        {"--fps"},
        {"--frame", "3", "--out", "a.png"},
        {"--frame", "3:x", "--out", "a.png"},
        {"--frame", ":4", "--out", "a.png"},
        {"--frame", "3:4"},                      // no --out
        {"--out", "a.png"},                      // no --frame
        {"--frame", "3:4", "--out", "a.png", "--hash"},
        {"--bench", "--png", "dir"},
        {"--json", "b.json"},                    // no --bench
        {"--hash", "--against-video"},           // no --bench
        {"--hash", "--scale", "2"},              // no --video
        {"--video", "v.mp4", "--scale", "0"},
        {"--module", "", "--hash"},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& a : args) shown += " " + a;
        // Uses run() and not capture(), whose added --module and --fps would give the first case
        // arguments and repeat options in others, so that a case could fail for a reason other
        // than its own.
        const Result r = run(args);
        // Code 2 sets a wrong command line apart from a capture that failed, which gives 1.
        EXPECT_EQ(r.exitCode, 2) << shown;
        EXPECT_NE(r.err.find("tarn-capture: "), std::string::npos) << shown;
        EXPECT_EQ(r.out, "") << shown;
    }
    const Result help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--frame POS:ROW --out FILE.png"), std::string::npos);
}

}  // namespace
