// The dialog manager: runs one dialog template modally in an SDL window of its
// own, turns mouse and keyboard input into the messages of its procedure, and
// keeps the controls' check marks, enabled states and focus.
#pragma once
#include <functional>
#include <vector>

#include <SDL.h>

#include "raster/pixel.h"
#include "shell/dialog_draw.h"
#include "shell/dialog_procedures.h"
#include "shell/dialog_template.h"

// The result of a dialog that could not be shown at all.
inline constexpr int kDialogFailed = -1;

// What a dialog's procedure may ask for beyond its own controls, given by
// the code that opens the dialog: the dialog layer knows no particular dialog.
using DialogAction = std::function<void()>;

class ModalDialog final : public DialogHost {
public:
    // configurePlayer runs the player set-up when the procedure asks for it;
    // a dialog without one leaves the request alone.
    ModalDialog(DialogTemplate dialog, DialogProcedure procedure, int zoom, DialogAction configurePlayer = {});
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;
    ~ModalDialog();

    // Shows the dialog over the one running now (if any) until it ends, and
    // returns its result; kDialogFailed when no window could be opened (the
    // reason is on stderr). Video must be initialised.
    int run();

    // Input without a window, for run() and for driving the dialog directly:
    // start() sends the initialisation, handleEvent() one SDL event.
    void start();
    void handleEvent(const SDL_Event& event);
    bool finished() const { return ended_; }
    int result() const { return result_; }

    int focusedId() const;
    bool isEnabled(int controlId) const;
    bool isPressed(int controlId) const;
    Rect rectOf(int controlId) const;
    int zoom() const { return zoom_; }
    int pixelWidth() const;
    int pixelHeight() const;
    void render(Canvas& canvas) const;

    // DialogHost
    bool isChecked(int controlId) const override;
    void setChecked(int controlId, bool checked) override;
    void enableControl(int controlId, bool enabled) override;
    void endDialog(int result) override;
    void destroyDialog() override;
    void showAboutBox() override;
    void configurePlayer() override;

    // The innermost dialog running now, or nullptr.
    static ModalDialog* active();
    friend int dialogDisplay();
// The display the first dialog opens on, counted from 0 (--display); -1 for
// the rule above.
void preferDialogDisplay(int display);

private:
    struct ControlState {
        bool checked = false;
        bool enabled = true;
    };

    int indexOf(int controlId) const;
    bool heldDown(int index) const;
    int hitTest(int x, int y) const;
    bool takesInput(int index) const;
    bool isTabStop(int index) const;
    bool isPushButton(int index) const;
    int defaultButton() const;
    void send(DialogMessageKind kind, int controlId = 0);
    void click(int index);
    void setFocus(int index);
    void moveFocus(int step);
    void moveInRadioGroup(int step);
    void keyDown(const SDL_KeyboardEvent& key);
    void keyUp(const SDL_KeyboardEvent& key);
    bool forThisWindow(Uint32 windowId) const;
    bool forAnOwner(Uint32 windowId) const;
    void reclaimFocus();
    bool openWindow();
    void closeWindow();
    void present();

    DialogTemplate dialog_;
    DialogProcedure procedure_;
    int zoom_;
    DialogAction configurePlayer_;
    std::vector<ControlState> states_;
    int focus_ = -1;
    int mouseCapture_ = -1;     // control the left button went down on
    bool captureInside_ = false;
    int spaceHeld_ = -1;        // control the space bar went down on
    bool ended_ = false;
    int result_ = kDialogDestroyed;
    bool dirty_ = true;

    ModalDialog* owner_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Uint32 windowId_ = 0;
    int density_ = 1;          // drawable pixels per window unit
    int bufferWidth_ = 0;      // the drawable: the dialog's pixels and what rounding adds
    int bufferHeight_ = 0;
    std::vector<Pixel> pixels_;
};

// The display dialogs open on: that of the dialog running now, else of the
// window with the keyboard focus (the show's), else the one under the pointer.
int dialogDisplay();
// The display the first dialog opens on, counted from 0 (--display); -1 for
// the rule above.
void preferDialogDisplay(int display);
// The zoom that makes dialogs read comfortably on that display, from its
// content scale (dialogZoomFor). Video must be initialised.
int dialogZoomForDisplay();

// Lets every key go before a dialog's window closes (at most a second), so
// that its release never reaches the next window; then drops pending events.
void waitForKeysReleased();
void flushPendingEvents();
