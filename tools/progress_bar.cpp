// Redrawn at most ten times a second, with a carriage return over itself.
#include "tools/progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kBarWidth = 30;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

}  // namespace

// The last drawing is set one interval before the start, so the first update draws at once. This
// relies on start_ being declared before lastDrawn_, since members are initialised in that order.
ProgressBar::ProgressBar(bool wanted, std::uint64_t expected)
    : shown_(wanted && ::isatty(STDERR_FILENO) == 1),
      expected_(expected),
      start_(std::chrono::steady_clock::now()),
      lastDrawn_(start_ - kRedrawInterval) {}

void ProgressBar::update(std::uint64_t done) {
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastDrawn_ < kRedrawInterval) return;
    lastDrawn_ = now;
    draw(done);
}

void ProgressBar::finish(std::uint64_t done) {
    if (!shown_) return;
    expected_ = done;  // the show's real length, now that it is known
    // Drawn without asking the interval, so the final count appears even if the last update was
    // skipped.
    draw(done);
    std::fputc('\n', stderr);
}

void ProgressBar::draw(std::uint64_t done) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const double fps = seconds > 0.0 ? static_cast<double>(done) / seconds : 0.0;
    // The total never falls below the count, which keeps total - done from wrapping round and the
    // bar within its width. An unknown total of 0 therefore shows a full bar and no time left.
    const std::uint64_t total = std::max(expected_, done);
    const double share = total ? static_cast<double>(done) / static_cast<double>(total) : 0.0;
    // Rounded down: 450 of 600 frames is 0.75, or 22 of 30 marks.
    const int filled = static_cast<int>(share * kBarWidth);
    char bar[kBarWidth + 1];
    for (int i = 0; i < kBarWidth; ++i) bar[i] = i < filled ? '#' : '-';
    bar[kBarWidth] = '\0';
    const double left = fps > 0.0 ? static_cast<double>(total - done) / fps : 0.0;
    // Rounded to the nearest second: 150 frames left at 40 fps is 3.75 s, shown as 0:04.
    const long leftSeconds = static_cast<long>(left + 0.5);
    std::fprintf(stderr, "\r[%s] %llu/%llu frames  %.0f fps  %ld:%02ld left ", bar,
                 static_cast<unsigned long long>(done), static_cast<unsigned long long>(total), fps,
                 leftSeconds / 60, leftSeconds % 60);
    std::fflush(stderr);
}
