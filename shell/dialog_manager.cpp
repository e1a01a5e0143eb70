// Modal dialogs in SDL windows: input to messages, state to pixels.
#include "shell/dialog_manager.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "shell/dialog_scale.h"
#include "shell/show_signals.h"

namespace {
// Runs a dialog as a nested event loop on the caller's stack: run() opens a window, sends
// Initialise, then alternates repainting with one event at a time until the dialog has ended.
// Events change focus, capture and marks, and click() passes the outcome to the dialog's
// procedure, which answers through endDialog() or the state setters. Changes set dirty_, and
// present() turns the whole state into pixels. Open dialogs form a stack: activeDialog is the top
// one and owner_ links to the one below, so run() has to set and restore both in order.
ModalDialog* activeDialog = nullptr;

bool isInteractive(ControlKind kind) {
    return kind == ControlKind::DefaultPushButton || kind == ControlKind::PushButton ||
           kind == ControlKind::AutoRadioButton || kind == ControlKind::AutoCheckBox;
}

// The second addition is for backward steps, since % keeps the sign of its left operand: -1 of 5
// gives -1, then 4. The count must not be zero.
int wrapIndex(int index, int count) { return ((index % count) + count) % count; }
}  // namespace

// The states_ entries share their index with dialog_.controls, and every index kept here (focus,
// capture, held space) refers to both. The size is read from dialog_ because the parameter has
// been moved from by then.
ModalDialog::ModalDialog(DialogTemplate dialog, DialogProcedure procedure, int zoom, DialogAction configurePlayer)
    : dialog_(std::move(dialog)),
      procedure_(std::move(procedure)),
      zoom_(std::max(zoom, 1)),
      configurePlayer_(std::move(configurePlayer)),
      states_(dialog_.controls.size()) {
    for (std::size_t i = 0; i < states_.size(); ++i) states_[i].enabled = !dialog_.controls[i].disabled;
}

ModalDialog::~ModalDialog() { closeWindow(); }

ModalDialog* ModalDialog::active() { return activeDialog; }

// --- state -----------------------------------------------------------------

int ModalDialog::indexOf(int controlId) const {
    // Id 0 belongs to controls without an id, so it must not match the first of them. Callers
    // treat -1 as "no such control".
    if (controlId == 0) return -1;
    for (std::size_t i = 0; i < dialog_.controls.size(); ++i)
        if (dialog_.controls[i].id == controlId) return static_cast<int>(i);
    return -1;
}

bool ModalDialog::isChecked(int controlId) const {
    const int i = indexOf(controlId);
    return i >= 0 && states_[i].checked;
}

// Sets this one mark only: no Command is sent and the other buttons of a radio group keep theirs,
// unlike in click().
void ModalDialog::setChecked(int controlId, bool checked) {
    const int i = indexOf(controlId);
    if (i < 0) return;
    states_[i].checked = checked;
    dirty_ = true;
}

void ModalDialog::enableControl(int controlId, bool enabled) {
    const int i = indexOf(controlId);
    if (i < 0 || states_[i].enabled == enabled) return;
    // Stored before moveFocus() below, which asks isTabStop() and would otherwise be able to
    // settle on this same control again.
    states_[i].enabled = enabled;
    if (!enabled) {
        // A press under way is forgotten, so that enabling the control again before the release
        // does not let that release click it.
        if (mouseCapture_ == i) mouseCapture_ = -1;
        if (spaceHeld_ == i) spaceHeld_ = -1;
        if (focus_ == i) moveFocus(1);  // a disabled control cannot keep the focus
    }
    dirty_ = true;
}

bool ModalDialog::isEnabled(int controlId) const {
    const int i = indexOf(controlId);
    return i >= 0 && states_[i].enabled;
}

bool ModalDialog::isPressed(int controlId) const { return heldDown(indexOf(controlId)); }

// Held by the mouse (while the pointer stays over it) or by the space bar.
bool ModalDialog::heldDown(int index) const {
    return index >= 0 && ((index == mouseCapture_ && captureInside_) || index == spaceHeld_);
}

// 0 means no focus, but also a focused control that has no id.
int ModalDialog::focusedId() const { return focus_ >= 0 ? dialog_.controls[focus_].id : 0; }

Rect ModalDialog::rectOf(int controlId) const {
    const int i = indexOf(controlId);
    return i >= 0 ? controlRect(dialog_.controls[i], zoom_) : Rect{};
}

int ModalDialog::pixelWidth() const { return dialogPixelWidth(dialog_, zoom_); }
int ModalDialog::pixelHeight() const { return dialogPixelHeight(dialog_, zoom_); }

// Only marks the end. The window stays and the current handler runs on; run() leaves its loop when
// control gets back to it.
void ModalDialog::endDialog(int result) {
    ended_ = true;
    result_ = result;
}

// Ends with a result of its own, which run() also uses when a signal stops the program, so a
// caller can tell this from an answer given by the user.
void ModalDialog::destroyDialog() {
    ended_ = true;
    result_ = kDialogDestroyed;
}

// Blocks until the box is closed. This dialog is the active one while it runs, so run() makes it
// the owner of the new box.
void ModalDialog::showAboutBox() {
    ModalDialog about(aboutDialogTemplate(), aboutDialogProc, zoom_);
    about.run();
}

void ModalDialog::configurePlayer() {
    if (configurePlayer_) configurePlayer_();
}

// --- input -----------------------------------------------------------------

bool ModalDialog::takesInput(int index) const {
    // Accepts -1, so the results of hitTest(), defaultButton() and focus_ can be passed in
    // unchecked.
    return index >= 0 && isInteractive(dialog_.controls[index].kind) && states_[index].enabled;
}

bool ModalDialog::isPushButton(int index) const {
    if (index < 0) return false;
    const ControlKind kind = dialog_.controls[index].kind;
    return kind == ControlKind::DefaultPushButton || kind == ControlKind::PushButton;
}

int ModalDialog::defaultButton() const {
    for (std::size_t i = 0; i < dialog_.controls.size(); ++i)
        if (dialog_.controls[i].kind == ControlKind::DefaultPushButton) return static_cast<int>(i);
    return -1;
}

// Text, icons and group frames are passed over, so a frame does not hide the buttons inside it.
// Disabled controls are still found; callers follow up with takesInput(). Where two overlap, the
// earlier in the template wins.
int ModalDialog::hitTest(int x, int y) const {
    for (std::size_t i = 0; i < dialog_.controls.size(); ++i)
        if (isInteractive(dialog_.controls[i].kind) && controlRect(dialog_.controls[i], zoom_).contains(x, y))
            return static_cast<int>(i);
    return -1;
}

// Runs the procedure at once, not through a queue: on return the focus, the control states and
// ended_ may all have changed.
void ModalDialog::send(DialogMessageKind kind, int controlId) {
    procedure_(*this, DialogMessage{kind, controlId});
}

void ModalDialog::start() {
    // A true answer asks for the focus to go to the first tab stop; after false it stays where the
    // procedure left it.
    if (procedure_(*this, DialogMessage{DialogMessageKind::Initialise, 0})) {
        focus_ = -1;
        moveFocus(1);
    }
    dirty_ = true;
}

// A click as the control itself takes it: automatic boxes and radio buttons
// change their marks first, then the procedure hears of it.
void ModalDialog::click(int index) {
    const ControlTemplate& control = dialog_.controls[index];
    if (control.kind == ControlKind::AutoCheckBox) {
        states_[index].checked = !states_[index].checked;
    } else if (control.kind == ControlKind::AutoRadioButton) {
        // Walks the whole group, disabled buttons included, so exactly one mark remains. Clicking
        // the checked button leaves it checked and still sends Command.
        for (std::size_t i = 0; i < dialog_.controls.size(); ++i)
            if (dialog_.controls[i].kind == ControlKind::AutoRadioButton &&
                dialog_.controls[i].radioGroup == control.radioGroup)
                states_[i].checked = static_cast<int>(i) == index;
    }
    dirty_ = true;
    if (control.id != 0) send(DialogMessageKind::Command, control.id);
}

// Moving the focus while the space bar is down drops the press, so its release clicks neither the
// old control nor the new one.
void ModalDialog::setFocus(int index) {
    if (index == focus_) return;
    focus_ = index;
    spaceHeld_ = -1;
    dirty_ = true;
}

// A radio group is one stop: Tab lands on its checked button, or on its first
// one while none is checked.
bool ModalDialog::isTabStop(int index) const {
    // With enabled buttons 3, 4 and 5 in one group and 4 checked, only 4 is a stop; with none
    // checked, only 3 is. A disabled button is skipped even if checked, so the first enabled one
    // stands in for it.
    const ControlTemplate& control = dialog_.controls[index];
    if (!control.tabStop || !takesInput(index)) return false;
    if (control.kind != ControlKind::AutoRadioButton) return true;
    int first = -1;
    for (std::size_t i = 0; i < dialog_.controls.size(); ++i) {
        const int other = static_cast<int>(i);
        if (dialog_.controls[i].kind != ControlKind::AutoRadioButton ||
            dialog_.controls[i].radioGroup != control.radioGroup || !takesInput(other))
            continue;
        if (states_[i].checked) return other == index;
        if (first < 0) first = other;
    }
    return first == index;
}

void ModalDialog::moveFocus(int step) {
    const int count = static_cast<int>(dialog_.controls.size());
    if (count == 0) return;
    // Without a focus the walk starts just outside the list: forward from -1 tries control 0
    // first, backward from count tries the last one.
    const int from = focus_ >= 0 ? focus_ : (step > 0 ? -1 : count);
    const int group = focus_ >= 0 && dialog_.controls[focus_].kind == ControlKind::AutoRadioButton
                          ? dialog_.controls[focus_].radioGroup
                          : 0;
    // Runs up to count inclusive, so the last candidate is the focused control itself: with 4
    // controls and focus on 3, Tab tries 0, 1, 2, then 3. A lone tab stop therefore keeps the
    // focus.
    for (int k = 1; k <= count; ++k) {
        const int i = wrapIndex(from + step * k, count);
        // Tab leaves the radio group it is in.
        if (group != 0 && i != focus_ && dialog_.controls[i].kind == ControlKind::AutoRadioButton &&
            dialog_.controls[i].radioGroup == group)
            continue;
        if (isTabStop(i)) {
            setFocus(i);
            return;
        }
    }
    // Reached when no control can take the focus, for instance after the last enabled one was
    // disabled.
    setFocus(-1);
}

// Arrow keys walk the focused radio button's group, checking as they go.
void ModalDialog::moveInRadioGroup(int step) {
    if (focus_ < 0 || dialog_.controls[focus_].kind != ControlKind::AutoRadioButton) return;
    const int group = dialog_.controls[focus_].radioGroup;
    const int count = static_cast<int>(dialog_.controls.size());
    for (int k = 1; k < count; ++k) {
        const int i = wrapIndex(focus_ + step * k, count);
        if (dialog_.controls[i].kind == ControlKind::AutoRadioButton &&
            dialog_.controls[i].radioGroup == group && takesInput(i)) {
            // The focus moves before the click, because click() calls the procedure, which may
            // itself move the focus or disable this button.
            setFocus(i);
            click(i);
            return;
        }
    }
}

void ModalDialog::keyDown(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    switch (code) {
    case SDLK_TAB:
        // Tab and the arrows are handled before the repeat test below, so holding them keeps
        // moving.
        moveFocus((key.keysym.mod & KMOD_SHIFT) ? -1 : 1);
        return;
    case SDLK_UP:
    case SDLK_LEFT:
        moveInRadioGroup(-1);
        return;
    case SDLK_DOWN:
    case SDLK_RIGHT:
        moveInRadioGroup(1);
        return;
    default:
        break;
    }
    if (key.repeat) return;  // held keys press their button once
    switch (code) {
    case SDLK_SPACE:
        if (takesInput(focus_)) {
            // Only arms the control; keyUp() does the click, which leaves time for a focus change
            // or a lost window to cancel it.
            spaceHeld_ = focus_;
            dirty_ = true;
        }
        return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: {
        // A focused push button takes Enter for itself; otherwise the default one does.
        const int target = isPushButton(focus_) ? focus_ : defaultButton();
        // When the target is disabled or there is no default button, Enter does nothing.
        if (takesInput(target)) click(target);
        return;
    }
    case SDLK_ESCAPE:
        send(DialogMessageKind::CloseRequest);
        return;
    default:
        return;
    }
}

void ModalDialog::keyUp(const SDL_KeyboardEvent& key) {
    if (key.keysym.sym != SDLK_SPACE || spaceHeld_ < 0) return;
    const int index = spaceHeld_;
    // Cleared before the click, so the control already counts as released if the procedure opens
    // another dialog.
    spaceHeld_ = -1;
    dirty_ = true;
    if (index == focus_ && takesInput(index)) click(index);
}

// A dialog without a window has id 0 and takes events whatever window they name.
bool ModalDialog::forThisWindow(Uint32 windowId) const {
    return windowId_ == 0 || windowId == windowId_;
}

bool ModalDialog::forAnOwner(Uint32 windowId) const {
    for (const ModalDialog* below = owner_; below; below = below->owner_)
        if (below->windowId_ != 0 && below->windowId_ == windowId) return true;
    return false;
}

// The dialog underneath was clicked or given the focus: this one, which is
// modal, comes back in front with the keyboard.
void ModalDialog::reclaimFocus() {
    if (!window_) return;
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
}

void ModalDialog::handleEvent(const SDL_Event& event) {
    // Once the dialog has ended, further events must not reach the procedure or change the result.
    if (ended_) return;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (forAnOwner(event.button.windowID)) reclaimFocus();
        if (!forThisWindow(event.button.windowID) || event.button.button != SDL_BUTTON_LEFT) return;
        // Mouse positions come in window units while controls are laid out in pixels; at density
        // 2, x 50 means pixel 100.
        if (const int i = hitTest(event.button.x * density_, event.button.y * density_); takesInput(i)) {
            mouseCapture_ = i;
            captureInside_ = true;
            setFocus(i);
            dirty_ = true;
        }
        return;
    case SDL_MOUSEMOTION:
        if (!forThisWindow(event.motion.windowID) || mouseCapture_ < 0) return;
        // Dragging off the control shows it released and dragging back shows it pressed again; the
        // capture itself stays until the button goes up.
        if (const bool inside = hitTest(event.motion.x * density_, event.motion.y * density_) == mouseCapture_;
            inside != captureInside_) {
            captureInside_ = inside;
            dirty_ = true;
        }
        return;
    case SDL_MOUSEBUTTONUP: {
        if (!forThisWindow(event.button.windowID) || event.button.button != SDL_BUTTON_LEFT) return;
        // The capture is taken out before the click, so a procedure that opens a nested dialog
        // leaves no press pending here.
        const int index = mouseCapture_;
        mouseCapture_ = -1;
        dirty_ = true;
        // Only a release over the control the press began on clicks it.
        if (index >= 0 && hitTest(event.button.x * density_, event.button.y * density_) == index && takesInput(index))
            click(index);
        return;
    }
    // Keys that reach a dialog underneath (the window manager gave it the
    // focus) are this one's: it is modal.
    case SDL_KEYDOWN:
        if (forAnOwner(event.key.windowID)) reclaimFocus();
        if (forThisWindow(event.key.windowID) || forAnOwner(event.key.windowID)) keyDown(event.key);
        return;
    case SDL_KEYUP:
        if (forThisWindow(event.key.windowID) || forAnOwner(event.key.windowID)) keyUp(event.key);
        return;
    case SDL_WINDOWEVENT:
        if (!forThisWindow(event.window.windowID)) {
            // Dialogs underneath keep their pictures while this one is up.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
                for (ModalDialog* below = owner_; below; below = below->owner_)
                    if (below->windowId_ == event.window.windowID) below->present();
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && forAnOwner(event.window.windowID))
                reclaimFocus();
            return;
        }
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            send(DialogMessageKind::CloseRequest);
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The release may now go to another window, so a press in progress is given up rather
            // than left stuck.
            mouseCapture_ = -1;
            spaceHeld_ = -1;
            dirty_ = true;
            return;
        default:
            dirty_ = true;
            return;
        }
    case SDL_QUIT:
        send(DialogMessageKind::CloseRequest);
        // Every dialog underneath is asked to close as well.
        if (ended_ && owner_ && windowId_ != 0) {
            // Queued again rather than passed down directly, so that the owner's own loop receives
            // it once this run() has returned. A procedure that keeps its dialog open stops the
            // chain there.
            SDL_Event again = event;
            SDL_PushEvent(&again);
        }
        return;
    default:
        return;
    }
}

// --- drawing and the window --------------------------------------------------

void ModalDialog::render(Canvas& canvas) const {
    fillRect(canvas, {0, 0, canvas.width, canvas.height}, kFaceColour);
    // The same choice as for Enter in keyDown(), so the emphasised button is the one Enter would
    // press.
    const int emphasised = isPushButton(focus_) ? focus_ : defaultButton();
    for (std::size_t i = 0; i < dialog_.controls.size(); ++i) {
        const int index = static_cast<int>(i);
        ControlLook look;
        look.checked = states_[i].checked;
        look.enabled = states_[i].enabled;
        look.focused = index == focus_;
        look.pressed = heldDown(index);
        look.emphasised = index == emphasised;
        drawControl(canvas, dialog_.controls[i], look, zoom_);
    }
}

bool ModalDialog::openWindow() {
    const int width = pixelWidth(), height = pixelHeight();
    // Window managers place and decorate dialog windows as dialogs. The hint
    // stays until the renderer exists (it may create the window anew) and is
    // then put back, so that later windows are ordinary ones again.
    const char* typeHint = SDL_GetHint(SDL_HINT_X11_WINDOW_TYPE);
    // Copied because setting the hint below can free the string that SDL returned.
    const std::string savedType = typeHint ? typeHint : "";
    SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_DIALOG");
    const int centred = SDL_WINDOWPOS_CENTERED_DISPLAY(dialogDisplay());
    // Created hidden; run() shows it only after the procedure has set up the controls.
    window_ = SDL_CreateWindow(dialog_.caption.c_str(), centred, centred, width, height,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    // Where window units are larger than pixels (a Wayland output at scale
    // 2), the window is made that much smaller, and the dialog, drawn at a
    // zoom of that scale, lands pixel for pixel on the output.
    density_ = 1;
    bufferWidth_ = width;
    bufferHeight_ = height;
    if (window_) {
        int pixels = 0, pixelsDown = 0;
        SDL_GetWindowSizeInPixels(window_, &pixels, &pixelsDown);
        if (pixels >= 2 * width) {
            density_ = pixels / width;
            // Rounded up so the window never has fewer pixels than the dialog: a width of 401 at
            // density 2 gives 201 units, 402 pixels. The buffer takes the real size, and the spare
            // column is filled with the face colour.
            SDL_SetWindowSize(window_, (width + density_ - 1) / density_, (height + density_ - 1) / density_);
            SDL_SetWindowPosition(window_, centred, centred);
            SDL_GetWindowSizeInPixels(window_, &bufferWidth_, &bufferHeight_);
            bufferWidth_ = std::max(bufferWidth_, width);
            bufferHeight_ = std::max(bufferHeight_, height);
        }
    }
    if (window_) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        // Falls back to software drawing where no default renderer can be made.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (typeHint)
        SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, savedType.c_str());
    else
        SDL_ResetHint(SDL_HINT_X11_WINDOW_TYPE);
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     bufferWidth_, bufferHeight_);
    // One test covers all three steps, as the texture is not created without a renderer, nor the
    // renderer without a window. closeWindow() then frees whatever did succeed.
    if (!texture_) {
        std::fprintf(stderr, "tarn: cannot open the window \"%s\": %s\n", dialog_.caption.c_str(), SDL_GetError());
        closeWindow();
        return false;
    }
    windowId_ = SDL_GetWindowID(window_);
    pixels_.assign(static_cast<std::size_t>(bufferWidth_) * static_cast<std::size_t>(bufferHeight_), kFaceColour);
    if (owner_ && owner_->window_) SDL_SetWindowModalFor(window_, owner_->window_);
    return true;
}

// Frees in reverse order of creation. Clearing the pointers makes a second call harmless, which
// happens whenever the destructor follows a finished run().
void ModalDialog::closeWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    windowId_ = 0;
}

void ModalDialog::present() {
    if (!texture_) return;
    Canvas canvas{pixels_.data(), bufferWidth_, bufferHeight_, bufferWidth_};
    render(canvas);
    // The canvas pitch counts pixels, but SDL wants bytes per row.
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), canvas.pitch * static_cast<int>(sizeof(Pixel)));
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    dirty_ = false;
}

int ModalDialog::run() {
    // Set before openWindow(), which uses it to make the window modal. activeDialog changes only
    // after success, so a failed opening leaves the dialog below active and this one's window is
    // centred on that one's display.
    owner_ = activeDialog;
    if (!openWindow()) return kDialogFailed;
    activeDialog = this;
    start();
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    while (!ended_) {
        if (dirty_) present();
        // A signal that ends the program ends the dialog too; the wait returns
        // for it, or at the latest after a tenth of a second.
        if (pendingSignal() != 0) {
            destroyDialog();
            break;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 100) != 0) handleEvent(event);
    }
    // Only the outermost dialog waits, so that a key still held from closing it is up before the
    // caller goes on, if it is released in time.
    if (!owner_) waitForKeysReleased();
    activeDialog = owner_;
    closeWindow();
    if (owner_) owner_->dirty_ = true;
    return result_;
}

namespace {
int preferredDisplay = -1;
}  // namespace

// Counts only while no dialog is open; nested ones follow the dialog they belong to.
void preferDialogDisplay(int display) { preferredDisplay = display; }

int dialogDisplay() {
    // A number that no longer names a display is ignored: with two displays, 2 falls through to
    // the guesses below. Those are the active dialog's window, else the window with the keyboard
    // focus, else the pointer's position.
    if (!activeDialog && preferredDisplay >= 0 && preferredDisplay < SDL_GetNumVideoDisplays())
        return preferredDisplay;
    SDL_Window* near = activeDialog && activeDialog->window_ ? activeDialog->window_ : SDL_GetKeyboardFocus();
    if (near) {
        const int display = SDL_GetWindowDisplayIndex(near);
        if (display >= 0) return display;
    }
    SDL_Point pointer{0, 0};
    SDL_GetGlobalMouseState(&pointer.x, &pointer.y);
    // SDL reports failure as a negative index, which becomes display 0.
    return std::max(SDL_GetPointDisplayIndex(&pointer), 0);
}

int dialogZoomForDisplay() { return dialogZoomFor(displayScaleFacts(dialogDisplay())); }

void waitForKeysReleased() {
    const Uint32 start = SDL_GetTicks();
    // Gives up after a second, so a stuck key cannot hang the program. Unsigned subtraction keeps
    // the test right when the tick counter wraps.
    while (SDL_GetTicks() - start < 1000) {
        // Refreshes the key state without taking events out of the queue.
        SDL_PumpEvents();
        int count = 0;
        const Uint8* keys = SDL_GetKeyboardState(&count);
        if (std::none_of(keys, keys + count, [](Uint8 down) { return down != 0; })) return;
        SDL_Delay(10);
    }
}

void flushPendingEvents() {
    // Pumped first so that input still waiting in the system is dropped too. The range covers all
    // event types, so a pending SDL_QUIT is lost as well.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}
