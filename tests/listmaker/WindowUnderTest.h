#pragma once

#include "listmaker/browse/DriveList.h"
#include "listmaker/browse/DropListView.h"
#include "listmaker/browse/FileList.h"
#include "listmaker/browse/FolderList.h"
#include "listmaker/frmGetFile.h"
#include "listmaker/list/BackgroundListModel.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace glimmer::test {

// A control of the window by its object name, as a user's script would reach it.
template <class T> T& controlNamed(const QWidget& window, const QString& name) {
    // The search needs both the name and the type to match; a control of that name but another
    // class counts as absent. It throws because a reference has no null to return.
    T* found = window.findChild<T*>(name);
    if (!found)
        throw std::logic_error("no control " + name.toStdString());
    return *found;
}

// The row of the line that shows `name`; a failure of the test and -1 where none does.
inline int rowOfName(const QAbstractItemView& view, const QString& name) {
    for (int row = 0; row < view.model()->rowCount(); ++row) {
        if (view.model()->index(row, 0).data().toString() == name)
            return row;
    }
    ADD_FAILURE() << name.toStdString();
    return -1;
}

// A click, or a double click, on the middle of a row, as the mouse gives it.
inline void clickRow(QAbstractItemView& view, int row, Qt::KeyboardModifiers keys = {},
                     bool twice = false) {
    const QRect place = view.visualRect(view.model()->index(row, 0));
    ASSERT_TRUE(place.isValid()) << row;
    if (twice)
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, keys, place.center());
    else
        QTest::mouseClick(view.viewport(), Qt::LeftButton, keys, place.center());
}

// The List Maker window with its controls reached by object name.
class WindowUnderTest : public frmGetFile {
public:
    using frmGetFile::frmGetFile;

    DriveList& drive1() const { return controlNamed<DriveList>(*this, "Drive1"); }
    FolderList& dir1() const { return controlNamed<FolderList>(*this, "Dir1"); }
    FileList& file1() const { return controlNamed<FileList>(*this, "File1"); }
    DropListView& lstFilesView() const { return controlNamed<DropListView>(*this, "lstFiles"); }
    QPushButton& saveButton(int index) const {
        return controlNamed<QPushButton>(*this, QStringLiteral("cmdSave(%1)").arg(index));
    }
    QRadioButton& styleOption(int index) const {
        return controlNamed<QRadioButton>(*this, QStringLiteral("optStyle(%1)").arg(index));
    }
    std::string timeText() const {
        return controlNamed<QLineEdit>(*this, "txtTime").text().toStdString();
    }
    std::string pimText() const {
        return controlNamed<QLineEdit>(*this, "txtPim").text().toStdString();
    }
    // The entries lstFiles shows, as their bytes.
    std::vector<std::string> lines() const {
        // A model of another class is reported as a failure and then gives an empty result, since
        // the loop condition tests the pointer too.
        const auto* model = qobject_cast<const BackgroundListModel*>(lstFilesView().model());
        EXPECT_NE(model, nullptr);
        std::vector<std::string> out;
        for (int row = 0; model && row < model->listCount(); ++row)
            out.push_back(model->line(row));
        return out;
    }
};

} // namespace glimmer::test
