/*
 * BackgroundListModel holds the lines of a BackgroundList as they were at the last refreshList,
 * together with the selection over them. A view borrows that selection object, so what the user
 * marks is what removeSelected acts on; it changes the given list and the shown lines in one call.
 * The last test covers the other way in, where DropListView filters a drag and hands its local
 * files on by a signal.
 */
#include "listmaker/list/BackgroundListModel.h"
#include "listmaker/browse/DropListView.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>

#include <QListView>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace glimmer {
namespace {

std::shared_ptr<BackgroundList> listOf(std::initializer_list<const char*> entries) {
    auto list = std::make_shared<BackgroundList>();
    for (const char* entry : entries)
        list->add(entry);
    return list;
}

TEST(BackgroundListModel, ShowsTheEntriesOfTheLastRefreshOnly) {
    BackgroundListModel box;
    auto list = listOf({"m, /p/a.jpg", "/p/\xc3\xa9.gif", "/raw/\xff.jpg"});
    box.refreshList(list);
    ASSERT_EQ(box.listCount(), 3);
    // line() returns the entry's own bytes, even where they aren't UTF-8. data() has to make a
    // QString of them, so for row 2 the test asks only that some text is shown.
    EXPECT_EQ(box.line(2), "/raw/\xff.jpg");
    const auto text = [&](int row) { return box.index(row).data().toString(); };
    EXPECT_EQ(text(0), QStringLiteral("m, /p/a.jpg"));
    EXPECT_EQ(text(1), QString::fromUtf8("/p/\xc3\xa9.gif"));
    EXPECT_FALSE(text(2).isEmpty());

    // An add shows up at the next refresh, and that refresh takes the selection with it.
    box.setSelected(1, true);
    list->add("t, /p/b.jpg");
    EXPECT_EQ(box.listCount(), 3);
    box.refreshList(list);
    EXPECT_EQ(box.listCount(), 4);
    EXPECT_TRUE(box.selectedRows().empty());
}

TEST(BackgroundListModel, AViewSharesTheSelectionInExtendedMode) {
    BackgroundListModel box;
    box.refreshList(listOf({"a", "b", "c", "d"}));
    QListView view;
    view.setModel(&box);
    // This has to follow setModel, which gives the view a fresh selection model of its own and
    // would replace the shared one.
    view.setSelectionModel(&box.selection());
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.selectionModel()->select(QItemSelection(box.index(1), box.index(2)),
                                  QItemSelectionModel::Select);
    view.selectionModel()->select(box.index(0), QItemSelectionModel::Select);
    EXPECT_EQ(box.selectedRows(), (std::vector<int>{0, 1, 2}));
    // Row 1 was selected in the step before, so the toggle takes it out of 0, 1, 2.
    view.selectionModel()->select(box.index(1), QItemSelectionModel::Toggle);
    EXPECT_EQ(box.selectedRows(), (std::vector<int>{0, 2}));
}

// The marks follow every kind of change a view makes, a drag's passing selection too, as
// the selection model itself answers them; Remove takes exactly the marked lines.
TEST(BackgroundListModel, RemoveTakesWhatTheSelectionHoldsAtThatMoment) {
    BackgroundListModel box;
    auto list = listOf({"a", "b", "c", "d", "e", "f"});
    box.refreshList(list);
    QItemSelectionModel& selection = box.selection();
    // Asks the selection model about each row in turn, as a reference that doesn't rely on how
    // selectedRows gets its answer.
    const auto qtSelects = [&] {
        std::vector<int> rows;
        for (int row = 0; row < box.listCount(); ++row)
            if (selection.isSelected(box.index(row)))
                rows.push_back(row);
        return rows;
    };
    using Flags = QItemSelectionModel::SelectionFlag;
    // Current makes a call replace the range of the call before it, as when a drag shrinks: 4..5
    // becomes 4 alone. The last four steps run so: ClearAndSelect leaves 0; selecting 2..3 gives
    // 0, 2, 3; Toggle with Current drops that passing range and toggles 3 against the remaining 0,
    // giving 0, 3; selecting 5 gives 0, 3, 5.
    const struct {
        int top, bottom;
        QItemSelectionModel::SelectionFlags flags;
    } steps[] = {
        {0, 3, Flags::Select},
        {1, 1, Flags::Deselect},
        {2, 2, Flags::Toggle},
        {4, 5, Flags::Select | Flags::Current},
        {4, 4, Flags::Select | Flags::Current},
        {5, 5, Flags::Toggle},
        {0, 0, Flags::ClearAndSelect},
        {2, 3, Flags::Select},
        {3, 3, Flags::Toggle | Flags::Current},
        {5, 5, Flags::Select},
    };
    for (const auto& step : steps) {
        selection.select(QItemSelection(box.index(step.top), box.index(step.bottom)), step.flags);
        EXPECT_EQ(box.selectedRows(), qtSelects()) << step.top << ".." << step.bottom;
    }
    ASSERT_EQ(box.selectedRows(), (std::vector<int>{0, 3, 5}));

    // Rows 0, 3 and 5 are a, d and f, so b, c and e move up. No refreshList is needed afterwards,
    // and the old marks must not stay on the lines that took those rows.
    box.removeSelected(list);
    EXPECT_EQ(list->count(), 3u);
    ASSERT_EQ(box.listCount(), 3);
    EXPECT_EQ(box.line(0), "b");
    EXPECT_EQ(box.line(1), "c");
    EXPECT_EQ(box.line(2), "e");
    EXPECT_TRUE(box.selectedRows().empty());
    EXPECT_FALSE(selection.hasSelection());
    // Nothing selected: nothing goes; a fresh selection marks the new lines.
    box.removeSelected(list);
    EXPECT_EQ(list->count(), 3u);
    box.setSelected(1, true);
    box.removeSelected(list);
    EXPECT_EQ(box.listCount(), 2);
    EXPECT_EQ(box.line(1), "e");
}

// As lstFiles takes them: the view over the model hands on the dropped local files.
TEST(BackgroundListModel, DropsHandOnTheLocalFilesOrNothing) {
    BackgroundListModel box;
    DropListView view;
    view.setModel(&box);
    view.setSelectionModel(&box.selection());
    std::vector<DropData> got;
    QObject::connect(&view, &DropListView::Drop,
                     [&](const DropData& data) { got.push_back(data); });
    // Qt delivers a drop to the widget that accepted the enter before it, so both are sent, in
    // this order. The pair returned tells whether the enter was accepted and which action the drop
    // settled on.
    const auto offer = [&](QMimeData& mime, Qt::DropActions actions) {
        QDragEnterEvent enter(QPoint(5, 5), actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        QDropEvent event(QPointF(5, 5), actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
        return std::pair(enter.isAccepted(), event.dropAction());
    };

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/p/a.jpg")),
                   QUrl(QStringLiteral("https://example.org/b.jpg")),
                   QUrl::fromLocalFile(QStringLiteral("/p/folder"))});
    QMimeData text;
    text.setText(QStringLiteral("/p/a.jpg"));
    // Turned away at the door, so the drop never arrives.
    EXPECT_FALSE(offer(text, Qt::CopyAction).first);
    EXPECT_TRUE(got.empty());
    // A move would tell the file manager to take its files away.
    offer(files, Qt::MoveAction);
    EXPECT_EQ(offer(files, Qt::CopyAction | Qt::MoveAction), std::pair(true, Qt::CopyAction));
    ASSERT_EQ(got.size(), 1u);
    // The web address is left out and the folder kept, which makes two of the three. Files counts
    // from 1, so the folder is number 2.
    ASSERT_EQ(got[0].fileCount(), 2u);
    EXPECT_EQ(got[0].Files(1), "/p/a.jpg");
    EXPECT_EQ(got[0].Files(2), "/p/folder");
}

} // namespace
} // namespace glimmer
