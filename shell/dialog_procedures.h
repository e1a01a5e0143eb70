// The dialog procedures: what the configuration dialog and the About box do
// with each message, over a small host interface so that they run with or
// without a window.
#pragma once
#include <functional>

enum class DialogMessageKind {
    Initialise,    // the dialog is about to be shown
    CloseRequest,  // Escape or the window's close box
    Command,       // a control was clicked; controlId says which
};

struct DialogMessage {
    DialogMessageKind kind = DialogMessageKind::Initialise;
    int controlId = 0;
};

// What a procedure may ask of the dialog it runs in.
class DialogHost {
public:
    virtual bool isChecked(int controlId) const = 0;
    virtual void setChecked(int controlId, bool checked) = 0;
    virtual void enableControl(int controlId, bool enabled) = 0;
    virtual void endDialog(int result) = 0;
    // Closes the window without a result; the dialog then returns kDialogDestroyed.
    virtual void destroyDialog() = 0;
    virtual void showAboutBox() = 0;
    virtual void configurePlayer() = 0;

protected:
    ~DialogHost() = default;
};

// The result of a dialog whose window was closed without ending it.
inline constexpr int kDialogDestroyed = 0;

// A procedure answers true when it leaves the focus to the dialog manager
// (initialisation) and false otherwise.
using DialogProcedure = std::function<bool(DialogHost& host, const DialogMessage& message)>;

// Shows startupOptions at the start, writes them when confirmed; toggles
// noSound with the "no sound" box.
bool configDialogProc(DialogHost& host, const DialogMessage& message);
bool aboutDialogProc(DialogHost& host, const DialogMessage& message);
