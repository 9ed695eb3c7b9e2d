/*
 * Checks the list box that shows a BackgroundList: its rows change at a refresh and not when the
 * list does, its selection model can be shared with a view, and its model passes dropped files to
 * a handler. The tests work on the box's model and selection directly and bring in a QListView
 * just for the selection modes.
 */
#include "listmaker/BackgroundListBox.h"

#include <QListView>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace glimmer {
namespace {

// Entries whose keys repeat would be dropped by add, so callers pass distinct ones.
std::shared_ptr<BackgroundList> listOf(std::initializer_list<const char*> entries) {
    auto list = std::make_shared<BackgroundList>();
    for (const char* entry : entries)
        list->add(entry);
    return list;
}

TEST(BackgroundListBox, ShowsTheEntriesOfTheLastRefreshOnly) {
    BackgroundListBox box;
    auto list = listOf({"m, /p/a.jpg", "/p/\xc3\xa9.gif", "/raw/\xff.jpg"});
    box.refreshList(list);
    ASSERT_EQ(box.listCount(), 3);
    EXPECT_EQ(box.line(2), "/raw/\xff.jpg");
    // Reads a row as a view would, through the model's display text. That text may differ from the
    // entry when the bytes are not UTF-8, so row 2 is checked byte for byte through line() and
    // here just for not being empty.
    const auto text = [&](int row) { return box.model().index(row).data().toString(); };
    EXPECT_EQ(text(0), QStringLiteral("m, /p/a.jpg"));
    EXPECT_EQ(text(1), QString::fromUtf8("/p/\xc3\xa9.gif"));
    EXPECT_FALSE(text(2).isEmpty());

    // An add shows up at the next refresh, and that refresh takes the selection with it.
    box.setSelected(1, true);
    // The box holds the same list object, yet must still count 3 rows until it is refreshed.
    list->add("t, /p/b.jpg");
    EXPECT_EQ(box.listCount(), 3);
    box.refreshList(list);
    EXPECT_EQ(box.listCount(), 4);
    EXPECT_TRUE(box.selectedRows().empty());
}

TEST(BackgroundListBox, AViewSharesTheSelectionInExtendedMode) {
    BackgroundListBox box;
    box.refreshList(listOf({"a", "b", "c", "d"}));
    QListView view;
    view.setModel(&box.model());
    // This has to follow setModel, which gives the view a new selection model of its own.
    view.setSelectionModel(&box.selection());
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Select without Clear adds to what is selected: rows 1 and 2, then row 0. The Toggle
    // afterwards takes row 1 out and leaves 0 and 2.
    view.selectionModel()->select(QItemSelection(box.model().index(1), box.model().index(2)),
                                  QItemSelectionModel::Select);
    view.selectionModel()->select(box.model().index(0), QItemSelectionModel::Select);
    EXPECT_EQ(box.selectedRows(), (std::vector<int>{0, 1, 2}));
    view.selectionModel()->select(box.model().index(1), QItemSelectionModel::Toggle);
    EXPECT_EQ(box.selectedRows(), (std::vector<int>{0, 2}));
}

TEST(BackgroundListBox, DropsHandOnTheLocalFilesOrNothing) {
    BackgroundListBox box;
    // An empty optional means a drop without URLs, which differs from a drop whose file list is
    // empty.
    std::vector<std::optional<std::vector<std::string>>> got;
    box.model().setDropHandler([&](const auto& files) { got.push_back(files); });

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/p/a.jpg")),
                   QUrl(QStringLiteral("https://example.org/b.jpg")),
                   QUrl::fromLocalFile(QStringLiteral("/p/folder"))});
    QMimeData text;
    text.setText(QStringLiteral("/p/a.jpg"));
    EXPECT_TRUE(box.model().canDropMimeData(&files, Qt::CopyAction, -1, -1, {}));
    EXPECT_FALSE(box.model().canDropMimeData(&text, Qt::CopyAction, -1, -1, {}));
    // A move would tell the file manager to take its files away.
    EXPECT_FALSE(box.model().canDropMimeData(&files, Qt::MoveAction, -1, -1, {}));
    // The refused move must not reach the handler either; the count of 2 below covers just the two
    // copy drops.
    EXPECT_FALSE(box.model().dropMimeData(&files, Qt::MoveAction, -1, -1, {}));
    box.model().dropMimeData(&files, Qt::CopyAction, -1, -1, {});
    box.model().dropMimeData(&text, Qt::CopyAction, -1, -1, {});
    ASSERT_EQ(got.size(), 2u);
    // The web address is left out, and the folder is passed on as it is, not expanded.
    EXPECT_EQ(got[0], (std::vector<std::string>{"/p/a.jpg", "/p/folder"}));
    EXPECT_FALSE(got[1].has_value());
}

} // namespace
} // namespace glimmer
