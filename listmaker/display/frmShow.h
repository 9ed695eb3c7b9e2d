#pragma once

#include "listmaker/list/BackgroundList.h"

#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace glimmer {

class DisplayTimer;
class MessageSink;
class QtMessageSink;
class ShowWindow;

// What varies around the display window; the defaults are the real ones.
struct DisplayHooks {
    // Shows a new window: full screen with no task-bar entry unless replaced.
    std::function<void(QWidget&)> showWindow;
    // The one pause of a display: lets pending window events run.
    std::function<void()> letEventsRun;
    // Called with the open window before each message, so the message shows above it.
    std::function<void(QWidget*)> parentMessages;
    // Called after the window has closed.
    std::function<void()> closed;
};

// The full-screen display window: one object for the whole run. Its window and controls are
// made on first use and again after each close; the members below outlive them.
class frmShow {
public:
    frmShow(MessageSink& messages, DisplayTimer& timer, DisplayHooks hooks = {});
    ~frmShow();
    frmShow(const frmShow&) = delete;
    frmShow& operator=(const frmShow&) = delete;

    // Parents each message of the display to its window.
    static std::function<void(QWidget*)> parentingTo(QtMessageSink& sink);

    // The list the slideshow walks: the list maker's own object, dropped at each close.
    std::shared_ptr<BackgroundList> cNames;

    // Hides Prev and Next, then shows the file in the style (a list prefix).
    void OneShow(const std::string& fname, const std::string& sStyle);
    // One tick at once, whether Timer1 runs or not.
    void Force();

    // Timer1 and the switch buttons as the slideshow start sets them; each opens the window.
    void setTimerInterval(int milliseconds);
    void setSwitchVisible(bool visible);
    // Enables Timer1 when the window is (still) open.
    void startTimerIfOpen();

    // The user's actions, as the window's controls forward them.
    void cmdSwitch_Click(int index);
    void picTo_RightRelease();
    void close();

    // Null while the window is closed.
    ShowWindow* window() const;
    const std::string& sShown() const { return sShown_; }
    std::int32_t lPosition() const { return lPosition_; }

private:
    void open();
    void unload();
    // A tick of the timer brings the picture forward but leaves the keyboard where it is;
    // the user's own steps (preview, slideshow start, Prev, Next) give it to the display.
    void tick(bool takeFocus = true);
    void timerTick();
    void ShowPicture(const std::string& path, const std::string& prefix, bool takeFocus = true);
    void placeButtons(ShowWindow& window);
    void message(const std::string& text);

    MessageSink& messages_;
    DisplayTimer& timer_;
    DisplayHooks hooks_;
    QPointer<ShowWindow> window_;
    std::string sShown_;
    std::int32_t lPosition_ = 0;
    bool bBusy_ = false;
    int messagesWaiting_ = 0;
};

} // namespace glimmer
