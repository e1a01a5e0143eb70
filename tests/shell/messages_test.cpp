// The display failure names the displays it was pointed at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "shell/messages.h"

namespace {

// Puts each case's values in the environment, builds the message from a fixed driver error, and
// searches it for both the display wording and that error.
TEST(Messages, NoDisplayNamesTheDisplaysTried) {
    struct Case {
        const char* x11;      // null: unset
        const char* wayland;
        const char* named;
    };
    // Variables set to empty strings must read like unset ones: no display named. That row stops
    // before the parenthesis, so what follows is left unchecked.
    const Case cases[] = {
        {":99", nullptr, "cannot open the X display \":99\" (DISPLAY); "},
        {nullptr, "wayland-7", "cannot open the Wayland display \"wayland-7\" (WAYLAND_DISPLAY); "},
        {":1", "wayland-0", "cannot open the X display \":1\" (DISPLAY) or the Wayland display \"wayland-0\""},
        {nullptr, nullptr, "no display is named (DISPLAY and WAYLAND_DISPLAY are unset); "},
        {"", "", "no display is named"},
    };
    const char* savedX11 = std::getenv("DISPLAY");
    // Copied because the setenv and unsetenv calls below may overwrite or invalidate the storage
    // getenv points into; afterwards savedX11 only tells whether DISPLAY was set.
    const std::string keptX11 = savedX11 != nullptr ? savedX11 : "";
    for (const Case& c : cases) {
        if (c.x11) setenv("DISPLAY", c.x11, 1); else unsetenv("DISPLAY");
        if (c.wayland) setenv("WAYLAND_DISPLAY", c.wayland, 1); else unsetenv("WAYLAND_DISPLAY");
        const std::string text = noDisplayMessage("x11,KMSDRM not available");
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
        EXPECT_NE(text.find("x11,KMSDRM not available"), std::string::npos) << text;
    }
    if (savedX11 != nullptr) setenv("DISPLAY", keptX11.c_str(), 1); else unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
}

}  // namespace
