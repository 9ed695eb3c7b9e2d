#pragma once

#include "listmaker/display/DisplayTimer.h"
#include "platform/messages/MessageSink.h"

#include <QImage>
#include <QSize>
#include <functional>
#include <string>
#include <vector>

namespace glimmer {
class ShowWindow;
}

namespace glimmer::test {

// The one QApplication of a test program, made on first use.
void ensureApplication();

// A picture whose every pixel differs from its neighbours, so a shifted, stretched or
// unmirrored copy shows.
QImage patternPicture(int width, int height, int seed = 0);

// What the display should show, built another way than the renderer: scaled copies flipped
// with QImage::mirrored and spread with QPainter::drawTiledPixmap.
QImage expectedTiled(const QImage& picture, QSize surface);
QImage expectedMirrorTiled(const QImage& picture, QSize surface);

// Blanks the visible buttons of the window out of both images (device pixels, scale device
// pixels per logical pixel), so a comparison looks at the pictures alone.
void blankButtons(const ShowWindow& window, int scale, QImage& screen, QImage& expected);

// The first pixel where two images differ, as text ("" when they are equal).
std::string firstDifference(const QImage& actual, const QImage& expected);

// Timer1 driven by the test.
class ManualTimer : public DisplayTimer {
public:
    void setInterval(int milliseconds) override { interval_ = milliseconds; }
    int interval() const override { return interval_; }
    void setEnabled(bool enabled) override {
        enabled_ = enabled;
        if (enabled)
            ++starts;
    }
    bool isEnabled() const override { return enabled_; }
    void setTickHandler(std::function<void()> handler) override { handler_ = std::move(handler); }
    // One expiry: runs the tick when enabled, as the real timer would.
    void expire() {
        if (enabled_ && handler_)
            handler_();
    }
    int starts = 0;

private:
    int interval_ = 0;
    bool enabled_ = false;
    std::function<void()> handler_;
};

// Records messages; what the user does while one waits can be played in.
class ScriptedMessages : public MessageSink {
public:
    void show(const std::string& text, MessageIcon icon, const std::string& title) override {
        texts.push_back(text);
        icons.push_back(icon);
        titles.push_back(title);
        if (whileShown)
            whileShown();
    }
    std::vector<std::string> texts;
    std::vector<MessageIcon> icons;
    std::vector<std::string> titles;
    std::function<void()> whileShown;
};

} // namespace glimmer::test
