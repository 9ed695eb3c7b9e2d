/*
 * Measures the widgets of a laid-out window against a fixed table of object names and design
 * rectangles. The first pass finds each control and checks that it lies inside the window and that
 * its caption fits; the second goes through the ordered pairs of controls. The table says only
 * which of two comes first, while the compared pixels come from the widgets, so fonts and scale
 * may differ from the design.
 */
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace glimmer::test {

// Every caption of the List Maker fits its control in the one font of the application, no
// two controls overlap, and what stands left of or above another in the table of places
// (in twips) still does.
inline void expectCaptionsFitOnTheGrid(const QWidget& window) {
    struct Place {
        const char* name;
        int left, top, width, height;
    };
    static const Place table[] = {
        {"Drive1", 75, 5325, 2565, 315},        {"Dir1", 75, 150, 2565, 5040},
        {"File1", 2700, 75, 3165, 5160},        {"cmdRefrsh", 2775, 5325, 1215, 315},
        {"cmdPreview", 4125, 5325, 1740, 315},  {"cmdAdd", 6075, 75, 2115, 390},
        {"cmdDir", 6075, 600, 2115, 390},       {"optStyle(0)", 6075, 1050, 1215, 240},
        {"optStyle(1)", 6075, 1350, 1215, 240}, {"optStyle(2)", 7200, 1050, 915, 240},
        {"cmdRemove", 6075, 1800, 2115, 390},   {"lblPim", 6075, 2325, 1815, 390},
        {"txtPim", 6075, 2775, 2115, 315},      {"cmdLoad", 6075, 3375, 2115, 390},
        {"cmdSave(0)", 6075, 3825, 2115, 390},  {"cmdSave(1)", 6075, 4275, 2115, 390},
        {"cmdCancel", 6075, 5250, 2115, 390},   {"lstFiles", 8400, 75, 3465, 5130},
        {"cmdSlide", 8400, 5325, 2040, 315},    {"lblTime", 11100, 5400, 840, 240},
        {"txtTime", 10650, 5325, 390, 285},
    };
    std::vector<const QWidget*> controls;
    for (const Place& place : table) {
        const auto* control = window.findChild<QWidget*>(QString::fromLatin1(place.name));
        // A missing control ends the whole check here, which keeps controls[i] the widget of
        // table[i] for the pair loop below.
        ASSERT_NE(control, nullptr) << place.name;
        controls.push_back(control);
        EXPECT_TRUE(window.rect().contains(control->geometry())) << place.name;
        QString caption;
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            caption = button->text();
        else if (const auto* label = qobject_cast<const QLabel*>(control))
            caption = label->text();
        if (caption.isEmpty())
            continue;
        // The ampersand marks the shortcut letter and is not drawn as a character, so it must not
        // count towards the width.
        caption.remove(QLatin1Char('&'));
        EXPECT_EQ(control->font(), QApplication::font()) << place.name;
        const QFontMetrics metrics(control->font());
        int room = control->width();
        // A radio button loses the width of its round indicator and 4 pixels of gap before its
        // text starts.
        if (qobject_cast<const QRadioButton*>(control))
            room -= control->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) + 4;
        else if (qobject_cast<const QAbstractButton*>(control))
            room -= 8; // the button's frame
        const auto* label = qobject_cast<const QLabel*>(control);
        // A wrapped label may use several lines, so its height at the given width decides; 10000
        // merely leaves that height open.
        if (label && label->wordWrap()) {
            EXPECT_LE(
                metrics.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, caption).height(),
                control->height())
                << place.name;
        } else {
            EXPECT_LE(metrics.horizontalAdvance(caption), room) << place.name;
            EXPECT_LE(metrics.height(), control->height()) << place.name;
        }
    }
    for (std::size_t a = 0; a < controls.size(); ++a) {
        for (std::size_t b = 0; b < controls.size(); ++b) {
            if (a == b)
                continue;
            const Place& pa = table[a];
            const Place& pb = table[b];
            const QRect ra = controls[a]->geometry(), rb = controls[b]->geometry();
            // Drive1 ends at 75 + 2565 = 2640 and File1 starts at 2700, so Drive1 is left of it.
            // The swapped pair covers the opposite direction.
            const bool leftOf = pa.left + pa.width <= pb.left;
            const bool above = pa.top + pa.height <= pb.top;
            if (leftOf) {
                // QRect::right() is the last pixel inside the rectangle, so strictly less lets
                // neighbours touch but not share a pixel.
                EXPECT_LT(ra.right(), rb.left()) << pa.name << " left of " << pb.name;
            }
            if (above) {
                EXPECT_LT(ra.bottom(), rb.top()) << pa.name << " above " << pb.name;
            }
        }
    }
}

} // namespace glimmer::test
