/*
 * Builds a ListEditor over one shared ListMakerState, list box, scripted dialog and message sink,
 * so that a test can drive the editor and then compare what it left behind. The constructor opens
 * it on the temporary folder; open() swaps in another folder while the state, the box and the
 * messages carry over. A test queues its dialog answers in user before the editor call that shows
 * the dialog, then reads the results through entries(), lines() and messageTexts().
 */
#pragma once

#include "listmaker/list/BackgroundListModel.h"
#include "listmaker/list/ComDlg.h"
#include "listmaker/list/ListEditor.h"
#include "tests/fixtures/FakeBrowsingControls.h"
#include "tests/listmaker/list/ScriptedDialogUser.h"
#include "tests/support/RecordingMessageSink.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace glimmer::test {

// The list maker's list half as a user works it: real folders, the fake browsing controls
// opened on the temporary folder, answers to the dialog, recorded messages.
class EditorFixture : public testing::Test {
protected:
    EditorFixture() { open(dir.path()); }

    void open(const std::string& folder) {
        // The editor was built from *controls, so it has to go before the controls are replaced.
        editor.reset();
        controls = std::make_unique<FakeBrowsingControls>(folder);
        editor = std::make_unique<ListEditor>(state, *controls, box, dialog, messages);
    }

    // Makes a file (and its folders) under the temporary folder.
    std::string make(const std::string& relative, const std::string& bytes = "") {
        const std::string path = dir.file(relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        writeBytes(path, bytes);
        return path;
    }
    std::string folder(const std::string& relative) {
        const std::string path = dir.file(relative);
        std::filesystem::create_directories(path);
        return path;
    }

    // Reads through state.cNames at the time of the call, so it follows a load that puts another
    // list there.
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        state.cNames->forEach([&](const std::string& entry) { out.push_back(entry); });
        return out;
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (int row = 0; row < box.listCount(); ++row)
            out.push_back(box.line(row));
        return out;
    }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> out;
        for (const auto& message : messages.messages) {
            // Title and icon are checked here for each message, which leaves the tests only the
            // texts to compare.
            EXPECT_EQ(message.title, "Glimmerlist");
            EXPECT_EQ(message.icon, MessageIcon::None);
            out.push_back(message.text);
        }
        return out;
    }

    // The order of the members matters: dialog is built from user, and editor comes last so that
    // it is destroyed before the things it was built from.
    TempDir dir;
    ListMakerState state;
    RecordingMessageSink messages;
    ScriptedDialogUser user;
    ComDlg dialog{user};
    BackgroundListModel box;
    std::unique_ptr<FakeBrowsingControls> controls;
    std::unique_ptr<ListEditor> editor;
};

using Entries = std::vector<std::string>;

} // namespace glimmer::test
