// Seeking costs the frame loop no allocation: once seeking is enabled, a
// whole show composed with its seeks prepared after every frame, and seeks
// from the checkpoints and from the start, allocate nothing (every operator
// new is counted; a program of its own, as the counting replaces it).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/seek/seek_fixture.h"
#include "timeline/frame_times.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(SeekAllocations, NoneInTheFrameLoopNorInSeeks) {
    Show show;
    show.enableSeeking(showTimeline(), kShowFps);
    const std::uint64_t end = show.seeker()->endFrame();
    SimulatedClock clock;
    // A seek from the start first, before any checkpoint.
    counting = true;
    std::optional<SeekLanding> landing = show.seek(end / 2);
    counting = false;
    ASSERT_TRUE(landing.has_value());
    EXPECT_EQ(allocations.exchange(0), 0) << "a seek from the show's start";
    for (std::uint64_t k = 0; k < end; ++k) {
        clock.advanceTo(frameSeconds(k, kShowFps));
        const PlayStatus status = show.seeker()->statusAt(k);
        counting = true;
        const FrameSurface* shown = show.compose(status, clock);
        show.prepareSeeking(0.2);
        counting = false;
        ASSERT_NE(shown, nullptr);
    }
    EXPECT_TRUE(show.seeker()->prepared());
    EXPECT_EQ(allocations.exchange(0), 0) << "composing with seeks prepared in between";
    counting = true;
    for (const std::uint64_t frame : {std::uint64_t{100}, std::uint64_t{1852}, std::uint64_t{4700}, end - 1}) {
        landing = show.seek(frame);
        placeClock(clock, *landing, kShowFps);
        show.compose(landing->status, clock);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0) << "seeks from the checkpoints";
}

}  // namespace
