#include "listmaker/display/frmShow.h"

#include "listfile/EntryReading.h"
#include "listfile/Style.h"
#include "listmaker/display/DisplayLayout.h"
#include "listmaker/display/DisplayTimer.h"
#include "listmaker/display/PictureBox.h"
#include "listmaker/display/ShowWindow.h"
#include "listmaker/display/SurfaceRenderer.h"
#include "listmaker/display/TaskbarHint.h"
#include "platform/failure/Failure.h"
#include "platform/failure/FailurePolicy.h"
#include "platform/messages/MessageSink.h"
#include "platform/messages/QtMessageSink.h"
#include "platform/picture/PictureImage.h"
#include "platform/picture/PictureLoader.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QScreen>
#include <cmath>
#include <optional>

namespace glimmer {

namespace {

constexpr int twipsPerPixel = 15;
const std::string programTitle = "Glimmerlist";

std::optional<Style> styleOfPrefix(const std::string& prefix) {
    for (const auto style : {Style::Normal, Style::Tiled, Style::MirrorTiled})
        if (prefix == stylePrefix(style))
            return style;
    return std::nullopt;
}

void showFullScreenWithoutTaskbarEntry(QWidget& window) {
    // Sized to the screen before it is mapped: the first picture is drawn at once, before a
    // window manager gets round to full screen, and some managers never do it.
    if (const QScreen* screen = window.screen())
        window.setGeometry(screen->geometry());
    hideFromTaskbar(window);
    window.showFullScreen();
}

} // namespace

frmShow::frmShow(MessageSink& messages, DisplayTimer& timer, DisplayHooks hooks)
    : messages_(messages), timer_(timer), hooks_(std::move(hooks)) {
    if (!hooks_.showWindow)
        hooks_.showWindow = showFullScreenWithoutTaskbarEntry;
    if (!hooks_.letEventsRun)
        hooks_.letEventsRun = [] { QCoreApplication::processEvents(); };
    timer_.setTickHandler([this] { timerTick(); });
}

frmShow::~frmShow() {
    timer_.setTickHandler({});
    delete window_.data();
}

std::function<void(QWidget*)> frmShow::parentingTo(QtMessageSink& sink) {
    return [&sink](QWidget* parent) { sink.setParent(parent); };
}

ShowWindow* frmShow::window() const {
    return window_.data();
}

void frmShow::open() {
    if (window_)
        return;
    auto* window = new ShowWindow;
    window_ = window;
    timer_.setEnabled(false);
    QObject::connect(window, &ShowWindow::closeRequested, window, [this] { close(); });
    for (int index = 0; index < 2; ++index)
        QObject::connect(window->cmdSwitch(index), &QPushButton::clicked, window,
                         [this, index] { cmdSwitch_Click(index); });
    QObject::connect(window->picTo(), &PictureBox::rightReleased, window,
                     [this] { picTo_RightRelease(); });
    hooks_.showWindow(*window);
    window->surface().clear(window->devicePixelSize());
    window->picTo()->setImage(window->surface().image(), window->surface().place());
}

void frmShow::unload() {
    timer_.setEnabled(false);
    cNames.reset();
}

void frmShow::close() {
    if (!window_)
        return;
    unload();
    ShowWindow* window = window_;
    window_ = nullptr;
    window->hide();
    // Deleted once control is back in the event loop: a click handler of its own may be
    // what closes it.
    window->deleteLater();
    if (hooks_.closed)
        hooks_.closed();
}

void frmShow::message(const std::string& text) {
    if (hooks_.parentMessages)
        hooks_.parentMessages(window_.data());
    ++messagesWaiting_;
    messages_.show(text, MessageIcon::None, programTitle);
    --messagesWaiting_;
    // The message was the display's: the keyboard goes back to it, not to whichever window
    // the window manager picks next.
    if (window_) {
        window_->raise();
        window_->activateWindow();
    }
}

void frmShow::setTimerInterval(int milliseconds) {
    open();
    timer_.setInterval(milliseconds);
}

void frmShow::setSwitchVisible(bool visible) {
    open();
    window_->cmdSwitch(0)->setVisible(visible);
    window_->cmdSwitch(1)->setVisible(visible);
}

void frmShow::startTimerIfOpen() {
    if (window_)
        timer_.setEnabled(true);
}

void frmShow::OneShow(const std::string& fname, const std::string& sStyle) {
    setSwitchVisible(false);
    ShowPicture(fname, sStyle);
}

void frmShow::Force() {
    open();
    tick();
}

void frmShow::timerTick() {
    // A tick that falls due while a message waits would stack a second display (and maybe a
    // second message) under the user's hands: it is let go.
    if (messagesWaiting_ > 0 || !window_)
        return;
    tick(false);
}

void frmShow::tick(bool takeFocus) {
    guarded([this](const Failure& failure) { message(failure.description()); },
            [this, takeFocus] {
                const auto count = cNames ? static_cast<std::int64_t>(cNames->count()) : 0;
                // All entries removed meanwhile: nothing to show; entries added later show.
                if (count == 0)
                    return;
                std::int64_t next = std::int64_t{lPosition_} + 1;
                // Below 1 only after a Prev on an emptied list.
                if (next > count || next < 1)
                    next = 1;
                lPosition_ = static_cast<std::int32_t>(next);
                const auto entry = readEntryForSlideshow(cNames->item(next));
                ShowPicture(entry.fileName, std::string(stylePrefix(entry.style)), takeFocus);
            });
}

void frmShow::cmdSwitch_Click(int index) {
    if (bBusy_)
        return;
    bBusy_ = true;
    timer_.setEnabled(false);
    if (index == 0) {
        lPosition_ -= 2;
        if (lPosition_ < 0)
            lPosition_ = static_cast<std::int32_t>((cNames ? cNames->count() : 0)) - 1;
    }
    Force();
    if (window_)
        timer_.setEnabled(true);
    bBusy_ = false;
}

void frmShow::picTo_RightRelease() {
    message("Currently displayed file:\r\n" + sShown_);
}

void frmShow::placeButtons(ShowWindow& window) {
    auto* close = window.cmdClose();
    auto* next = window.cmdSwitch(1);
    auto* prev = window.cmdSwitch(0);
    // The buttons live in logical pixels, so they keep a readable size on HiDPI screens.
    const ButtonSizes sizes{
        std::int64_t{close->width()} * twipsPerPixel, std::int64_t{close->height()} * twipsPerPixel,
        std::int64_t{next->width()} * twipsPerPixel, std::int64_t{prev->width()} * twipsPerPixel};
    const auto places = buttonPlaces(std::int64_t{window.width()} * twipsPerPixel,
                                     std::int64_t{window.height()} * twipsPerPixel, sizes);
    const auto toPixels = [](const TwipsPoint& at) {
        return QPoint(static_cast<int>(std::lround(at.left / twipsPerPixel)),
                      static_cast<int>(std::lround(at.top / twipsPerPixel)));
    };
    close->move(toPixels(places.close));
    close->show();
    next->move(toPixels(places.next));
    prev->move(toPixels(places.prev));
}

void frmShow::ShowPicture(const std::string& path, const std::string& prefix, bool takeFocus) {
    open();
    ShowWindow* const window = window_;
    bool ended = false;
    const FailureReporter report = [&](const Failure& failure) {
        if (failure.number() == Failure::InvalidPicture) {
            message("Not a valid picture file!");
            close();
            ended = true;
        } else {
            message(failure.description());
        }
    };
    // Every step is guarded; a close on the way (a 481, or the user during the pause) ends
    // this display and leaves the window closed.
    const auto step = [&](auto&& body) {
        if (ended || window_ != window) {
            ended = true;
            return;
        }
        guarded(report, body);
    };

    step([&] {
        window->raise();
        if (takeFocus)
            window->activateWindow();
    });
    step([&] { window->cmdClose()->hide(); });
    step([&] { window->picFrom()->show(); });
    step([&] {
        window->fromPicture = opaquePicture(imageOf(loadPicture(path)));
        window->picFrom()->setImage(window->fromPicture,
                                    QRect(QPoint(0, 0), window->fromPicture.size()));
        window->picFrom()->fitToImage();
    });
    step([&] {
        window->surface().clear(window->devicePixelSize());
        window->picTo()->setGeometry(window->rect());
        window->picTo()->setImage(window->surface().image(), window->surface().place());
    });
    step([&] { hooks_.letEventsRun(); });
    step([&] {
        const auto style = styleOfPrefix(prefix);
        if (!style)
            return;
        auto& surface = window->surface();
        if (*style == Style::Normal) {
            surface.showOwnPicture(window->fromPicture, window->devicePixelSize());
        } else {
            // Let go of the box's reference first, or drawing would copy the whole surface.
            window->picTo()->setImage({}, surface.place());
            surface.draw(window->fromPicture, *style);
        }
        window->picTo()->setImage(surface.image(), surface.place());
    });
    step([&] { window->picFrom()->hide(); });
    step([&] { sShown_ = path; });
    step([&] { placeButtons(*window); });
}

} // namespace glimmer
