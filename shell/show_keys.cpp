// The keys that leave the show running, as one table: a key that is a
// modifier or a lock, one the desktop handles itself (media, volume,
// brightness, sleep, the screenshot key), or a key pressed while a modifier
// the window manager claims is held.
#include "shell/show_keys.h"

namespace {

constexpr SDL_Keycode kKeysOfTheDesktop[] = {
    // modifiers and locks pressed alone (AltGr is SDLK_MODE or RALT)
    SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LCTRL, SDLK_RCTRL, SDLK_LALT, SDLK_RALT, SDLK_LGUI, SDLK_RGUI,
    SDLK_MODE, SDLK_CAPSLOCK, SDLK_NUMLOCKCLEAR, SDLK_SCROLLLOCK, SDLK_APPLICATION,
    // volume and media
    SDLK_VOLUMEUP, SDLK_VOLUMEDOWN, SDLK_MUTE, SDLK_AUDIOMUTE, SDLK_AUDIONEXT, SDLK_AUDIOPREV,
    SDLK_AUDIOSTOP, SDLK_AUDIOPLAY, SDLK_AUDIOREWIND, SDLK_AUDIOFASTFORWARD, SDLK_MEDIASELECT,
    SDLK_EJECT,
    // the machine and the desktop
    SDLK_BRIGHTNESSUP, SDLK_BRIGHTNESSDOWN, SDLK_KBDILLUMTOGGLE, SDLK_KBDILLUMUP,
    SDLK_KBDILLUMDOWN, SDLK_DISPLAYSWITCH, SDLK_SLEEP, SDLK_POWER, SDLK_PRINTSCREEN,
    SDLK_SYSREQ, SDLK_WWW, SDLK_MAIL, SDLK_CALCULATOR, SDLK_COMPUTER, SDLK_AC_SEARCH,
    SDLK_AC_HOME, SDLK_AC_BACK, SDLK_AC_FORWARD, SDLK_AC_STOP, SDLK_AC_REFRESH,
    SDLK_AC_BOOKMARKS, SDLK_APP1, SDLK_APP2,
};

// With Alt held, these are the window manager's: Alt+Tab, Alt+Escape and
// Alt+F1 to F12 switch or move windows. (Alt+F4 closes the window, which
// ends the show through the close request.)
bool windowManagerAltKey(SDL_Keycode key) {
    return key == SDLK_TAB || key == SDLK_ESCAPE || key == SDLK_SPACE ||
           (key >= SDLK_F1 && key <= SDLK_F12 && key != SDLK_F4);
}

}  // namespace

KeyAction keyAction(SDL_Keycode key, Uint16 modifiers) {
    for (const SDL_Keycode desktopKey : kKeysOfTheDesktop) {
        if (key == desktopKey) return KeyAction::Ignore;
    }
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    // Super+anything and Ctrl+Alt+anything belong to the desktop (workspaces,
    // launchers, the session).
    if ((modifiers & KMOD_GUI) != 0 || (alt && ctrl)) return KeyAction::Ignore;
    if (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) return KeyAction::ToggleFullScreen;
    if (alt && windowManagerAltKey(key)) return KeyAction::Ignore;
    return KeyAction::EndShow;
}

ShowControl showControl(SDL_Keycode key, Uint16 modifiers) {
    // With a modifier held the key is the desktop's or Alt+Enter.
    if ((modifiers & (KMOD_ALT | KMOD_CTRL | KMOD_GUI)) != 0) return ShowControl::None;
    switch (key) {
    case SDLK_SPACE: return ShowControl::TogglePause;
    case SDLK_LEFT: return ShowControl::Back;
    case SDLK_RIGHT: return ShowControl::Forward;
    case SDLK_PAGEUP: return ShowControl::PreviousScene;
    case SDLK_PAGEDOWN: return ShowControl::NextScene;
    case SDLK_HOME: return ShowControl::ToStart;
    case SDLK_ESCAPE: return ShowControl::End;
    default: return ShowControl::None;
    }
}
