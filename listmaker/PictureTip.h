#pragma once

#include "listfile/Style.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QAbstractItemView;
class QLabel;
class QWidget;

namespace glimmer {

class ThumbnailCache;

// The tool tip of a list's lines: the line's text, cut in the middle when it is long, and,
// for a picture, a thumbnail in its style once the worker has made it. The window never
// waits for a picture: the text shows at once and the thumbnail joins it when it is ready.
class PictureTip : public QObject {
    Q_OBJECT
public:
    // What a line shows: its text, and the picture and style it stands for, if any.
    struct Subject {
        QString text;
        std::string path;
        Style style = Style::Normal;
    };
    using SubjectOf = std::function<std::optional<Subject>(const QModelIndex&)>;

    // Watches the view; owned by it.
    PictureTip(QAbstractItemView& view, ThumbnailCache& cache, SubjectOf subjectOf);
    ~PictureTip() override;

    // A long text cut in the middle, to a width a tip can show.
    static QString readable(const QString& text);

    // The tip window while it shows, else null.
    QWidget* window() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFor(const QModelIndex& index, QPoint globalPos);
    void thumbnailReady(const QString& key);
    void fill();
    void hideTip();

    QAbstractItemView& view_;
    QObject* viewport_;
    ThumbnailCache& cache_;
    SubjectOf subjectOf_;
    QPointer<QWidget> tip_;
    QLabel* picture_ = nullptr;
    QLabel* text_ = nullptr;
    QPersistentModelIndex shownIndex_;
    std::optional<Subject> shown_;
    QString waitingFor_;
    QPoint at_;
};

} // namespace glimmer
