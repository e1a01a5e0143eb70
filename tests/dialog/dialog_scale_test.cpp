// The dialogs' zoom from what the desktop says of its scale.
#include <gtest/gtest.h>

#include <cmath>

#include "shell/dialog_scale.h"

namespace {

TEST(DialogScale, TheFirstFactToldRoundedToAWholeZoom) {
    struct Case {
        DisplayScaleFacts facts;
        int zoom;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {{1, 0, 0.0, 1080}, 1},
        {{1, 0, 0.0, 1024}, 1},
        {{1, 0, 0.0, 2160}, 2},      // nothing told: the desktop's height
        {{1, 0, 0.0, 0}, 1},
        {{1, 0, 96.0, 2160}, 1},     // Xft.dpi told: it wins over the height
        {{1, 0, 192.0, 1024}, 2},
        {{1, 0, 144.0, 1024}, 2},    // 1.5 rounds up
        {{1, 0, 120.0, 1024}, 1},    // 1.25 rounds down
        {{1, 0, 480.0, 1024}, 4},    // at most 4
        {{1, 0, 48.0, 1024}, 1},     // at least 1
        {{1, 0, nan, 1024}, 1},
        {{1, 2, 96.0, 1024}, 2},     // GDK_SCALE before Xft.dpi
        {{1, 1, 192.0, 1024}, 1},
        {{2, 0, 0.0, 900}, 2},       // a Wayland output at scale 2
        {{3, 1, 96.0, 900}, 3},      // the density before everything
        {{9, 0, 0.0, 900}, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dialogZoomFor(c.facts), c.zoom)
            << c.facts.pixelDensity << " " << c.facts.gdkScale << " " << c.facts.xftDpi << " "
            << c.facts.displayHeight;
    }
}

}  // namespace
