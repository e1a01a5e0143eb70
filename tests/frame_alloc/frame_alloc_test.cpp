// The frame loop allocates nothing: after the precalculation, the whole show
// is composed on a simulated clock and song position while every operator
// new is counted; and the shell's part of each frame (player poll and status,
// copy to the console, present, key) allocates nothing either.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <new>

#include "shell/area.h"
#include "shell/console.h"
#include "shell/player.h"
#include "test_module.h"
#include "timeline/frame_surface.h"
#include "timeline/play_status.h"
#include "timeline/show.h"

namespace {

// Both atomics are initialised at compile time, so the operators below can use them even for
// allocations made before main. The flag holds for the whole process: while it is on, other
// threads' allocations count too.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

// The shared body of the replaced operators. It counts the request before trying it, so a failed
// one counts as well, and returns null on failure for the caller to turn into an exception or pass
// on. It must not use operator new itself, or it would recurse.
void* allocate(std::size_t size, std::size_t alignment = 0) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for size 0, but operator new must give a real pointer.
    if (size == 0) size = 1;
    void* p = nullptr;
    if (alignment > alignof(std::max_align_t)) {
        // The pointer is not reliable after posix_memalign fails, so it is set back to null.
        if (posix_memalign(&p, alignment, size) != 0) p = nullptr;
    } else {
        p = std::malloc(size);
    }
    return p;
}

}  // namespace

// Replacements must be global functions, which is why they stand between the two unnamed
// namespaces. Each form is replaced so that none slips past the counter.
void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) {
    if (void* p = allocate(size, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t a) {
    if (void* p = allocate(size, static_cast<std::size_t>(a))) return p;
    throw std::bad_alloc();
}
// Blocks from malloc and from posix_memalign are both released with free, so the size and
// alignment arguments can be ignored.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

constexpr double kFrameSeconds = 1.0 / 30.0;
// A tick lasts 2.5 / 125 = 0.02 seconds, and six ticks make a row.
constexpr double kRowSeconds = 0.12;  // speed 6 at 125 BPM
constexpr int kFrameLimit = 20000;    // well past the end of the show

TEST(FrameLoop, ComposesTheWholeShowWithoutAllocating) {
    // Built while counting is off, so what its construction allocates is left out.
    Show show;

    SimulatedClock clock;
    PlayStatus status;
    int frames = 0;
    long allocatingFrames = 0;
    int firstAllocatingFrame = -1;
    for (; frames < kFrameLimit; ++frames) {
        // The song position follows from the clock alone, at 64 rows to a position. At frame 300
        // the clock stands at 10 seconds: 83 rows, so position 1, row 19.
        const auto rows = static_cast<std::uint32_t>(clock.now() / kRowSeconds);
        status.position = rows / 64;
        status.pattern = status.position;
        status.row = rows % 64;
        const long before = allocations.load();
        // Only compose runs with the flag on; the bookkeeping and the test framework stay outside.
        counting = true;
        const FrameSurface* shown = show.compose(status, clock);
        counting = false;
        if (allocations.load() != before) {
            ++allocatingFrames;
            if (firstAllocatingFrame < 0) firstAllocatingFrame = frames;
        }
        if (shown == nullptr) break;
        // Each time is worked out from the frame number, so rounding errors do not add up.
        clock.advanceTo((frames + 1) * kFrameSeconds);
    }
    EXPECT_LT(frames, kFrameLimit) << "the show never ended";
    // A show that ended at once would allocate nothing and pass; 1000 frames demand over 33
    // seconds of it.
    EXPECT_GT(frames, 1000);
    EXPECT_EQ(allocations.load(), 0) << allocatingFrames << " frames allocated, the first was frame "
                                     << firstAllocatingFrame;
}

TEST(FrameLoop, TheShellsPartOfAFrameDoesNotAllocate) {
    // Headless unless the caller chose drivers: the console needs no screen here.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The process id keeps test runs at the same time from sharing a file.
    const std::string module = "/tmp/tarn-frame-alloc-" + std::to_string(getpid()) + ".xm";
    ASSERT_TRUE(writeTestModule(module, TestModule{}));
    MIDASstartup();
    // Set before MIDASinit, so that the choice is already in place when the library initialises.
    MIDASsetOption(kOptionNoSound, 1);
    ASSERT_EQ(MIDASinit(), 1);
    const MIDASmodule song = MIDASloadModule(module.c_str());
    ASSERT_NE(song, nullptr);
    Console console;
    console.option("windowed output");
    console.open("Tarn Win32", kFrameWidth, kFrameHeight, kShowFormat);
    FrameSurface surface;
    const Area letterboxArea{0, kShownTop, kFrameWidth, kShownBottom};
    const MIDASmodulePlayHandle handle = MIDASplayModule(song, 1);
    ASSERT_NE(handle, 0u);

    // The first present finishes the window (its icon is painted then); in
    // the program that is the loading screen's, before any frame.
    copyToConsole(surface, console, letterboxArea, letterboxArea);
    console.update();

    PlayStatus status;
    counting = true;
    // The counter is never cleared, so this test measures the difference from here.
    const long before = allocations.load();
    // No expectation stands inside the loop, since the framework's own allocations would be
    // counted.
    for (int frame = 0; frame < 300; ++frame) {
        MIDASpoll();
        MIDASgetPlayStatus(handle, &status);
        copyToConsole(surface, console, letterboxArea, letterboxArea);
        console.update();
        console.key();
    }
    const long made = allocations.load() - before;
    counting = false;
    EXPECT_EQ(made, 0);

    // Playback stops before the library closes, and the module file is deleted last.
    MIDASstopBackgroundPlay();
    MIDASclose();
    std::remove(module.c_str());
}

}  // namespace
