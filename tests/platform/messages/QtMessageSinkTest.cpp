/*
 * Shows real message boxes and checks the text, format, title and icon they carry. A modal box
 * holds up its caller, so the answer is queued as a timer before the box is shown; it then runs in
 * the box's own event loop, records the box and accepts it.
 */
#include "platform/messages/QtMessageSink.h"
#include "platform/messages/QtApplicationOnDemand.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace glimmer {
namespace {

struct SeenBox {
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Shows one message and answers the box as a user would, recording what it showed.
SeenBox shown(const std::string& text, MessageIcon icon, const std::string& title) {
    ensureQtApplication();
    SeenBox seen;
    int looks = 0;
    std::function<void()> answer = [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen = {box->text(), box->textFormat(), box->windowTitle(), box->icon()};
            box->accept();
        } else if (++looks < 1000) {
            // The box may not be up at the first look, so the answer queues itself again. It gives
            // up at the thousandth look instead of going round for ever.
            QTimer::singleShot(0, answer);
        }
    };
    QTimer::singleShot(0, answer);
    QtMessageSink().show(text, icon, title);
    return seen;
}

TEST(QtMessageSink, TextIsPlainAndCrLfBreaksTheLine) {
    const SeenBox seen =
        shown("File list <b>x</b>.txt\r\nnot found!", MessageIcon::Critical, "Glimmerfold");
    // An unfilled SeenBox holds AutoText, so this also fails when no box was seen.
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.text.toStdString(), "File list <b>x</b>.txt\nnot found!");
    EXPECT_EQ(seen.title.toStdString(), "Glimmerfold");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(shown("Error 53 'File not found'", MessageIcon::Exclamation, "Glimmerfold").icon,
              QMessageBox::Warning);
    EXPECT_EQ(shown("x", MessageIcon::None, "Glimmerlist").icon, QMessageBox::NoIcon);
}

} // namespace
} // namespace glimmer
