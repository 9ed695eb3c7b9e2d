#include "listfile/Text.h"
#include "platform/failure/Failure.h"
#include "platform/failure/FailurePolicy.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/TextFileReader.h"
#include "platform/messages/StderrMessageSink.h"
#include "platform/os/FileCalls.h"
#include "tests/support/FailureOf.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <grp.h>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace glimmer {
namespace {

using test::failureOf;
using test::TempDir;

TEST(TextFileReader, OpenFailuresCarryTheirNumbers) {
    TempDir dir;
    ::mkdir(dir.file("folder").c_str(), 0755);
    struct Case {
        std::string path;
        int number;
    };
    const Case cases[] = {
        {"", Failure::BadFileName},
        {dir.file("*.txt"), Failure::BadFileName},
        {dir.file("missing.txt"), Failure::FileNotFound},
        {dir.file("no/such/list.txt"), Failure::PathNotFound},
        {dir.file("folder"), Failure::PathFileAccess},
    };
    for (const auto& c : cases) {
        TextFileReader reader;
        EXPECT_EQ(failureOf([&] { reader.open(c.path); }), c.number) << c.path;
        // It stays closed: nothing to read.
        EXPECT_EQ(failureOf([&] { (void)reader.atEnd(); }), Failure::BadFileName);
        EXPECT_EQ(failureOf([&] { (void)reader.atEnd(); }), Failure::BadFileName);
    }
}

// Only one whole mark, and only the file's first three bytes, is skipped.
TEST(TextFileReader, OneWholeByteOrderMarkIsSkipped) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF", {}},
        {"\xEF\xBB\xBF\xEF\xBB\xBF/x.bmp", {"\xEF\xBB\xBF/x.bmp"}},
        {"\xEF\xBB/x.bmp", {"\xEF\xBB/x.bmp"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        test::writeBytes(dir.file("list.txt"), c.bytes);
        TextFileReader reader;
        reader.open(dir.file("list.txt"));
        std::vector<std::string> lines;
        while (!reader.atEnd())
            lines.emplace_back(reader.readLine());
        EXPECT_EQ(lines, c.lines) << c.bytes;
    }
}

TEST(TextFileReader, ANameWithWildcardsThatExistsAsWrittenOpens) {
    TempDir dir;
    test::writeBytes(dir.file("my list?.txt"), "/x.bmp\r\nm, /a*.jpg\r\n");
    test::writeBytes(dir.file("a*b"), "one");
    TextFileReader reader;
    reader.open(dir.file("my list?.txt"));
    EXPECT_EQ(reader.readLine(), "/x.bmp");
    EXPECT_EQ(reader.readLine(), "m, /a*.jpg");
    EXPECT_EQ(readWholeFile(dir.file("a*b"), kListSizeCap), "one");
    // A pattern that only fits other names is still no name to open.
    EXPECT_EQ(failureOf([&] { (void)readWholeFile(dir.file("a*"), kListSizeCap); }),
              Failure::BadFileName);
    EXPECT_EQ(failureOf([&] { (void)readWholeFile(dir.file("my list??.txt"), kListSizeCap); }),
              Failure::BadFileName);
}

TEST(TextFileReader, ReadsLinesThenFailsPastTheEnd) {
    TempDir dir;
    // The three lines end in CR LF, in a bare LF and in nothing; the last one counts although no
    // line break follows it.
    test::writeBytes(dir.file("l.txt"), "one\r\ntwo\nthree");
    TextFileReader reader;
    reader.open(dir.file("l.txt"));
    std::vector<std::string> lines;
    // atEnd has to be asked before each read: once the third line is out it turns true, and one
    // more readLine throws PastEnd instead of returning an empty line.
    while (!reader.atEnd())
        lines.emplace_back(reader.readLine());
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(failureOf([&] { reader.readLine(); }), Failure::PastEnd);
}

// Both programs read lists through it: the mark is skipped at the start of the file only.
TEST(TextFileReader, AByteOrderMarkAtTheStartIsNoPartOfLineOne) {
    TempDir dir;
    test::writeBytes(dir.file("l.txt"), "\xEF\xBB\xBF/x.bmp\r\n\xEF\xBB\xBFsea.jpg\r\n");
    TextFileReader reader;
    reader.open(dir.file("l.txt"));
    EXPECT_EQ(reader.readLine(), "/x.bmp");
    EXPECT_EQ(reader.readLine(), "\xEF\xBB\xBFsea.jpg");
    EXPECT_TRUE(reader.atEnd());
}

// The file is read in pieces: lines and CR LF pairs that straddle a piece's end, and lines
// longer than a piece, read as they do from the whole file at once.
TEST(TextFileReader, LinesAcrossPiecesReadAsFromTheWholeFile) {
    constexpr std::size_t kPiece = std::size_t(128) << 10;
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"CR LF split by the piece's end", std::string(kPiece - 1, 'a') + "\r\nb\r\n"},
        {"a lone CR at the piece's end", std::string(kPiece - 1, 'a') + "\rb"},
        {"LF at the piece's end", std::string(kPiece - 1, 'a') + "\n\nc"},
        {"a line three pieces long", "x\n" + std::string(3 * kPiece + 5, 'l') + "\r\ny"},
        {"a mark and then many short lines", bom +
                                                 [] {
                                                     std::string many;
                                                     for (int k = 0; k < 40000; ++k)
                                                         many += "/p/" + std::to_string(k) +
                                                                 (k % 3 == 0   ? "\r\n"
                                                                  : k % 3 == 1 ? "\n"
                                                                               : "\r");
                                                     return many;
                                                 }()},
        {"a mark alone", bom},
        {"empty", ""},
        {"only line ends", "\r\n\n\r\r\n"},
    };
    TempDir dir;
    for (const auto& [what, bytes] : cases) {
        test::writeBytes(dir.file("l.txt"), bytes);
        std::vector<std::string> whole;
        std::size_t pos = bytes.starts_with(bom) ? bom.size() : 0;
        for (std::string_view line; nextLine(bytes, pos, line);)
            whole.emplace_back(line);
        TextFileReader reader;
        reader.open(dir.file("l.txt"));
        std::vector<std::string> pieces;
        while (!reader.atEnd())
            pieces.emplace_back(reader.readLine());
        EXPECT_EQ(pieces, whole) << what;
    }
}

// A look at the start of a file reads no further, and takes nothing from a pipe.
TEST(TextFileReader, TheStartOfAFileIsItsFirstBytesOfRegularFilesOnly) {
    TempDir dir;
    test::writeBytes(dir.file("long.txt"), std::string(10000, 'x'));
    EXPECT_EQ(readFileBytes(dir.file("long.txt"), 16, PastCap::Cuts), std::string(16, 'x'));
    EXPECT_EQ(failureOf([&] { (void)readFileBytes(dir.file("long.txt"), 16); }),
              Failure::OutOfMemory);
    ASSERT_EQ(::mkfifo(dir.file("pipe.png").c_str(), 0600), 0);
    EXPECT_EQ(failureOf([&] { (void)readFileBytes(dir.file("pipe.png"), 16, PastCap::Cuts); }),
              Failure::PathFileAccess);
}

TEST(TextFileReader, APipeWithoutWriterReadsAsEmptyInsteadOfWaiting) {
    TempDir dir;
    const auto pipe = dir.file("list.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::promise<std::string> read;
    auto result = read.get_future();
    // Opening a FIFO for reading blocks by default until a writer comes. On a thread of its own
    // such a wait can be noticed and ended; in the test's thread it would hang the whole run.
    std::thread reader([&] {
        try {
            read.set_value(readWholeFile(pipe, kListSizeCap));
        } catch (...) {
            // An exception that left the thread's function would end the process through
            // std::terminate; the promise carries it over to result.get().
            read.set_exception(std::current_exception());
        }
    });
    const bool finished = result.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!finished) {
        // Lets a reader that waits in its open go, so the thread can be joined.
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        // With O_NONBLOCK, opening a FIFO for writing fails at once when nobody has it open or is
        // opening it for reading, so this rescue cannot hang; there is then no descriptor to
        // close.
        if (writer >= 0)
            ::close(writer);
    }
    // The join comes before the assertion, because an early return with a joinable std::thread
    // would call std::terminate.
    reader.join();
    ASSERT_TRUE(finished);
    EXPECT_EQ(result.get(), "");
}

// A copy of /dev/zero in the test's own folder; empty when this process may not make one.
std::string zeroDeviceCopy(const TempDir& dir) {
    const std::string path = dir.file("zero");
    // On Linux the character device 1:5 is the one behind /dev/zero, so the node acts like it
    // under an ordinary path. Making one takes a privilege that ordinary users lack.
    if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0)
        return "";
    return path;
}

TEST(TextFileReader, DevicesAreRefusedAtOnce) {
    TempDir dir;
    std::vector<std::string> devices = {"/dev/zero", "/dev/urandom", "/dev/null"};
    if (const auto copy = zeroDeviceCopy(dir); !copy.empty())
        devices.push_back(copy);
    else
        std::cout << "mknod refused here: no copy of /dev/zero\n";
    for (const auto& device : devices) {
        TextFileReader reader;
        EXPECT_EQ(failureOf([&] { reader.open(device); }), Failure::PathFileAccess) << device;
        // It stays closed: nothing to read.
        EXPECT_EQ(failureOf([&] { (void)reader.atEnd(); }), Failure::BadFileName);
    }
}

TEST(TextFileReader, AFileLongerThanTheCapIsOutOfMemoryUnread) {
    TempDir dir;
    test::writeBytes(dir.file("ten.txt"), "0123456789");
    EXPECT_EQ(readWholeFile(dir.file("ten.txt"), 10), "0123456789");
    EXPECT_EQ(failureOf([&] { (void)readWholeFile(dir.file("ten.txt"), 9); }),
              Failure::OutOfMemory);
    // A sparse list one byte past the list cap: refused by its size, nothing read.
    const auto big = dir.file("big.txt");
    test::writeBytes(big, "");
    ASSERT_EQ(::truncate(big.c_str(), off_t(kListSizeCap) + 1), 0);
    TextFileReader reader;
    EXPECT_EQ(failureOf([&] { reader.open(big); }), Failure::OutOfMemory);
    EXPECT_TRUE(reader.pastCap());
    // It stays closed: nothing to read.
    EXPECT_EQ(failureOf([&] { (void)reader.atEnd(); }), Failure::BadFileName);
}

// `yes` writes into a pipe for ever; the reader stops one byte past the cap.
TEST(TextFileReader, APipeWithoutEndStopsPastTheCap) {
    TempDir dir;
    const auto pipe = dir.file("list.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opened for reading and writing, the pipe has its writer before the reader comes.
    const int end = ::open(pipe.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(end, 0);
    const pid_t yes = ::fork();
    if (yes == 0) {
        ::dup2(end, 1);
        ::execlp("yes", "yes", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(end);
    ASSERT_GT(yes, 0);
    EXPECT_EQ(failureOf([&] { (void)readWholeFile(pipe, 1 << 20); }), Failure::OutOfMemory);
    TextFileReader reader(1 << 20);
    reader.open(pipe);
    EXPECT_FALSE(reader.pastCap());
    // The read above may have ended inside a line: the first one here is what is left of it.
    (void)reader.readLine();
    EXPECT_EQ(failureOf([&] {
                  while (!reader.atEnd())
                      EXPECT_EQ(reader.readLine(), "y");
              }),
              Failure::OutOfMemory);
    EXPECT_TRUE(reader.pastCap());
    // It is closed then: nothing more to read.
    EXPECT_EQ(failureOf([&] { (void)reader.atEnd(); }), Failure::BadFileName);
    ::kill(yes, SIGTERM);
    int status = 0;
    ::waitpid(yes, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "yes ended by itself: " << status;
}

TEST(AtomicFile, AReplacedFileKeepsItsPermissions) {
    TempDir dir;
    const auto target = dir.file("list.txt");
    for (const mode_t mode : {0600, 0640, 0664}) {
        // The mode is set by chmod after the write, because a mode given at creation is cut by the
        // umask: under 022 a file made with 0664 would end up as 0644.
        test::writeBytes(target, "old");
        ::chmod(target.c_str(), mode);
        writeFileAtomically(target, "new");
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        // The mask drops the file type from st_mode and keeps the permissions along with the
        // setuid, setgid and sticky bits.
        EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(test::readBytes(target), "new");
    }
}

TEST(AtomicFile, FailedWritesLeaveTheOldFile) {
    TempDir dir;
    const auto target = dir.file("list.txt");
    test::writeBytes(target, "old");
    EXPECT_EQ(failureOf([&] { writeFileAtomically(dir.file("no/list.txt"), "x"); }),
              Failure::PathNotFound);
    ::chmod(target.c_str(), 0444);
    // Renaming over a file asks for write permission on the folder, not on the file, so the
    // refusal of a 0444 target has to come from a look at the target itself.
    EXPECT_EQ(failureOf([&] { writeFileAtomically(target, "new"); }), Failure::PathFileAccess);
    EXPECT_EQ(test::readBytes(target), "old");
    ::chmod(target.c_str(), 0644);
    {
        // The scope ends without a commit(), so the destructor has to drop what was written and
        // leave the target as it was.
        AtomicFile file(target);
        file.write(std::string("abandoned"));
    }
    EXPECT_EQ(test::readBytes(target), "old");
    writeFileAtomically(target, "new");
    EXPECT_EQ(test::readBytes(target), "new");
}

// The space set aside is a hint, never part of the file.
TEST(AtomicFile, ExpectedSizeDoesNotLengthenTheFile) {
    TempDir dir;
    const auto target = dir.file("picture.bmp");
    AtomicFile file(target);
    // Sets aside 1048576 bytes for a content of five; after the commit the file must be five bytes
    // long.
    file.expectSize(1 << 20);
    file.write(std::string("short"));
    file.commit();
    EXPECT_EQ(test::readBytes(target), "short");
}

TEST(AtomicFile, WritesThroughSymbolicLinksAndKeepsThem) {
    TempDir dir;
    ::mkdir(dir.file("real").c_str(), 0755);
    const auto target = dir.file("real/list.txt");
    test::writeBytes(target, "old");
    // This link is relative, so it counts from the folder that holds it and not from the working
    // directory. The next one is absolute and leads to a file that does not exist yet, which the
    // write has to create at the far end.
    ASSERT_EQ(::symlink("real/list.txt", dir.file("link.txt").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("real/new.txt").c_str(), dir.file("dangling.txt").c_str()), 0);
    writeFileAtomically(dir.file("link.txt"), "new");
    writeFileAtomically(dir.file("dangling.txt"), "made");
    struct stat info {};
    // lstat looks at the link itself; stat would follow it and could not report a link at all.
    ASSERT_EQ(::lstat(dir.file("link.txt").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(test::readBytes(target), "new");
    EXPECT_EQ(test::readBytes(dir.file("real/new.txt")), "made");
    // A link to itself never leads to a file. The write has to give up with some failure number,
    // whichever it is, instead of following the link for ever.
    ASSERT_EQ(::symlink("loop.txt", dir.file("loop.txt").c_str()), 0);
    EXPECT_NE(failureOf([&] { writeFileAtomically(dir.file("loop.txt"), "x"); }), 0);
}

// Sorts the names because a directory_iterator promises no order, while callers compare whole
// lists or take names[0]. Dot files are listed too, which is how a temporary left behind shows up.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A pipe, a device or a link to one is no file to replace: refused, and left as it was.
TEST(AtomicFile, ATargetThatIsNoRegularFileIsRefusedAndLeftAlone) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("pipe.bmp").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("pipe.bmp", dir.file("to-pipe.bmp").c_str()), 0);
    std::vector<std::string> targets = {dir.file("pipe.bmp"), dir.file("to-pipe.bmp")};
    if (const auto copy = zeroDeviceCopy(dir); !copy.empty())
        targets.push_back(copy);
    else
        std::cout << "mknod refused here: no copy of /dev/zero\n";
    for (const auto& target : targets) {
        EXPECT_EQ(failureOf([&] { writeFileAtomically(target, "x"); }), Failure::PathFileAccess)
            << target;
    }
    struct stat info {};
    // Had a temporary been renamed over the pipe, this stat would report a regular file.
    ASSERT_EQ(::stat(dir.file("pipe.bmp").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // The device copy is pushed last and only when it could be made, so a third entry, at index 2,
    // is that copy.
    if (targets.size() == 3) {
        ASSERT_EQ(::stat(targets[2].c_str(), &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode));
    }
}

// The child writes half a file and is killed before its commit.
void killedWhileWriting(const std::string& target, AtomicFile::Temporary temporary) {
    // SIGKILL cannot be caught, so no destructor or handler gets to clean up: what the folder
    // holds afterwards is what the chosen kind of temporary leaves behind.
    const pid_t child = ::fork();
    if (child == 0) {
        AtomicFile file(target, temporary);
        file.write(std::string(3 << 20, 'x'));
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A failed ASSERT returns from this helper only; the calling test records the failure and goes
    // on.
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST(AtomicFile, ARunKilledWhileWritingLeavesNothingBeside) {
    TempDir dir;
    const auto target = dir.file("wall.bmp");
    test::writeBytes(target, "old");
    {
        // Asks which route a plain AtomicFile takes on this file system. The probe's scope closes
        // before the child starts, so the probe cannot add a name to the listing. With named
        // temporaries the expectation below could not hold, since a killed run leaves one.
        AtomicFile probe(target);
        if (probe.route() != AtomicFile::Route::UnnamedTemporary)
            GTEST_SKIP() << "the file system of " << dir.path() << " has no O_TMPFILE";
    }
    killedWhileWriting(target, AtomicFile::Temporary::UnnamedWhereSupported);
    // A file opened with O_TMPFILE has no name until it is linked, so the kernel frees it when the
    // killed child's descriptors close.
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"wall.bmp"});
    EXPECT_EQ(test::readBytes(target), "old");
    writeFileAtomically(target, "new");
    EXPECT_EQ(test::readBytes(target), "new");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"wall.bmp"});
}

// Sets the access and modification times back by the given span. AT_SYMLINK_NOFOLLOW matters for
// .glimmer-tolink: without it the call would age wall.bmp, to which the link leads.
void age(const std::string& path, std::chrono::seconds by) {
    const timespec then[2] = {{std::time(nullptr) - by.count(), 0},
                              {std::time(nullptr) - by.count(), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), then, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Where only a named temporary can be had, a killed run leaves one; the next write into the
// folder removes it once it is old enough, and nothing that is not surely ours.
TEST(AtomicFile, TemporariesThatAKilledRunLeftAreRemovedByTheNextWrite) {
    TempDir dir;
    const auto target = dir.file("wall.bmp");
    test::writeBytes(target, "old");
    killedWhileWriting(target, AtomicFile::Temporary::Named);
    auto names = namesIn(dir.path());
    ASSERT_EQ(names.size(), 2u);
    const std::string left = names[0];
    EXPECT_TRUE(left.starts_with(".glimmer-")) << left;
    EXPECT_EQ(left.size(), 15u);

    // Look-alikes that are not ours, all old.
    const std::vector<std::string> kept = {".glimmer-abc",    ".glimmer-abcdefg", "glimmer-abcdef",
                                           ".glimmer-ab.def", ".glimmer-young1",  ".glimmer-linked",
                                           ".glimmer-Folder", ".glimmer-tolink"};
    for (const auto& name : kept) {
        if (name != ".glimmer-Folder" && name != ".glimmer-tolink")
            test::writeBytes(dir.file(name), "keep");
    }
    ::mkdir(dir.file(".glimmer-Folder").c_str(), 0755);
    ASSERT_EQ(::symlink("wall.bmp", dir.file(".glimmer-tolink").c_str()), 0);
    ASSERT_EQ(::link(dir.file(".glimmer-linked").c_str(), dir.file("linked-too").c_str()), 0);
    for (const auto& name : kept) {
        if (name != ".glimmer-young1")
            age(dir.file(name), std::chrono::hours(2));
    }
    if (::geteuid() == 0) {
        test::writeBytes(dir.file(".glimmer-others"), "keep");
        ASSERT_EQ(::chown(dir.file(".glimmer-others").c_str(), 65534, 65534), 0);
        age(dir.file(".glimmer-others"), std::chrono::hours(2));
    }

    // The sweep comes with the named temporaries: a write through an unnamed one (where the
    // file system has them) leaves the folder unread.
    const auto namedWrite = [&](const std::string& bytes) {
        AtomicFile file(target, AtomicFile::Temporary::Named);
        file.write(bytes);
        file.commit();
    };
    age(dir.file(left), std::chrono::minutes(16));
    writeFileAtomically(target, "unnamed");
    EXPECT_TRUE(std::filesystem::exists(dir.file(left)));
    // Young, the killed run's temporary may still be a live run's.
    ::utimensat(AT_FDCWD, dir.file(left).c_str(), nullptr, 0);
    namedWrite("new");
    EXPECT_TRUE(std::filesystem::exists(dir.file(left)));
    age(dir.file(left), std::chrono::minutes(16));
    namedWrite("newer");
    EXPECT_FALSE(std::filesystem::exists(dir.file(left)));
    for (const auto& name : kept) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir.file(name))))
            << name;
    }
    if (::geteuid() == 0) {
        EXPECT_TRUE(std::filesystem::exists(dir.file(".glimmer-others")));
    }
    EXPECT_EQ(test::readBytes(target), "newer");
}

// Runs `step` as the user `uid` when this process is root (no account is needed for that);
// the child's exit status is the failure number, 0 for none.
int failureAs(uid_t uid, const std::function<void()>& step) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0))
            ::_exit(99);
        try {
            step();
        } catch (const Failure& failure) {
            ::_exit(failure.number() & 0xff);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int failureAsOrdinaryUser(const std::function<void()>& step) {
    return failureAs(65534, step);
}

// Opening the temporary folder to 0755 lets user 65534 pass through it to the folder below, which
// it may enter but not write to.
TEST(AtomicFile, AWritableFileInAFolderClosedToTheUserIsWrittenInPlace) {
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    ::mkdir(dir.file("closed").c_str(), 0755);
    const auto target = dir.file("closed/wall.bmp");
    test::writeBytes(target, "a longer old content");
    ::chmod(target.c_str(), 0666);
    test::writeBytes(dir.file("closed/locked.bmp"), "old");
    ::chmod(dir.file("closed/locked.bmp").c_str(), 0644);
    // As root, the folder is closed to the child by ownership: it belongs to root with mode 0755.
    // An ordinary user owns it and must take away the write permission as well.
    if (::geteuid() != 0)
        ::chmod(dir.file("closed").c_str(), 0555);
    EXPECT_EQ(failureAsOrdinaryUser([&] { writeFileAtomically(target, "new"); }), 0);
    // The new content is shorter than the old, so equality also shows that the tail of the old
    // content was cut off.
    EXPECT_EQ(test::readBytes(target), "new");
    // A file it may not write, or a new one, still cannot be had.
    EXPECT_EQ(
        failureAsOrdinaryUser([&] { writeFileAtomically(dir.file("closed/locked.bmp"), "new"); }),
        Failure::PathFileAccess);
    EXPECT_EQ(failureAsOrdinaryUser([&] { writeFileAtomically(dir.file("closed/new.bmp"), "x"); }),
              Failure::PathFileAccess);
    // The refused writes left neither a temporary nor an empty new.bmp.
    EXPECT_EQ(namesIn(dir.file("closed")), (std::vector<std::string>{"locked.bmp", "wall.bmp"}));
    ::chmod(dir.file("closed").c_str(), 0755);
}

// A shared sticky folder such as /tmp, where anyone may put a link under the name a list
// gives: only links that the writing user or the folder's owner made are followed (the
// kernel's own rule for such folders), so another user's link cannot aim the write at a file
// of the user's. Refused, nothing is written and nothing is left in the folder.
TEST(AtomicFile, InASharedStickyFolderOnlyTheUsersOrTheFolderOwnersLinksAreFollowed) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as two users needs root";
    constexpr uid_t user = 61234; // any number will do: setuid needs no account
    constexpr uid_t other = 65534;
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const auto folder = [&](const std::string& name, mode_t mode, uid_t owner) {
        const auto path = dir.file(name);
        EXPECT_EQ(::mkdir(path.c_str(), 0700), 0);
        EXPECT_EQ(::chmod(path.c_str(), mode), 0);
        EXPECT_EQ(::chown(path.c_str(), owner, owner), 0);
        return path;
    };
    const auto shared = folder("shared", 01777, 0);
    const auto home = folder("home", 0755, user);
    const auto open = folder("open", 0777, 0);
    const auto others = folder("others", 0755, other);
    const auto usersFile = [&](const std::string& name) {
        const auto path = home + "/" + name;
        test::writeBytes(path, "old");
        EXPECT_EQ(::chown(path.c_str(), user, user), 0);
        return path;
    };
    struct Case {
        std::string link;
        uid_t owner;
        std::string target;
        bool targetExists;
        int failure;
    };
    const Case cases[] = {
        {shared + "/wall.bmp", other, usersFile("precious.txt"), true, Failure::PathFileAccess},
        {shared + "/dangling.bmp", other, home + "/made.txt", false, Failure::PathFileAccess},
        {shared + "/own.bmp", user, usersFile("own.txt"), true, 0},
        {shared + "/own-dangling.bmp", user, home + "/own-made.txt", false, 0},
        {shared + "/folder-owners.bmp", 0, usersFile("owners.txt"), true, 0},
        // The rule is the shared folder's alone.
        {open + "/wall.bmp", other, usersFile("open.txt"), true, 0},
        {others + "/wall.bmp", other, usersFile("others.txt"), true, 0},
        // The user's own link that leads on to another user's is refused at that one.
        {shared + "/chain.bmp", user, shared + "/wall.bmp", true, Failure::PathFileAccess},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(::symlink(c.target.c_str(), c.link.c_str()), 0) << c.link;
        ASSERT_EQ(::lchown(c.link.c_str(), c.owner, c.owner), 0) << c.link;
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link + " of user " + std::to_string(c.owner));
        EXPECT_EQ(failureAs(user, [&] { writeFileAtomically(c.link, "new"); }), c.failure);
        struct stat info {};
        ASSERT_EQ(::lstat(c.link.c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode));
        if (c.failure == 0)
            EXPECT_EQ(test::readBytes(c.target), "new");
        else if (c.targetExists)
            EXPECT_EQ(test::readBytes(c.target), "old");
        else
            EXPECT_FALSE(std::filesystem::exists(c.target));
    }
    EXPECT_EQ(test::readBytes(home + "/precious.txt"), "old");
    EXPECT_EQ(namesIn(shared),
              (std::vector<std::string>{"chain.bmp", "dangling.bmp", "folder-owners.bmp",
                                        "own-dangling.bmp", "own.bmp", "wall.bmp"}));
}

// Where a write opens a name itself it never goes through a link: a new file is made only
// where none is, and the file written in place must be the very one looked at before.
TEST(AtomicFile, TheFilesItOpensAreNeverReachedThroughALinkOrASwap) {
    TempDir dir;
    test::writeBytes(dir.file("real.bmp"), "old");
    ASSERT_EQ(::symlink("real.bmp", dir.file("link.bmp").c_str()), 0);
    ASSERT_EQ(::symlink("made.bmp", dir.file("dangling.bmp").c_str()), 0);
    const os::WriteTarget real = os::inspectWriteTarget(dir.file("real.bmp"));
    ASSERT_TRUE(real.exists);

    for (const char* name : {"real.bmp", "link.bmp", "dangling.bmp"}) {
        const os::CreateResult made = os::createNewFile(dir.file(name), real);
        EXPECT_EQ(made.outcome, os::CreateOutcome::NameTaken) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("made.bmp")));
    EXPECT_EQ(failureOf([&] { (void)os::inspectWriteTarget(dir.file("link.bmp")); }),
              Failure::PathFileAccess);

    struct Case {
        const char* name;
        std::uint64_t inodeShift;
        int failure;
    };
    const Case cases[] = {
        {"real.bmp", 0, 0},
        {"real.bmp", 1, Failure::PathFileAccess}, // swapped for another file since
        {"link.bmp", 0, Failure::PathFileAccess}, // a link put in its place
    };
    for (const auto& c : cases) {
        os::WriteTarget target = real;
        target.inode += c.inodeShift;
        EXPECT_EQ(failureOf([&] { os::closeFile(os::openInPlace(dir.file(c.name), target)); }),
                  c.failure)
            << c.name << " " << c.inodeShift;
    }
    EXPECT_EQ(test::readBytes(dir.file("real.bmp")), "old");
}

TEST(JoinPath, OneSeparatorBetweenFolderAndName) {
    EXPECT_EQ(os::joinPath("/home/me", "sea.jpg"), "/home/me/sea.jpg");
    EXPECT_EQ(os::joinPath("/home/me/", "sea.jpg"), "/home/me/sea.jpg");
    EXPECT_EQ(os::joinPath("/", "sea.jpg"), "/sea.jpg");
    EXPECT_EQ(os::joinPath("", "sea.jpg"), "/sea.jpg");
    EXPECT_EQ(os::joinPath("rel", "a b, c.jpg"), "rel/a b, c.jpg");
}

TEST(FailurePolicy, GuardedReportsSilentSwallows) {
    std::vector<int> reported;
    const FailureReporter report = [&](const Failure& f) { reported.push_back(f.number()); };
    // guarded returns false after a throw and true otherwise, and passes what it caught to the
    // reporter. A std::bad_alloc arrives there as a Failure with number 7, and the 75 thrown under
    // silent does not arrive at all.
    EXPECT_FALSE(guarded(report, [] { throw Failure::of(53); }));
    EXPECT_FALSE(guarded(report, [] { throw std::bad_alloc(); }));
    EXPECT_TRUE(guarded(report, [] {}));
    EXPECT_FALSE(silent([] { throw Failure::of(75); }));
    EXPECT_EQ(reported, (std::vector<int>{53, 7}));
}

TEST(StderrMessageSink, OneBlockWithCrLfAsNewline) {
    EXPECT_EQ(StderrMessageSink::format("File list /x\r\nnot found!", "Glimmerfold"),
              "Glimmerfold: File list /x\nnot found!\n");
}

} // namespace
} // namespace glimmer
