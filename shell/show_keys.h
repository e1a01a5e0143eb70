// What a key pressed during the show does: most keys end it; modifiers on
// their own, media and volume keys and the window manager's combinations
// leave it running; Alt+Enter switches between window and full screen.
#pragma once
#include <SDL_keycode.h>

enum class KeyAction {
    EndShow,
    Ignore,
    ToggleFullScreen,
};

// `modifiers` is SDL's modifier state at the press (KMOD_ bits).
KeyAction keyAction(SDL_Keycode key, Uint16 modifiers);

// With --controls, the keys of a video player; every other key then leaves
// the show running (Alt+Enter still switches the screen).
enum class ShowControl {
    None,
    TogglePause,    // Space
    Back,           // Left: 5 s back
    Forward,        // Right: 5 s on
    PreviousScene,  // Page Up
    NextScene,      // Page Down
    ToStart,        // Home
    End,            // Escape
};

ShowControl showControl(SDL_Keycode key, Uint16 modifiers);
