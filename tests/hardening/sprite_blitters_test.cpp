// Hostile input for the five sprite blitters: sprites of every size cut with
// grab (none, one pixel, slivers, larger than the screen) hanging off every
// side and corner of the window, far away, at the limits of int and float,
// at NaN and infinite positions and scales, with fade words out of range.
// Each call may write only columns 0-319 of rows 30-209, and only near where
// its sprite lies; a canary border and a comparison with the picture before
// the call prove it. Under the sanitizers the same runs also prove that no
// texel outside the sprite is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guarded_frame.h"
#include "hostile_values.h"
#include "raster/sprite.h"

namespace {

constexpr int kWidePitch = kFrameWidth + 16;
constexpr double kSlack = 2.0;  // pixels of rounding allowed around a footprint

// A canvas to cut sprites from: noise with transparent holes and white spots.
class SpriteSource {
public:
    static constexpr int kWidth = 420, kHeight = 270;

    explicit SpriteSource(Hostile& h) : canvas_(kWidth * kHeight) {
        for (Pixel& p : canvas_) {
            const int kind = h.pick(8);
            p = kind < 2 ? 0u : kind == 2 ? 0x00FFFFFFu : h.bits() & 0x00FFFFFFu;
        }
    }

    // A sprite of a hostile size: empty, tiny, slivers, usual, larger than the screen.
    Sprite cut(Hostile& h) const {
        struct Size { int w, h; };
        const Size odd[] = {{0, 0}, {0, 5}, {5, 0}, {-3, 7}, {7, -3}, {1, 1}, {1, 9}, {9, 1}, {2, 2},
                            {3, 3}, {13, 13}, {14, 14}, {100, 100}, {320, 3}, {3, 180}, {400, 250}};
        Size size = h.pick(3) ? Size{h.between(1, 40), h.between(1, 40)} : h.oneOf(odd);
        Sprite sprite;
        const int x = h.between(0, kWidth - std::max(size.w, 1));
        const int y = h.between(0, kHeight - std::max(size.h, 1));
        grab(sprite, x, y, size.w, size.h, canvas_.data(), kWidth);
        return sprite;
    }

private:
    std::vector<Pixel> canvas_;
};

enum class Blitter { Faded, Additive, Inverted, Flare, Scaled };

struct Case {
    Sprite sprite;
    WriteWindow footprint;
    std::string text;
};

// Draws one hostile call and tells where the sprite may write.
Case drawOne(Blitter kind, const SpriteSource& source, Hostile& h, GuardedFrame& frame) {
    Case c{source.cut(h), {}, {}};
    const int w = c.sprite.width, ht = c.sprite.height;
    Pixel* dest = frame.surface();
    const int pitch = frame.pitch();
    const std::string size = std::to_string(w) + "x" + std::to_string(ht);
    switch (kind) {
        case Blitter::Faded: {
            const int x = h.start(w, 0, kFrameWidth), y = h.start(ht, kBandTop, kBandBottom);
            const int fade = h.fade();
            drawFaded(c.sprite, x, y, fade, dest, pitch);
            c.footprint = footprint(double(x) - kSlack, double(y) - kSlack, double(x) + w + kSlack,
                                    double(y) + ht + kSlack);
            c.text = "drawFaded " + size + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                     ") fade " + std::to_string(fade);
            break;
        }
        case Blitter::Additive:
        case Blitter::Inverted: {
            const int cx = h.start(0, 0, kFrameWidth), cy = h.start(0, kBandTop, kBandBottom);
            if (kind == Blitter::Additive) {
                drawAdditive(c.sprite, cx, cy, dest, pitch);
            } else {
                drawInverted(c.sprite, cx, cy, dest, pitch);
            }
            c.footprint = footprint(cx - w / 2.0 - kSlack, cy - ht / 2.0 - kSlack, cx + w / 2.0 + kSlack,
                                    cy + ht / 2.0 + kSlack);
            c.text = std::string(kind == Blitter::Additive ? "drawAdditive " : "drawInverted ") + size +
                     " at (" + std::to_string(cx) + ", " + std::to_string(cy) + ")";
            break;
        }
        case Blitter::Flare: {
            const float x = h.real(0, 0, kFrameWidth), y = h.real(0, kBandTop, kBandBottom);
            drawFlare(c.sprite, x, y, dest, pitch);
            // The image sits two columns and one row right of and below its centre.
            c.footprint = footprint(x - w / 2.0 - kSlack, y - ht / 2.0 - kSlack, x + w / 2.0 + 2 + kSlack,
                                    y + ht / 2.0 + 1 + kSlack);
            c.text = "drawFlare " + size + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            break;
        }
        case Blitter::Scaled: {
            const int cx = h.start(0, 0, kFrameWidth), cy = h.start(0, kBandTop, kBandBottom);
            const float sx = h.scale(), sy = h.pick(4) ? h.scale() : sx;
            const int fade = h.fade();
            drawScaled(c.sprite, cx, cy, sx, sy, fade, dest, pitch);
            const double sw = double(float(w) * sx), sh = double(float(ht) * sy);
            c.footprint = footprint(cx - sw / 2 - kSlack, cy - sh / 2 - kSlack, cx + sw / 2 + kSlack,
                                    cy + sh / 2 + kSlack);
            c.text = "drawScaled " + size + " at (" + std::to_string(cx) + ", " + std::to_string(cy) +
                     ") scale " + std::to_string(sx) + " x " + std::to_string(sy) + " fade " +
                     std::to_string(fade);
            break;
        }
    }
    return c;
}

TEST(HostileSprites, EveryBlitterWritesOnlyInsideTheBandAndNearItsSprite) {
    struct Run {
        Blitter kind;
        const char* name;
        int cases;
        int minimumDrawn;  // about half of what the seed gives: a run that draws nothing fails
    };
    const Run runs[] = {
        {Blitter::Faded, "drawFaded", 4000, 500},
        {Blitter::Additive, "drawAdditive", 4000, 900},
        {Blitter::Inverted, "drawInverted", 4000, 900},
        {Blitter::Flare, "drawFlare", 4000, 600},
        {Blitter::Scaled, "drawScaled", 6000, 900},
    };
    for (const Run& run : runs) {
        Hostile h(0x5b1 + static_cast<unsigned>(run.kind));
        const SpriteSource source(h);
        GuardedFrame frame(kBandWindow, kWidePitch);
        int drawn = 0;
        for (int i = 0; i < run.cases; ++i) {
            frame.restore();
            const Case c = drawOne(run.kind, source, h, frame);
            bool changed = false;
            const std::string damage = frame.damage(changed, &c.footprint);
            ASSERT_TRUE(damage.empty()) << run.name << " case " << i << ": " << c.text << " " << damage;
            drawn += changed;
        }
        EXPECT_GE(drawn, run.minimumDrawn) << run.name << " drew in too few cases for a real test";
    }
}

}  // namespace
