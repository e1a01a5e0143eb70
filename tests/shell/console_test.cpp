// The console on SDL's dummy video driver: opening, copying areas, keys, the
// log file; and the window and letterbox geometry.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/console.h"
#include "shell/console_log.h"
#include "shell/dynamic_error.h"
#include "timeline/frame_surface.h"

namespace {

namespace fs = std::filesystem;

// Console hands out its window in a type of its own, so the cast is needed for SDL's calls. Call
// this only after a successful open, since window() throws on a closed console.
SDL_Window* sdlWindow(const Console& console) {
    return reinterpret_cast<SDL_Window*>(console.window());
}

// A missing file reads as an empty string, which makes the searches for expected text fail rather
// than throw.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs each test in a fresh directory, so that ptc.log lands there.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment, so the tests can be
        // run on another one.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        home_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("tarn-console-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    // The folder is left before it is deleted, so that the process does not stay in a folder that
    // no longer exists.
    void TearDown() override {
        fs::current_path(home_);
        fs::remove_all(dir_);
    }
    // The first option matters to the tests that use this: without it open gives a full-screen
    // window.
    void openWindowed(Console& console) {
        console.option("windowed output");
        console.option("center window");
        console.open("Tarn Win32", 320, 240, kShowFormat);
    }
    fs::path home_;
    fs::path dir_;
};

TEST(ConsoleGeometry, WindowScaleIsTheLargestWholeMultipleAtLeastOne) {
    struct Case {
        int usableWidth, usableHeight, scale;
    };
    // The scale is the smaller of the two whole quotients: 1366 / 320 gives 4 and 720 / 240 gives
    // 3, so 3. For 300 x 200 both quotients are 0 and the result is raised to 1, although the
    // window is then larger than the room for it.
    const Case cases[] = {
        {1920, 1032, 4}, {1366, 720, 3}, {3840, 2112, 8}, {800, 500, 2}, {640, 480, 2},
        {624, 432, 1},   {300, 200, 1},  {1264, 976, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowScale(c.usableWidth, c.usableHeight, 320, 240), c.scale)
            << c.usableWidth << " x " << c.usableHeight;
    }
}

TEST(ConsoleGeometry, LetterboxKeepsFourToThreeCentred) {
    struct Case {
        int width, height;
        Area box;
    };
    // Boxes are left, top, right, bottom, with the last two exclusive. At 1920 x 1080 the picture
    // is 1080 * 4 / 3 = 1440 wide, which leaves 480 spare, 240 on each side, so it spans 240 to
    // 1680. At 321 x 240 the one spare pixel halves to 0 on the left.
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1920, 1080, {240, 0, 1680, 1080}},   // bars left and right
        {1280, 1024, {0, 32, 1280, 992}},     // bars above and below
        {1000, 480, {180, 0, 820, 480}},
        {321, 240, {0, 0, 320, 240}},         // odd spare pixel goes right
        {0, 480, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(letterboxRect(c.width, c.height, 320, 240), c.box) << c.width << " x " << c.height;
    }
}

TEST_F(ConsoleTest, OpensAWindowOfAWholeMultipleWithTheTitle) {
    Console console;
    openWindowed(console);
    ASSERT_TRUE(console.isOpen());
    SDL_Window* window = sdlWindow(console);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Tarn Win32");
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // The size depends on the display, so only its shape is checked: a whole multiple of 320 wide,
    // and 4:3. The minimum of 640 below needs a display with room for twice the picture.
    EXPECT_EQ(width % 320, 0);
    EXPECT_EQ(height * 4, width * 3);
    EXPECT_GE(width, 640);
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE, 0u);
    // SDL's desktop full-screen flag contains this bit too, so a zero here rules out both kinds of
    // full screen.
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    console.update();
    EXPECT_FALSE(console.key());
}

TEST_F(ConsoleTest, OpensFullScreenWithoutTheWindowedOption) {
    Console console;
    console.option("center window");
    console.open("Tarn Win32", 320, 240, kShowFormat);
    // The flag is made of more than one bit, so the masked value is compared with the whole flag.
    // A test for non-zero would also accept ordinary full screen.
    EXPECT_EQ(SDL_GetWindowFlags(sdlWindow(console)) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    console.update();
}

TEST_F(ConsoleTest, KnowsOnlyItsOptions) {
    Console console;
    EXPECT_TRUE(console.option("windowed output"));
    EXPECT_TRUE(console.option("center window"));
    EXPECT_TRUE(console.option("enable logging"));
    EXPECT_FALSE(console.option("triple buffering"));
}

TEST_F(ConsoleTest, CopyWithAreasMovesOnlyTheRectangle) {
    Console console;
    openWindowed(console);
    FrameSurface surface;
    Pixel* pixels = surface.lock();
    // Each pixel holds its own index, so a misplaced one shows. The extra high bit keeps pixel 0
    // from being 0, the value of a picture not yet drawn on; the indexes end at 76799 and never
    // reach that bit.
    for (int i = 0; i < kFramePixels; ++i) pixels[i] = static_cast<Pixel>(i) | 0x01000000u;
    surface.unlock();
    // The bottom edge is exclusive, so rows 31 to 208 are copied and row 209 must stay black.
    const Area band{0, 31, 320, 209};
    copyToConsole(surface, console, band, band);
    const Pixel* shown = console.picture();
    for (int y = 0; y < 240; ++y) {
        const bool inside = y >= 31 && y < 209;
        // Steps of 53 sample seven columns in each row, from 0 to 318, which is enough to catch a
        // shifted row without comparing every pixel.
        for (int x = 0; x < 320; x += 53) {
            const int i = y * 320 + x;
            ASSERT_EQ(shown[i], inside ? pixels[i] : 0u) << x << ", " << y;
        }
    }
    // A copy to another place of equal size.
    copyToConsole(surface, console, Area{10, 20, 12, 21}, Area{0, 0, 2, 1});
    // The source area starts at column 10 of row 20, index 6410, and is two pixels wide and one
    // high. It lands in the top left corner.
    EXPECT_EQ(shown[0], pixels[20 * 320 + 10]);
    EXPECT_EQ(shown[1], pixels[20 * 320 + 11]);
    copyToConsole(surface, console);
    EXPECT_EQ(shown[239 * 320 + 319], pixels[239 * 320 + 319]);
    console.update();
}

TEST_F(ConsoleTest, AreasThatDoNotFitAreErrors) {
    Console console;
    openWindowed(console);
    FrameSurface surface;
    // Each pair is a source and a destination, and each breaks one rule. The second has equal
    // widths, since -1 to 10 and 0 to 11 are both 11, so only the negative edge can be what
    // refuses it.
    const Area bad[][2] = {
        {{0, 0, 321, 240}, {0, 0, 321, 240}},  // wider than the surface
        {{-1, 0, 10, 10}, {0, 0, 11, 10}},     // off the left edge
        {{0, 0, 10, 10}, {0, 0, 20, 20}},      // sizes differ
        {{5, 5, 5, 10}, {5, 5, 5, 10}},        // empty
        {{0, 230, 10, 241}, {0, 230, 10, 241}},
    };
    for (const auto& areas : bad) {
        try {
            copyToConsole(surface, console, areas[0], areas[1]);
            // Reached only if the copy did not throw; the areas in the message tell which pair was
            // let through.
            ADD_FAILURE() << "copied area " << areas[0].left << ", " << areas[0].top;
        } catch (const DynamicError& error) {
            EXPECT_NE(error.message().find("cannot copy area"), std::string::npos);
        }
    }
}

TEST_F(ConsoleTest, KeyIsAPressOrACloseRequestButNotARepeat) {
    Console console;
    openWindowed(console);
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_SPACE;
    // Marks the event as one that a held key produces, which must not count as a press.
    press.key.repeat = 1;
    SDL_PushEvent(&press);
    EXPECT_FALSE(console.key());
    press.key.repeat = 0;
    SDL_PushEvent(&press);
    // The release is queued behind the press before anything reads the queue. A check of which
    // keys are down now would miss this press, so it has to be remembered from the event.
    SDL_Event release = press;
    release.type = SDL_KEYUP;
    SDL_PushEvent(&release);  // a short press: gone before the next frame
    console.update();         // presenting keeps the press for key()
    EXPECT_TRUE(console.key());
    EXPECT_FALSE(console.key());  // taken
    // A request to close the window is reported through the same call as a key, so a caller needs
    // only key() to know when to stop.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(console.key());
}

TEST_F(ConsoleTest, PressesPendingBeforeOpeningAreDropped) {
    // Video is started before the console exists, so that an event can already be waiting when the
    // console opens.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);  // as the configuration dialog does
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&press);
    {
        // The inner block destroys the console before the check below, which is about what its
        // destructor leaves running.
        Console console;
        openWindowed(console);
        EXPECT_FALSE(console.key());
    }
    // The console leaves video running for the one who started it.
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    // Balances the start at the top of the test, since SDL counts the users of each subsystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(ConsoleTest, RefusesOtherPixelFormatsAndSizes) {
    // Red and blue change places, which keeps the depth the same and leaves only the order of the
    // channels to be refused.
    PixelFormat bgr = kShowFormat;
    bgr.redMask = 0x0000FF;
    bgr.blueMask = 0xFF0000;
    Console console;
    EXPECT_THROW(console.open("Tarn Win32", 320, 240, bgr), DynamicError);
    EXPECT_THROW(console.open("Tarn Win32", 0, 240, kShowFormat), DynamicError);
    // A refused open must leave the console closed, so the calls below that need a window throw
    // instead of using a half-made one.
    EXPECT_FALSE(console.isOpen());
    EXPECT_THROW(console.update(), DynamicError);
    EXPECT_THROW(console.window(), DynamicError);
}

TEST_F(ConsoleTest, LoggingWritesPtcLogWithTheDisplayDetails) {
    // The dummy driver's renderer is SDL's software one: without a choice the
    // console presents on the window's surface instead, and says why.
    struct Case {
        const char* option;
        const char* presenting;
    };
    // The null option stands for no choice at all. Each round replaces the log of the round
    // before, so the text found belongs to the current case.
    for (const Case c : {Case{nullptr, "presenting: scaled by tarn into the window's surface, no OpenGL "
                                       "(SDL's software renderer is a software rasterizer)"},
                         Case{"surface presenting", "presenting: scaled by tarn into the window's surface, "
                                                    "no OpenGL (asked for)"},
                         Case{"gpu presenting", "presenting: GPU, through SDL's renderer (asked for)"}}) {
        {
            // The log takes its name only when it is closed, so the console has to be gone before
            // the file is read.
            Console console;
            console.option("windowed output");
            console.option("enable logging");
            if (c.option != nullptr) console.option(c.option);
            console.open("Tarn Win32", 320, 240, kShowFormat);
            // The expected flag is derived from the expected text: the first two lines name the
            // window's surface and the GPU line does not.
            EXPECT_EQ(console.presentsOnSurface(), std::string(c.presenting).find("surface") != std::string::npos);
            console.update();
        }
        const std::string log = readFile(kConsoleLogName);
        EXPECT_NE(log.find("display driver: dummy"), std::string::npos) << log;
        EXPECT_NE(log.find(c.presenting), std::string::npos) << log;
        // The second search starts one character after the first match, so it finds nothing unless
        // the line was written twice.
        EXPECT_EQ(log.find("presenting: ", log.find("presenting: ") + 1), std::string::npos) << "said once: " << log;
        EXPECT_NE(log.find("drawable "), std::string::npos) << log;
        EXPECT_NE(log.find("refresh "), std::string::npos) << log;
        EXPECT_NE(log.find("first picture presented "), std::string::npos) << log;
    }
}

TEST_F(ConsoleTest, NoLogWithoutTheOption) {
    Console console;
    openWindowed(console);
    console.update();
    EXPECT_FALSE(fs::exists(kConsoleLogName));
}

TEST_F(ConsoleTest, TheLogNeverWritesThroughALinkOrOverAFileNotItsOwn) {
    { std::ofstream("precious") << "keep me\n"; }
    // The user's file has to come last, because the check after the loop reads what that round
    // left behind.
    for (const char* kind : {"symbolic link", "hard link", "user's file"}) {
        // Removes the link and not what it points to, so "precious" survives from round to round.
        fs::remove(kConsoleLogName);
        if (std::string(kind) == "hard link") {
            fs::create_hard_link("precious", kConsoleLogName);
        } else if (std::string(kind) == "symbolic link") {
            fs::create_symlink("precious", kConsoleLogName);
        } else {
            std::ofstream(kConsoleLogName) << "the user's own notes\n";
        }
        EXPECT_FALSE(openConsoleLog()) << kind;
        // With no log open this must do nothing, and closing then counts as success because
        // nothing was lost.
        consoleLog("overwritten");
        EXPECT_FALSE(consoleLogOpen());
        EXPECT_TRUE(closeConsoleLog());
        removeOwnConsoleLog();
        EXPECT_EQ(readFile("precious"), "keep me\n") << kind;
        // Asks about the link itself rather than its target, since the target's presence would say
        // nothing about a deleted link.
        EXPECT_TRUE(fs::exists(fs::symlink_status(kConsoleLogName))) << kind << " was deleted";
    }
    EXPECT_EQ(readFile(kConsoleLogName), "the user's own notes\n");
    // An older log of its own is replaced, and deleted when asked.
    fs::remove(kConsoleLogName);
    ASSERT_TRUE(openConsoleLog());
    // Longer than the text that follows, so that anything left over from the old file would show
    // in the exact comparison of the new one.
    consoleLog("an older run, much longer than the new log");
    ASSERT_TRUE(closeConsoleLog());
    EXPECT_TRUE(isOwnConsoleLog());
    ASSERT_TRUE(openConsoleLog());
    consoleLog("new");
    ASSERT_TRUE(closeConsoleLog());
    const std::string log = readFile(kConsoleLogName);
    EXPECT_EQ(log.rfind("# tarn debug log, ", 0), 0u) << log;
    EXPECT_NE(log.find("; tarn "), std::string::npos) << log;
    EXPECT_NE(log.find(", SDL 2."), std::string::npos) << log;
    EXPECT_NE(log.find(", libopenmpt "), std::string::npos) << log;
    // The header line varies with time and versions, so only the text after it is compared
    // exactly.
    EXPECT_EQ(log.substr(log.find('\n') + 1), "new\n");
    removeOwnConsoleLog();
    EXPECT_FALSE(fs::exists(kConsoleLogName));
}

TEST_F(ConsoleTest, TheLogTakesItsNameOnlyWhenCompleteAndFromNoOneElse) {
    fs::remove(kConsoleLogName);
    ASSERT_TRUE(openConsoleLog());
    consoleLog("a line");
    // Until it is closed the log lives under a temporary name, so a run that dies cannot leave a
    // partial ptc.log.
    EXPECT_FALSE(fs::exists(kConsoleLogName)) << "written under its name before it was complete";
    // The user's own file that came meanwhile stays.
    { std::ofstream(kConsoleLogName) << "mine\n"; }
    // The name was free at opening but is taken now, so closing must give up its own log rather
    // than replace the other file. The reason is kept for takeConsoleLogFailure.
    EXPECT_FALSE(closeConsoleLog());
    EXPECT_NE(takeConsoleLogFailure().find("File exists; a file of that name"), std::string::npos);
    EXPECT_EQ(readFile(kConsoleLogName), "mine\n");
    fs::remove(kConsoleLogName);
    ASSERT_TRUE(openConsoleLog());
    ASSERT_TRUE(closeConsoleLog());
    EXPECT_TRUE(isOwnConsoleLog());
    int files = 0;
    // Counts what both closings left: only the finished log may remain, so the temporary of the
    // failed one must be gone too.
    for (const auto& entry : fs::directory_iterator(".")) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1) << "a temporary file was left";
}

// A log that runs into a file-size limit (as on a full disk) is dropped: its
// temporary file goes, the old log stays, the failure is told once with the
// path and the cause, and nothing else happens to the program.
TEST_F(ConsoleTest, ALogThatCannotBeWrittenIsDroppedAndToldOnce) {
    ASSERT_TRUE(openConsoleLog());
    consoleLog("the previous run");
    ASSERT_TRUE(closeConsoleLog());
    const std::string previous = readFile(kConsoleLogName);
    // The size limit is set in a child process, because it applies to a whole process and would
    // hinder the other tests.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process. When it is ignored, the write fails with an
        // error that the log can handle.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        bool ok = openConsoleLog();
        const std::string line(200, 'x');
        // The lines come to more than 20000 bytes, well beyond the limit of 4096, so the writing
        // fails however the output is buffered.
        for (int i = 0; i < 100; ++i) consoleLog("%s", line.c_str());
        // The close stands first so that it runs whatever the opening gave. The result holds only
        // if the opening succeeded and the close reported failure.
        ok = !closeConsoleLog() && ok;
        const std::string told = takeConsoleLogFailure();
        ok = ok && told.find("cannot write the log \"/") == 0 &&
             told.find("ptc.log\": File too large") != std::string::npos;
        // Taking the failure also clears it, so the second call has nothing to tell.
        ok = ok && takeConsoleLogFailure().empty();
        // The child reports through its exit status, since a failed expectation recorded in it
        // would not reach the parent. _exit skips the rest of the test program.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal fails the first half of this, so a crash is not mistaken for
    // success.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(readFile(kConsoleLogName), previous);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(".")) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1) << "the temporary file was left";
}

TEST_F(ConsoleTest, ErrorsNameTheCauseAndGoToTheLog) {
    ASSERT_TRUE(openConsoleLog());
    // Constructing the error is what writes it to the log, so it has to happen between the opening
    // and the closing.
    const DynamicError error("cannot open a display: no X server");
    closeConsoleLog();
    EXPECT_EQ(error.message(), "cannot open a display: no X server");
    EXPECT_NE(readFile(kConsoleLogName).find("error: cannot open a display: no X server"),
              std::string::npos);
}

TEST_F(ConsoleTest, WithoutADisplayOpenFailsNamingTheCause) {
    // Copied before the variable is changed, so that it can be put back for the tests that follow
    // in this process.
    const std::string saved = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    Console console;
    console.option("windowed output");
    try {
        console.open("Tarn Win32", 320, 240, kShowFormat);
        ADD_FAILURE() << "opened without a display";
    } catch (const DynamicError& error) {
        EXPECT_EQ(error.message().rfind("cannot open a display: ", 0), 0u) << error.message();
        // The message must be longer than its fixed beginning, so that a cause actually follows
        // it.
        EXPECT_GT(error.message().size(), std::string("cannot open a display: ").size());
    }
    // A failed open must also undo its own start of video, so none is left running.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    setenv("SDL_VIDEODRIVER", saved.empty() ? "dummy" : saved.c_str(), 1);
}

TEST(DynamicErrorReport, WithoutADisplayTheMessageGoesToStderr) {
    // Overwrites any driver from the environment, because the expected output on standard error
    // holds for a run without a real display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::testing::internal::CaptureStderr();
    DynamicError("cannot open a window: too small").report();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "tarn: cannot open a window: too small\n");
}

}  // namespace
