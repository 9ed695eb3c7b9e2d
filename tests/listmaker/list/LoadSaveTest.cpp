#include "listfile/EntryReading.h"
#include "listfile/ListWriter.h"
#include "listfile/Text.h"
#include "listmaker/readers/DropData.h"
#include "tests/listmaker/list/EditorFixture.h"

#include <sys/stat.h>

namespace glimmer::test {
namespace {

namespace fs = std::filesystem;

// Each helper queues its answer before calling the editor, because the dialog is answered during
// that call. Answers are used in order, so one left over would go to the next dialog.
class LoadSave : public EditorFixture {
protected:
    void loadFrom(const std::string& path) {
        user.names.push_back(path);
        editor->load();
    }
    // An empty optional stands for a user who cancels the dialog.
    void saveAsTo(const std::optional<std::string>& path) {
        user.names.push_back(path);
        editor->saveAs();
    }
};

TEST_F(LoadSave, LoadTrimsSkipsAndDropsRepeats) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string txtPim;
        Entries expected;
        Entries messages;
    };
    const Case cases[] = {
        {"spaces, empty lines, repeats",
         " /b/Pim.bmp \r\n  m, /p/a.jpg  \r\n\r\n   \r\nt, /p/b.jpg\r\nM, /P/A.JPG\r\n"
         "t, /p/b.jpg\r\n/p/c.jpg",
         " /b/Pim.bmp ",
         {"m, /p/a.jpg", "t, /p/b.jpg", "/p/c.jpg"},
         {}},
        {"lone line ends",
         "/b/Pim.bmp\n/p/a.jpg\r/p/b.jpg\n",
         "/b/Pim.bmp",
         {"/p/a.jpg", "/p/b.jpg"},
         {}},
        {"first line only", "/b/Pim.bmp\r\n", "/b/Pim.bmp", {}, {}},
        {"empty first line", "\r\n/p/a.jpg\r\n", "", {"/p/a.jpg"}, {}},
        {"empty file", "", "", {}, {"Input past end of file"}},
        // As some editors save UTF-8.
        {"byte-order mark",
         "\xEF\xBB\xBF/b/Pim.bmp\r\n/p/a.jpg\r\n",
         "/b/Pim.bmp",
         {"/p/a.jpg"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.messages.clear();
        // Leftovers for the load to replace; without them, the cases that expect an empty list
        // would also pass if the load did nothing.
        state.cNames->add("m, /unsaved.jpg");
        state.txtPim = "/was/here.bmp";
        const std::string path = make("list.txt", c.bytes);
        loadFrom(path);
        EXPECT_EQ(state.txtPim, c.txtPim);
        EXPECT_EQ(entries(), c.expected);
        EXPECT_EQ(lines(), c.expected);
        EXPECT_EQ(state.sListFile, path);
        // A load does not enable Save by itself.
        EXPECT_FALSE(state.saveEnabled);
        EXPECT_EQ(messageTexts(), c.messages);
    }
    EXPECT_EQ(user.seen.back().title, QStringLiteral("Select background list file"));
    EXPECT_EQ(user.seen.back().defaultSuffix, QStringLiteral("txt"));
    // Every file existed, so there was never a reason to ask about creating one.
    EXPECT_TRUE(user.createQuestions.empty());
}

// The writer's bytes, read as the list maker reads a list file, give back every byte.
TEST_F(LoadSave, WhatTheWriterWritesLoadsBackAsItWas) {
    // The entries cover what could get lost on the way: bytes that are not valid UTF-8, a comma
    // inside a folder name, spaces, and an entry with no prefix.
    const Entries written = {"m, /pics/sea.jpg", "t, /pics/caf\xc3\xa9.gif",
                             "/raw/\xff\xfe\x80.jpg", "/home/me/Holiday, June/sea.jpg",
                             "m, /a b/c.ico"};
    const std::string bitmap = "/home/me/.local/share/glimmerfold/Pim \xfe.bmp";
    const std::string bytes =
        formatList(bitmap, std::vector<std::string_view>(written.begin(), written.end()));
    EXPECT_EQ(bytes.substr(0, bitmap.size() + 2), bitmap + "\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

    loadFrom(make("list.txt", bytes));
    EXPECT_EQ(state.txtPim, bitmap);
    EXPECT_EQ(entries(), written);
    EXPECT_EQ(lines(), written);
    EXPECT_TRUE(messageTexts().empty());
    saveAsTo(dir.file("again.txt"));
    EXPECT_EQ(readBytes(dir.file("again.txt")), bytes);
}

TEST_F(LoadSave, ALoadPutsANewListInPlaceAndTheOldOneStaysWithItsHolder) {
    state.cNames->add("m, /old.jpg");
    // A second holder of the old list. The load must swap the pointer instead of emptying the
    // shared list, or this holder would see its entries vanish.
    std::shared_ptr<const BackgroundList> slideshow = state.cNames;
    loadFrom(make("list.txt", "/b.bmp\r\n/p/new.jpg\r\n"));
    EXPECT_NE(state.cNames, slideshow);
    // Items are numbered from 1.
    EXPECT_EQ(slideshow->item(1), "m, /old.jpg");
    EXPECT_EQ(entries(), Entries{"/p/new.jpg"});
}

TEST_F(LoadSave, ALoadThatCantOpenItsFileChangesNothing) {
    state.cNames->add("m, /unsaved.jpg");
    // Kept to check below that the very same list object is still in place, not merely one with
    // equal contents.
    const auto before = state.cNames;
    state.txtPim = "/keep/Pim.bmp";
    state.sListFile = make("earlier.txt", "/x\r\n");
    editor->refreshList();
    struct Case {
        const char* name;
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {"taken after the create question", dir.file("new.txt"), "File not found"},
        {"in a folder that is not there", dir.file("gone/new.txt"), "Path not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.messages.clear();
        // The named file does not exist, so the user is asked whether to create it. Yes lets the
        // load go on to the open, which is the step meant to fail.
        user.createAnswers.push_back(true);
        loadFrom(c.path);
        EXPECT_EQ(messageTexts(), Entries{c.message});
        EXPECT_EQ(state.cNames, before);
        EXPECT_EQ(entries(), Entries{"m, /unsaved.jpg"});
        EXPECT_EQ(lines(), Entries{"m, /unsaved.jpg"});
        EXPECT_EQ(state.txtPim, "/keep/Pim.bmp");
        EXPECT_EQ(state.sListFile, dir.file("earlier.txt"));
    }
}

TEST_F(LoadSave, BytesThatAreNoUtf8AreSavedBackByteForByte) {
    // 0xFF and 0xFE never occur in UTF-8, a lone 0x80 is a continuation byte without a start, and
    // 0xC3 before "." is a cut-off sequence. Only the last entry is valid UTF-8, so a round trip
    // through text that replaced bad bytes would change the file.
    const std::string bytes = "/b/\xff\xfe.bmp\r\n/raw/\xe9t\xe9.jpg\r\nm, /raw/\x80\xc3.gif\r\n"
                              "t, /p/caf\xc3\xa9.jpg\r\n";
    loadFrom(make("in.txt", bytes));
    EXPECT_EQ(entries(),
              (Entries{"/raw/\xe9t\xe9.jpg", "m, /raw/\x80\xc3.gif", "t, /p/caf\xc3\xa9.jpg"}));
    saveAsTo(dir.file("out.txt"));
    EXPECT_EQ(readBytes(dir.file("out.txt")), bytes);
}

TEST_F(LoadSave, SaveAndSaveAsStates) {
    state.txtPim = "/b/Pim.bmp";
    state.cNames->add("m, /p/a.jpg");

    // A cancelled Save As writes nothing and leaves "&Save" as it was.
    saveAsTo(std::nullopt);
    EXPECT_FALSE(state.saveEnabled);
    EXPECT_EQ(state.sListFile, "");
    EXPECT_TRUE(fs::is_empty(dir.path()));

    // Before any Load the dialog has no default extension: the name stays as typed.
    saveAsTo(dir.file("first"));
    EXPECT_TRUE(state.saveEnabled);
    EXPECT_EQ(state.sListFile, dir.file("first"));
    EXPECT_EQ(readBytes(dir.file("first")), "/b/Pim.bmp\r\nm, /p/a.jpg\r\n");
    const auto& seen = user.seen.back();
    EXPECT_EQ(seen.title, QStringLiteral("Save background list file"));
    EXPECT_EQ(seen.acceptMode, QFileDialog::AcceptSave);
    EXPECT_TRUE(seen.options.testFlag(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(seen.defaultSuffix, QString());

    // Save writes to the same file without a dialog, replacing it.
    state.cNames->add("t, /p/b.jpg");
    editor->save();
    EXPECT_EQ(readBytes(dir.file("first")), "/b/Pim.bmp\r\nm, /p/a.jpg\r\nt, /p/b.jpg\r\n");

    // A Load leaves "&Save" enabled and moves it to the loaded file; Save As offers it.
    const std::string loaded = make("loaded.txt", "/b/Other.bmp\r\n/p/c.jpg\r\n");
    loadFrom(loaded);
    EXPECT_TRUE(state.saveEnabled);
    state.txtPim = "";
    state.cNames->add("/p/d.jpg");
    editor->save();
    EXPECT_EQ(readBytes(loaded), "\r\n/p/c.jpg\r\n/p/d.jpg\r\n");

    saveAsTo(dir.file("second"));
    EXPECT_EQ(user.seen.back().preset, QStringList{pathText(loaded)});
    EXPECT_EQ(user.seen.back().defaultSuffix, QStringLiteral("txt")); // kept from the Load
    // The suffix kept from the load turns the typed "second" into "second.txt", whereas "first"
    // stayed bare earlier.
    EXPECT_EQ(state.sListFile, dir.file("second.txt"));

    // An empty list writes line 1 alone.
    state.cNames = std::make_shared<BackgroundList>();
    state.txtPim = "/b/Pim.bmp";
    editor->save();
    EXPECT_EQ(readBytes(dir.file("second.txt")), "/b/Pim.bmp\r\n");
    // Nothing in the whole sequence, the cancelled Save As included, may show a message.
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(LoadSave, AFreshLoadLeavesSaveDisabledAndSaveAsOffersTheFile) {
    const std::string loaded = make("loaded.txt", "/b.bmp\r\n");
    loadFrom(loaded);
    // The file name is known after the load, but Save stays disabled until a Save As is accepted.
    // In the test above it stayed enabled only because a Save As had come first.
    EXPECT_FALSE(state.saveEnabled);
    saveAsTo(std::nullopt);
    EXPECT_EQ(user.seen.back().preset, QStringList{pathText(loaded)});
    EXPECT_FALSE(state.saveEnabled);
    EXPECT_EQ(state.sListFile, loaded);
}

TEST_F(LoadSave, AFailedSaveShowsWhyAndKeepsTheOldFile) {
    const std::string old = "/b/Old.bmp\r\n/p/old.jpg\r\n";
    state.txtPim = "/b/New.bmp";
    state.cNames->add("/p/new.jpg");
    struct Case {
        const char* name;
        std::string target;
        std::string message;
    };
    // The content goes in before the mode is changed. The mode has to make the save fail for root
    // too, although the kernel lets root write to a read-only file.
    const std::string readOnly = make("read-only.txt", old);
    ::chmod(readOnly.c_str(), 0444);
    std::vector<Case> cases = {
        {"read-only file", readOnly, "Path/File access error"},
        {"missing folder", dir.file("missing/list.txt"), "Path not found"},
    };
    // A link that another user put in a shared sticky folder, aimed at a list of ours. Root
    // can give the folder and the link owners that are not this process's.
    const std::string aimedAt = make("aimed-at.txt", old);
    if (::geteuid() == 0) {
        const std::string shared = dir.file("shared");
        ::mkdir(shared.c_str(), 0700);
        ::chmod(shared.c_str(), 01777);
        // The folder's owner, the link's owner and this process are three different users, so the
        // link belongs neither to the writer nor to the folder's owner.
        EXPECT_EQ(::chown(shared.c_str(), 61234, 61234), 0);
        EXPECT_EQ(::symlink(aimedAt.c_str(), (shared + "/list.txt").c_str()), 0);
        // lchown changes the link itself; chown would follow it and give away the list it points
        // to.
        EXPECT_EQ(::lchown((shared + "/list.txt").c_str(), 65534, 65534), 0);
        cases.push_back({"another user's link in a shared folder", shared + "/list.txt",
                         "Path/File access error"});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.messages.clear();
        // Reset for each case, so the check after the Save As shows that this very call enabled
        // Save.
        state.saveEnabled = false;
        saveAsTo(c.target);
        EXPECT_EQ(messageTexts(), Entries{c.message});
        // The name is taken before the write, as a Save As always does.
        EXPECT_TRUE(state.saveEnabled);
        EXPECT_EQ(state.sListFile, c.target);
        messages.messages.clear();
        // A plain Save goes to the name just taken and must fail with the same message, without a
        // dialog.
        editor->save();
        EXPECT_EQ(messageTexts(), Entries{c.message});
    }
    // Checked after all the cases, so both the Save As and the Save have had their chance to
    // damage these files.
    EXPECT_EQ(readBytes(readOnly), old);
    EXPECT_EQ(readBytes(aimedAt), old);
    EXPECT_FALSE(fs::exists(dir.file("missing")));
    // No temporary file is left beside the target.
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().rfind(".glimmer", 0), std::string::npos);
}

TEST_F(LoadSave, TheChangerReadsASavedListEntryByEntry) {
    make("pics/Holiday, June/sea.jpg");
    make("pics/Holiday, June/sky.jpg");
    make("pics/a b.gif");
    // The prefix in force when files are added becomes part of their entries, so changing it
    // between the three steps gives entries of three kinds.
    open(dir.file("pics"));
    state.txtPim = dir.file("Pim.bmp");
    state.sPrefix = "";
    editor->addSelectedFiles(); // a b.gif
    state.sPrefix = "t, ";
    controls->highlight(0);
    editor->addSelectedDirectory();
    state.sPrefix = "m, ";
    // sky.jpg is already in the list with "t, ". With "m, " it is a different entry, not a repeat,
    // so it is added again.
    editor->dropOnList(DropData::ofFiles({dir.file("pics/Holiday, June/sky.jpg")}));
    saveAsTo(dir.file("list.txt"));

    std::vector<std::string> lines;
    const std::string bytes = readBytes(dir.file("list.txt"));
    std::size_t pos = 0;
    for (std::string_view line; nextLine(bytes, pos, line);)
        lines.emplace_back(line);
    // The bitmap line plus four entries: one file, two from the folder and one dropped. An ASSERT,
    // since the code below indexes into lines.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], dir.file("Pim.bmp"));
    struct Read {
        std::string letter, fileName;
    };
    const std::string june = dir.file("pics/Holiday, June/");
    // An entry without a prefix reads as letter "n". The comma in "Holiday, June" must stay in the
    // file name and not be taken for the end of a prefix.
    const Read expected[] = {
        {"n", dir.file("pics/a b.gif")},
        {"t", june + "sea.jpg"},
        {"t", june + "sky.jpg"},
        {"m", june + "sky.jpg"},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const auto read = readEntryForChanger(lines[i + 1]);
        EXPECT_EQ(read.letter, expected[i].letter) << lines[i + 1];
        EXPECT_EQ(read.fileName, expected[i].fileName);
        EXPECT_TRUE(fs::exists(read.fileName));
    }
}

} // namespace
} // namespace glimmer::test
