/*
 * Shows a floating frame with the text of the line under the pointer and, where there is one, its
 * picture. A tool tip event on the viewport asks subjectOf_ what the line stands for, and fill()
 * then looks in the thumbnail cache. On a miss the text shows alone and waitingFor_ keeps the
 * cache key, so that the cache's ready signal can fill the same tip again. Hiding the tip drops
 * both the shown index and that key, so a thumbnail that comes late can't bring it back.
 */
#include "listmaker/PictureTip.h"

#include "listmaker/display/ThumbnailCache.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace glimmer {
namespace {

// A tip wider than this is hard to read in one go; a path keeps its start and its name.
constexpr int kMostTipWidth = 640;

} // namespace

PictureTip::PictureTip(QAbstractItemView& view, ThumbnailCache& cache, SubjectOf subjectOf)
    : QObject(&view), view_(view), viewport_(view.viewport()), cache_(cache),
      subjectOf_(std::move(subjectOf)) {
    // Tool tip and mouse events arrive at the viewport, key and focus events at the view itself,
    // so both are watched.
    viewport_->installEventFilter(this);
    view.installEventFilter(this);
    connect(&cache, &ThumbnailCache::ready, this, &PictureTip::thumbnailReady);
}

PictureTip::~PictureTip() {
    // The frame has no parent widget to delete it. The QPointer reads null if no tip was ever made
    // or it is already gone, and deleting null does nothing.
    delete tip_.data();
}

QString PictureTip::readable(const QString& text) {
    const QFontMetrics metrics(QToolTip::font());
    int width = kMostTipWidth;
    // Leaves 40 pixels of the screen free: a screen 600 wide gives 560, one 1920 wide stays at
    // 640. The floor of 100 below keeps a tiny screen from eliding everything.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width() - 40);
    return metrics.elidedText(text, Qt::ElideMiddle, std::max(width, 100));
}

QWidget* PictureTip::window() const {
    return tip_ && tip_->isVisible() ? tip_.data() : nullptr;
}

bool PictureTip::eventFilter(QObject* watched, QEvent* event) {
    // Compared by address alone: the view may be on its way out.
    const bool onViewport = watched == viewport_;
    switch (event->type()) {
    case QEvent::ToolTip:
        if (onViewport) {
            const auto* help = static_cast<QHelpEvent*>(event);
            const QModelIndex index = view_.indexAt(help->pos());
            if (index.isValid())
                showFor(index, help->globalPos());
            else
                hideTip();
            // Handled here even when no line was hit, so the view doesn't go on to show a tool tip
            // of its own.
            return true;
        }
        break;
    case QEvent::MouseMove:
        // Moving within the same line keeps the tip; another line or the empty space below the
        // lines hides it.
        if (onViewport && shownIndex_.isValid() &&
            view_.indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()) != shownIndex_)
            hideTip();
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // Only the tip reacts: the event still goes on to the view, so the click, key or scroll
        // does its usual work.
        hideTip();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void PictureTip::showFor(const QModelIndex& index, QPoint globalPos) {
    // fill() reads shown_ without checking it, so it must be set, and found not empty, before
    // fill() runs.
    shown_ = subjectOf_(index);
    if (!shown_) {
        hideTip();
        return;
    }
    shownIndex_ = index;
    at_ = globalPos;
    waitingFor_.clear();
    if (!tip_) {
        auto* tip = new QFrame(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
        tip->setObjectName(QStringLiteral("pictureTip"));
        tip->setFrameStyle(QFrame::Box | QFrame::Plain);
        tip->setPalette(QToolTip::palette());
        tip->setFont(QToolTip::font());
        tip->setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(tip);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->setSpacing(4);
        picture_ = new QLabel(tip);
        picture_->setObjectName(QStringLiteral("pictureTipImage"));
        text_ = new QLabel(tip);
        text_->setObjectName(QStringLiteral("pictureTipText"));
        text_->setTextFormat(Qt::PlainText);
        text_->setFont(QToolTip::font());
        layout->addWidget(picture_);
        layout->addWidget(text_);
        tip_ = tip;
    }
    fill();
}

void PictureTip::thumbnailReady(const QString& key) {
    // The signal comes for every picture the cache finishes; only the one this visible tip waits
    // for may redraw it.
    if (tip_ && tip_->isVisible() && key == waitingFor_ && shownIndex_.isValid())
        fill();
}

void PictureTip::fill() {
    QString text = readable(shown_->text);
    std::optional<Thumbnail> thumbnail;
    waitingFor_.clear();
    if (!shown_->path.empty()) {
        const qreal ratio = view_.devicePixelRatioF();
        thumbnail = cache_.find(shown_->path, shown_->style, ratio);
        // Built from the same path, style and pixel ratio as the lookup, or the ready signal's key
        // would never match.
        if (!thumbnail)
            waitingFor_ = ThumbnailCache::keyOf(shown_->path, shown_->style, ratio);
    }
    // There are three outcomes: an image is shown; a thumbnail with a null image adds its reason
    // as a second line; no thumbnail yet leaves the text alone.
    if (thumbnail && !thumbnail->image.isNull()) {
        picture_->setPixmap(QPixmap::fromImage(thumbnail->image));
        picture_->show();
    } else {
        picture_->clear();
        picture_->hide();
        if (thumbnail)
            text += QLatin1Char('\n') + thumbnail->why;
    }
    text_->setText(text);
    tip_->adjustSize();
    // Below and right of the pointer, as tool tips stand, kept on the screen.
    QRect place(at_ + QPoint(2, 16), tip_->sizeHint());
    if (const QScreen* screen = QGuiApplication::screenAt(at_)) {
        const QRect room = screen->availableGeometry();
        if (place.right() > room.right())
            place.moveRight(room.right());
        // Goes above the pointer instead of sliding up under it. With the screen's bottom at 1079,
        // a pointer at y 1000 and a tip 200 high, the bottom would be 1215, so it moves to 996 and
        // the top to 797.
        if (place.bottom() > room.bottom())
            place.moveBottom(at_.y() - 4);
        // Left and top are settled last, so a tip too big for the screen loses its end and not its
        // start.
        place.moveLeft(std::max(place.left(), room.left()));
        place.moveTop(std::max(place.top(), room.top()));
    }
    tip_->setGeometry(place);
    tip_->show();
    tip_->raise();
}

void PictureTip::hideTip() {
    shownIndex_ = QPersistentModelIndex();
    waitingFor_.clear();
    if (tip_)
        tip_->hide();
}

} // namespace glimmer
