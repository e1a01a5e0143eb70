// What each key pressed during the show does.
#include <gtest/gtest.h>

#include <SDL.h>

#include "shell/show_keys.h"

namespace {

// Runs two tables of key presses through the two functions that interpret them: keyAction, which
// ignores a press, toggles full screen or ends the show, and showControl, which turns a press into
// a player command. Both take a key code and a modifier mask and are called directly, so no window
// or event loop is needed. The same press can mean different things to each: plain Space ends the
// show in the first table and toggles pause in the second.
TEST(ShowKeys, TheDesktopsKeysLeaveTheShowOthersEndIt) {
    struct Case {
        SDL_Keycode key;
        // Left and right modifiers have separate bits in the mask, so a row with KMOD_LALT says
        // nothing about the right Alt key.
        Uint16 modifiers;
        KeyAction action;
    };
    // The key and the mask decide together. Tab alone ends the show but is ignored with Alt, and
    // Return goes from ending it to toggling full screen. Alt does not settle the matter either:
    // with it F2 is ignored, while F4 and x end the show.
    const Case cases[] = {
        // modifiers on their own (the press of the modifier key itself sets its bit)
        {SDLK_LSHIFT, KMOD_LSHIFT, KeyAction::Ignore},
        {SDLK_RSHIFT, KMOD_RSHIFT, KeyAction::Ignore},
        {SDLK_LCTRL, KMOD_LCTRL, KeyAction::Ignore},
        {SDLK_RCTRL, KMOD_RCTRL, KeyAction::Ignore},
        {SDLK_LALT, KMOD_LALT, KeyAction::Ignore},
        {SDLK_RALT, KMOD_RALT, KeyAction::Ignore},
        {SDLK_MODE, KMOD_MODE, KeyAction::Ignore},  // AltGr
        {SDLK_LGUI, KMOD_LGUI, KeyAction::Ignore},
        {SDLK_RGUI, KMOD_RGUI, KeyAction::Ignore},
        {SDLK_CAPSLOCK, KMOD_NONE, KeyAction::Ignore},
        {SDLK_NUMLOCKCLEAR, KMOD_NUM, KeyAction::Ignore},
        // media, volume and the machine
        {SDLK_VOLUMEUP, KMOD_NONE, KeyAction::Ignore},
        {SDLK_VOLUMEDOWN, KMOD_NONE, KeyAction::Ignore},
        {SDLK_AUDIOMUTE, KMOD_NONE, KeyAction::Ignore},
        {SDLK_AUDIOPLAY, KMOD_NONE, KeyAction::Ignore},
        {SDLK_AUDIONEXT, KMOD_NONE, KeyAction::Ignore},
        {SDLK_BRIGHTNESSDOWN, KMOD_NONE, KeyAction::Ignore},
        {SDLK_PRINTSCREEN, KMOD_NONE, KeyAction::Ignore},
        // the window manager's combinations
        {SDLK_TAB, KMOD_LALT, KeyAction::Ignore},
        {SDLK_TAB, KMOD_LALT | KMOD_LSHIFT, KeyAction::Ignore},
        {SDLK_ESCAPE, KMOD_LALT, KeyAction::Ignore},
        {SDLK_F2, KMOD_LALT, KeyAction::Ignore},
        {SDLK_d, KMOD_LGUI, KeyAction::Ignore},
        {SDLK_LEFT, KMOD_LCTRL | KMOD_LALT, KeyAction::Ignore},
        // Alt+Enter
        {SDLK_RETURN, KMOD_LALT, KeyAction::ToggleFullScreen},
        {SDLK_KP_ENTER, KMOD_RALT, KeyAction::ToggleFullScreen},
        // every other key, with or without Shift or Ctrl
        {SDLK_SPACE, KMOD_NONE, KeyAction::EndShow},
        {SDLK_ESCAPE, KMOD_NONE, KeyAction::EndShow},
        {SDLK_RETURN, KMOD_NONE, KeyAction::EndShow},
        {SDLK_TAB, KMOD_NONE, KeyAction::EndShow},
        {SDLK_F1, KMOD_NONE, KeyAction::EndShow},
        {SDLK_a, KMOD_NONE, KeyAction::EndShow},
        {SDLK_a, KMOD_LSHIFT, KeyAction::EndShow},
        {SDLK_c, KMOD_LCTRL, KeyAction::EndShow},
        {SDLK_q, KMOD_NUM | KMOD_CAPS, KeyAction::EndShow},
        {SDLK_F4, KMOD_LALT, KeyAction::EndShow},
        {SDLK_x, KMOD_LALT, KeyAction::EndShow},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyAction(c.key, c.modifiers), c.action)
            << SDL_GetKeyName(c.key) << " with modifiers 0x" << std::hex << c.modifiers;
    }
}

// With --controls: the keys of a video player; with a modifier, none of them.
TEST(ShowKeys, ControlsAreTheKeysOfAVideoPlayer) {
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        // None is expected for keys without a player command, such as a, and for working keys held
        // with Ctrl, Alt or GUI. Num Lock does not count as held: Right with KMOD_NUM is still
        // Forward.
        ShowControl control;
    } cases[] = {
        {SDLK_SPACE, KMOD_NONE, ShowControl::TogglePause},  {SDLK_LEFT, KMOD_NONE, ShowControl::Back},
        {SDLK_RIGHT, KMOD_NUM, ShowControl::Forward},        {SDLK_PAGEUP, KMOD_NONE, ShowControl::PreviousScene},
        {SDLK_PAGEDOWN, KMOD_NONE, ShowControl::NextScene},  {SDLK_HOME, KMOD_NONE, ShowControl::ToStart},
        {SDLK_ESCAPE, KMOD_NONE, ShowControl::End},          {SDLK_a, KMOD_NONE, ShowControl::None},
        {SDLK_RETURN, KMOD_NONE, ShowControl::None},         {SDLK_SPACE, KMOD_LALT, ShowControl::None},
        {SDLK_ESCAPE, KMOD_LALT, ShowControl::None},         {SDLK_LEFT, KMOD_LGUI, ShowControl::None},
        {SDLK_RIGHT, KMOD_LCTRL, ShowControl::None},
    };
    // Space, Escape, Left and Right each stand in two rows and the message omits the mask, so the
    // expected value tells which row failed.
    for (const Case& c : cases) EXPECT_EQ(showControl(c.key, c.modifiers), c.control) << SDL_GetKeyName(c.key);
}

}  // namespace
