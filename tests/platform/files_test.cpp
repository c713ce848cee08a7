#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/launch_options.h"
#include "platform/mapped_file.h"
#include "temp_folder.h"

namespace {

// What the game does with the program file's path: keep up to the last backslash.
std::u16string GameFolder() {
    const std::u16string path = GetProgramFilePath();
    return path.substr(0, path.rfind(u'\\') + 1);
}

class FilesTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(m_folder.Path().empty());
        SetProgramFolder(m_folder.Path());
    }
    void TearDown() override { SetProgramFolder(GetExecutableFolder()); }

    // A name relative to the program folder, as the game builds it.
    std::u16string Game(const std::u16string& name) const { return GameFolder() + name; }

    TempFolder m_folder;
};

}  // namespace

TEST(ProgramFolder, BackslashPathOfTheHostFolder) {
    struct Case {
        std::string folder;
        std::u16string programFile;
    } cases[] = {
        {"/work/x/build/game", u"\\work\\x\\build\\game\\kovrane"},
        {"/work/x/build/game/", u"\\work\\x\\build\\game\\kovrane"},
        {"/work/x/./build/../game", u"\\work\\x\\game\\kovrane"},
        {"/", u"\\kovrane"},
        {"/tmp/k\xC3\xA4se", u"\\tmp\\k\u00E4se\\kovrane"},
    };
    for (const Case& c : cases) {
        SetProgramFolder(c.folder);
        EXPECT_EQ(GetProgramFilePath(), c.programFile) << c.folder;
    }
    // A relative folder is taken against the current directory.
    SetProgramFolder("data");
    EXPECT_EQ(ToHostPath(GameFolder().c_str()), std::filesystem::current_path().string() + "/data/");

    const std::string executableFolder = GetExecutableFolder();
    EXPECT_TRUE(std::filesystem::exists(executableFolder + "/kovrane_tests_platform")) << executableFolder;
    SetProgramFolder(executableFolder);
}

TEST(ProgramFolder, GamePathsMapToHostPaths) {
    struct Case {
        std::u16string game;
        std::string host;
    } cases[] = {
        {u"\\work\\game\\images\\pack.pak", "/work/game/images/pack.pak"},
        {u"images\\index.txt", "images/index.txt"},
        {u"\\tmp\\k\u00E4se\\log.dat", "/tmp/k\xC3\xA4se/log.dat"},
        {u"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ToHostPath(c.game.c_str()), c.host);
    EXPECT_EQ(ToHostPath(nullptr), "");

    SetProgramFolder("/tmp/k\xC3\xA4se");
    EXPECT_EQ(ToHostPath((GameFolder() + u"sound\\bip.wav").c_str()), "/tmp/k\xC3\xA4se/sound/bip.wav");
    SetProgramFolder(GetExecutableFolder());
}

TEST_F(FilesTest, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    m_folder.Write("settings.cfg", std::vector<uint8_t>(100, 7));
    ::chmod(m_folder.HostPath("settings.cfg").c_str(), 0600);
    const uint8_t fresh[3] = {1, 2, 3};
    ASSERT_TRUE(WriteGameFileAtomic(Game(u"settings.cfg").c_str(), fresh, sizeof(fresh)));
    EXPECT_EQ(m_folder.Read("settings.cfg"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"settings.cfg"});
    struct stat info {};
    ASSERT_EQ(::stat(m_folder.HostPath("settings.cfg").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    ASSERT_TRUE(WriteGameFileAtomic(Game(u"empty.kv").c_str(), nullptr, 0));
    EXPECT_TRUE(m_folder.Read("empty.kv").empty());
    // Without waiting for the disk the file is replaced all the same.
    ASSERT_TRUE(WriteGameFileAtomic(Game(u"empty.kv").c_str(), fresh, sizeof(fresh), false));
    EXPECT_EQ(m_folder.Read("empty.kv"), (std::vector<uint8_t>{1, 2, 3}));

    // A folder in the target's place: the rename fails, the temporary file goes, the folder stays.
    std::filesystem::create_directory(m_folder.HostPath("save1.kv"));
    EXPECT_FALSE(WriteGameFileAtomic(Game(u"save1.kv").c_str(), fresh, sizeof(fresh)));
    EXPECT_TRUE(std::filesystem::is_directory(m_folder.HostPath("save1.kv")));
    EXPECT_EQ(m_folder.Names().size(), 3u);
    // A missing folder: nothing written anywhere.
    EXPECT_FALSE(WriteGameFileAtomic(Game(u"nowhere\\save2.kv").c_str(), fresh, sizeof(fresh)));
    EXPECT_EQ(m_folder.Names().size(), 3u);
}

// A writer killed part-way leaves "NAME.tmpPID-N"; the next start removes exactly those whose
// writer is gone (or is the starting process itself, a pid reused after a reboot), and nothing
// that only looks like one.
TEST_F(FilesTest, StaleTemporaryFilesOfDeadWritersAreRemoved) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);  // a pid that no process holds now
    const std::string dead = std::to_string(child);
    const std::string self = std::to_string(::getpid());
    const std::vector<std::string> stale = {"settings.cfg.tmp" + dead + "-0", "save1.kv.tmp" + dead + "-17",
                                            "hallfame.hi.tmp" + self + "-3"};
    // pid 1 always runs: another instance's write in progress is left alone.
    const std::vector<std::string> kept = {"keys.cfg",
                                           "keys.cfg.tmp1-0",
                                           ".tmp" + dead + "-0",
                                           "notes.tmp",
                                           "save2.kv.tmp-1",
                                           "save2.kv.tmp" + dead,
                                           "save2.kv.tmp" + dead + "-",
                                           "save2.kv.tmp12-3b",
                                           "save2.kv.tmp12-3.bak",
                                           "save2.kv.tmpx-3"};
    for (const std::string& name : stale) m_folder.Write(name, {1, 2});
    for (const std::string& name : kept) m_folder.Write(name, {1, 2});
    std::filesystem::create_directory(m_folder.HostPath("space_temp.kv.tmp" + dead + "-1"));

    EXPECT_EQ(RemoveStaleTemporaryFiles(GameFolder().c_str()), 3);
    std::vector<std::string> left = m_folder.Names();
    std::vector<std::string> expected = kept;
    expected.push_back("space_temp.kv.tmp" + dead + "-1");
    std::sort(left.begin(), left.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    // Without the trailing backslash, and for a folder that is not there.
    m_folder.Write("log.dat.tmp" + dead + "-2", {1});
    std::u16string folder = GameFolder();
    folder.pop_back();
    EXPECT_EQ(RemoveStaleTemporaryFiles(folder.c_str()), 1);
    EXPECT_EQ(RemoveStaleTemporaryFiles((GameFolder() + u"missing\\").c_str()), 0);
}

// The seam sees every step in order, the data in chunks, and the rename last.
TEST_F(FilesTest, AtomicWriteReportsItsSteps) {
    static std::vector<std::pair<AtomicWriteStep, size_t>> steps;
    steps.clear();
    SetAtomicWriteSeam([](AtomicWriteStep step, size_t bytes) { steps.emplace_back(step, bytes); });
    const std::vector<uint8_t> data(kAtomicWriteChunkBytes * 2 + 5, 9);
    const bool written = WriteGameFileAtomic(Game(u"save1.kv").c_str(), data.data(), data.size());
    SetAtomicWriteSeam(nullptr);
    ASSERT_TRUE(written);
    const size_t n = data.size();
    const std::vector<std::pair<AtomicWriteStep, size_t>> expected = {
        {AtomicWriteStep::kStarted, 0},
        {AtomicWriteStep::kTempCreated, 0},
        {AtomicWriteStep::kDataWritten, kAtomicWriteChunkBytes},
        {AtomicWriteStep::kDataWritten, 2 * kAtomicWriteChunkBytes},
        {AtomicWriteStep::kDataWritten, n},
        {AtomicWriteStep::kSynced, n},
        {AtomicWriteStep::kClosed, n},
        {AtomicWriteStep::kRenamed, n}};
    EXPECT_EQ(steps, expected);
}

TEST_F(FilesTest, DeleteIsTrueOnlyWhenSomethingWasDeleted) {
    m_folder.Write("gameactive.0", {1, 0, 0, 0});
    EXPECT_TRUE(DeleteGameFile(Game(u"gameactive.0").c_str()));
    EXPECT_FALSE(std::filesystem::exists(m_folder.HostPath("gameactive.0")));
    EXPECT_FALSE(DeleteGameFile(Game(u"gameactive.0").c_str()));
    std::filesystem::create_directory(m_folder.HostPath("images"));
    EXPECT_FALSE(DeleteGameFile(Game(u"images").c_str()));
    EXPECT_FALSE(DeleteGameFile(nullptr));
}

TEST_F(FilesTest, ReadsAreBoundedAndRefuseWhatIsNoFile) {
    std::vector<uint8_t> content(100);
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<uint8_t>(i);
    m_folder.Write("quotes_u.txt", content);
    m_folder.Write("empty.txt", {});
    std::filesystem::create_directory(m_folder.HostPath("music"));

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadGameFile(Game(u"quotes_u.txt").c_str(), 1000, &bytes));
    EXPECT_EQ(bytes, content);
    ASSERT_TRUE(ReadGameFile(Game(u"quotes_u.txt").c_str(), 10, &bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>(content.begin(), content.begin() + 10));
    ASSERT_TRUE(ReadGameFile(Game(u"empty.txt").c_str(), 10, &bytes));
    EXPECT_TRUE(bytes.empty());

    bytes = {9, 9};
    EXPECT_FALSE(ReadGameFile(Game(u"missing.txt").c_str(), 10, &bytes));
    EXPECT_FALSE(ReadGameFile(Game(u"music").c_str(), 10, &bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{9, 9}));  // untouched on failure

    FILE* file = OpenGameFile(Game(u"quotes_u.txt").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fgetc(file), 0);
    std::fclose(file);
    EXPECT_EQ(OpenGameFile(Game(u"missing.txt").c_str(), "rb"), nullptr);
    EXPECT_EQ(OpenGameFile(Game(u"music").c_str(), "rb"), nullptr);
}

TEST_F(FilesTest, MappedFileOpensClosesAndRefuses) {
    m_folder.Write("pack.pak", {10, 20, 30, 40, 50});
    m_folder.Write("other.pak", {99});
    m_folder.Write("empty.pak", {});
    MappedFile file;
    EXPECT_FALSE(file.IsOpen());
    ASSERT_TRUE(file.Open(Game(u"pack.pak").c_str()));
    ASSERT_TRUE(file.IsOpen());
    ASSERT_EQ(file.Size(), 5u);
    EXPECT_EQ(std::vector<uint8_t>(file.Data(), file.Data() + 5), (std::vector<uint8_t>{10, 20, 30, 40, 50}));

    // Opening again replaces the mapping.
    ASSERT_TRUE(file.Open(Game(u"other.pak").c_str()));
    ASSERT_EQ(file.Size(), 1u);
    EXPECT_EQ(file.Data()[0], 99);
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Size(), 0u);

    ASSERT_TRUE(file.Open(Game(u"empty.pak").c_str()));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.Size(), 0u);

    std::filesystem::create_directory(m_folder.HostPath("images"));
    for (const std::u16string& name : {std::u16string(u"missing.pak"), std::u16string(u"images")}) {
        EXPECT_FALSE(file.Open(Game(name).c_str()));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.Data(), nullptr);
        EXPECT_EQ(file.Size(), 0u);
    }
}

// Giving a mapping's pages back loses nothing: the bytes read the same afterwards, the file is
// untouched, and ranges that run past the end or hold nothing are harmless.
TEST_F(FilesTest, ReleasedPagesOfAMappedFileReadTheSameAgain) {
    std::vector<uint8_t> bytes(300001);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 4096);
    m_folder.Write("pack.pak", bytes);
    MappedFile file;
    ASSERT_TRUE(file.Open(Game(u"pack.pak").c_str()));
    ASSERT_EQ(file.Size(), bytes.size());
    const struct {
        size_t begin, end;
    } ranges[] = {{0, 1}, {70000, 70001}, {65535, 200000}, {299999, 300001}, {250000, 1u << 30},
                  {5, 5}, {9, 3},         {300001, 400000}};
    for (const auto& range : ranges) {
        SCOPED_TRACE(testing::Message() << range.begin << ".." << range.end);
        file.ReleasePages(range.begin, range.end);
        ASSERT_EQ(std::vector<uint8_t>(file.Data(), file.Data() + file.Size()), bytes);
    }
    EXPECT_EQ(m_folder.Read("pack.pak"), bytes);
}

// The kilobytes of the mapping that holds address resident in this process (its Rss line).
long MappedKilobytes(const void* address) {
    std::ifstream maps("/proc/self/smaps");
    const uintptr_t at = reinterpret_cast<uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        uintptr_t low = 0, high = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx ", &low, &high) == 2 && line.find(' ') < line.find(':')) {
            inside = at >= low && at < high;
        } else if (inside && line.rfind("Rss:", 0) == 0) {
            return std::atol(line.c_str() + 4);
        }
    }
    return -1;
}

// A reader of neighbouring ranges gives back each range's pages but the blocks of the last one,
// which it shares with the next; the kept blocks go when the next range lies elsewhere, or at
// the end. Every byte reads the same throughout.
TEST_F(FilesTest, PagesOfTheLastRangeStayUntilTheReaderMovesOn) {
    constexpr size_t kBlock = MappedFile::kReleaseBlockBytes;
    std::vector<uint8_t> bytes(6 * kBlock);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 13 + i / 4096);
    m_folder.Write("pack.pak", bytes);
    MappedFile file;
    ASSERT_TRUE(file.Open(Game(u"pack.pak").c_str()));
    auto touch = [&](size_t block) {
        for (size_t at = block * kBlock; at < (block + 1) * kBlock; at += 4096)
            ASSERT_EQ(file.Data()[at], bytes[at]);
    };
    // How many pages one touch maps around it is the system's choice: compared are the counts
    // before and after each step.
    touch(0), touch(1), touch(3), touch(4);
    const long all = MappedKilobytes(file.Data());
    ASSERT_GE(all, static_cast<long>(4 * kBlock / 1024));
    // Two ranges in block 0, then one across blocks 0 and 1: nothing goes yet.
    file.ReleasePagesKeepingLast(100, 200);
    file.ReleasePagesKeepingLast(300, 400);
    file.ReleasePagesKeepingLast(kBlock - 10, kBlock + 10);
    EXPECT_EQ(MappedKilobytes(file.Data()), all);
    // A range in block 3: blocks 0 and 1 go, 3 stays.
    file.ReleasePagesKeepingLast(3 * kBlock + 5, 3 * kBlock + 6);
    const long moved = MappedKilobytes(file.Data());
    EXPECT_LE(moved, all - static_cast<long>(2 * kBlock / 1024));
    EXPECT_GE(moved, static_cast<long>(kBlock / 1024));
    // Done: block 3 goes too; with nothing kept, nothing more goes.
    file.ReleaseKeptPages();
    const long done = MappedKilobytes(file.Data());
    EXPECT_LE(done, moved - static_cast<long>(kBlock / 1024));
    file.ReleaseKeptPages();
    EXPECT_EQ(MappedKilobytes(file.Data()), done);
    // Ranges past the end or empty keep nothing.
    touch(5);
    const long last = MappedKilobytes(file.Data());
    file.ReleasePagesKeepingLast(bytes.size(), bytes.size() + 9);
    file.ReleasePagesKeepingLast(7, 7);
    file.ReleaseKeptPages();
    EXPECT_EQ(MappedKilobytes(file.Data()), last);
    EXPECT_EQ(std::vector<uint8_t>(file.Data(), file.Data() + file.Size()), bytes);
}

// A named pipe in place of a file the game reads (the pack, a save): every reader refuses it at
// once instead of waiting for a writer. Should one wait, a helper plays the writer after a while,
// so the test fails on the time taken rather than hanging.
TEST_F(FilesTest, APipeInPlaceOfAFileIsRefusedWithoutWaiting) {
    const std::string pipe = m_folder.HostPath("pack.pak");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::mutex lock;
    std::condition_variable wake;
    bool done = false;
    std::thread writer([&] {
        std::unique_lock<std::mutex> guard(lock);
        while (!done) {
            if (wake.wait_for(guard, std::chrono::seconds(2)) == std::cv_status::timeout) {
                const int fd = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
                guard.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                if (fd >= 0) ::close(fd);
                guard.lock();
            }
        }
    });
    const auto start = std::chrono::steady_clock::now();
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(ReadGameFile(Game(u"pack.pak").c_str(), 10, &bytes));
    EXPECT_EQ(OpenGameFile(Game(u"pack.pak").c_str(), "rb"), nullptr);
    MappedFile file;
    EXPECT_FALSE(file.Open(Game(u"pack.pak").c_str()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    {
        std::lock_guard<std::mutex> guard(lock);
        done = true;
    }
    wake.notify_all();
    writer.join();
}

TEST(SystemServices, MessageBoxHeadlessGoesToStderr) {
    const LaunchOptions saved = GetLaunchOptions();
    LaunchOptions headless = saved;
    headless.headless = true;
    SetLaunchOptions(headless);
    testing::internal::CaptureStderr();
    ShowMessageBox(u"Fatal Error", u"Failed loading image: \u00E9.gif");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Fatal Error: Failed loading image: \xC3\xA9.gif\n");
    SetLaunchOptions(saved);

    EXPECT_GT(GetFreeMemoryBytes(), 0u);
}

TEST(TextConversion, Utf16RoundTripAndBrokenSequences) {
    const std::u16string text = u"Kovrane \u00E4\u20AC \U0001F680 end";
    const std::string utf8 = Utf16ToUtf8(text);
    EXPECT_EQ(utf8, "Kovrane \xC3\xA4\xE2\x82\xAC \xF0\x9F\x9A\x80 end");
    EXPECT_EQ(Utf8ToUtf16(utf8), text);

    // Lone halves of a surrogate pair.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t(0xD83D), u'b', char16_t(0xDE80)}),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");

    struct Case {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"a\xC3", u"a\uFFFD"},            // cut short
        {"\xC3(", u"\uFFFD("},            // the breaking byte starts afresh
        {"\xC0\x80", u"\uFFFD\uFFFD"},    // overlong lead
        {"\xE0\x80\x80", u"\uFFFD"},      // overlong three-byte form
        {"\xED\xA0\x80", u"\uFFFD"},      // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"},  // beyond U+10FFFF
        {"\xFF"
         "x",
         u"\uFFFDx"},
        {"\xE2\x82", u"\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8.size();
}
