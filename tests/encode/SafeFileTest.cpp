// Files are replaced only when written whole: failures leave the old file
// as it was and no temporary file behind.

#ifdef _WIN32
#include "base/WinApi.h"
#else
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>

#include "TestDib.h"
#include "base/Errors.h"
#include "encode/BmpWriter.h"
#include "encode/GifWriter.h"
#include "encode/detail/SafeFile.h"

namespace pelmora::test {
namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// Hands back the text of the FileCreateError that f throws. When f returns normally, the fixed
// text holds no path, so a search for one fails the test. Exceptions of other types pass through.
std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const FileCreateError& e) {
        return e.what();
    }
    return "no FileCreateError";
}

TEST(SafeFile, CommitReplacesTheTarget) {
    TempDir dir;
    const auto target = dir / "t.bin";
    WriteFile(target, Bytes(100, 1));
    {
        // The block ends f's life before the folder is listed below, so a temporary file that
        // outlives both Commit and the destructor would show up there.
        SafeFile f(target.string());
        // A text-mode stream on Windows would turn each '\n' into two bytes, and 0x1A marks the
        // end of a text file there; the bytes must come through unchanged.
        f.Write(Bytes{1, 2, 3, '\n', '\r', '\n', 0x1A});
        f.WriteByte(4);
        EXPECT_EQ(ReadFile(target), Bytes(100, 1));  // not yet
        f.Commit();
    }
    EXPECT_EQ(ReadFile(target), (Bytes{1, 2, 3, '\n', '\r', '\n', 0x1A, 4}));  // binary, as given
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"t.bin"});

    // Replacing again, over the file the first commit put there.
    const TestDib d = NoiseDib(8, 8, 8, 1);
    SaveBmp(target.string(), d.ToImage());
    const Bytes bmp = ReadFile(target);
    // The 8 x 8 picture has 64 pixel bytes, so the file must exceed 66 with the signature. ASSERT,
    // because bmp[0] and bmp[1] are read next.
    ASSERT_GT(bmp.size(), 2u + d.pixels.size());
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"t.bin"});
}

#ifndef _WIN32
TEST(SafeFile, ReplacedFileKeepsItsPermissionBits) {
    TempDir dir;
    const auto target = dir / "t.bin";
    WriteFile(target, Bytes(100, 1));
    ::chmod(target.c_str(), 0640);
    SafeFile f(target.string());
    f.Write(Bytes{1});
    f.Commit();
    // 0640 is read and write for the owner and read for the group. A newly created file would take
    // its mode from the defaults, so the old bits have to be carried over.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
#endif

TEST(SafeFile, DroppedWithoutCommitLeavesNothing) {
    TempDir dir;
    const auto target = dir / "t.bin";
    WriteFile(target, Bytes{9});
    {
        SafeFile f(target.string());
        // No Commit follows, so the closing brace destroys f with 1000 bytes written; that must
        // discard them and leave the one-byte target alone.
        f.Write(Bytes(1000, 5));
    }
    EXPECT_EQ(ReadFile(target), Bytes{9});
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"t.bin"});
}

TEST(SafeFile, UncreatableTargetsNameTheFullPath) {
    TempDir dir;
    WriteFile(dir / "plain", Bytes{1});
    const TestDib d = NoiseDib(8, 8, 8, 1);
    const fs::path missing = dir / "no-such-folder" / "p.gif";
    EXPECT_NE(MessageOf([&] { SafeFile f(missing.string()); }).find(missing.string()),
              std::string::npos);
    EXPECT_THROW(SaveGif(missing.string(), d.ToImage(), {}), FileCreateError);
    EXPECT_THROW(SaveBmp((dir / "plain" / "p.bmp").string(), d.ToImage()), FileCreateError);
    // Joining an empty name leaves a trailing separator, so this target is a folder path without a
    // file name.
    EXPECT_THROW(SafeFile((dir.path() / "").string()), FileCreateError);

    // A relative name is reported as the absolute path it stands for.
    const auto cwd = fs::current_path();
    // The working directory belongs to the whole process. MessageOf catches the expected error, so
    // the line that restores it is reached before the checks and before dir is removed.
    fs::current_path(dir.path());
    const std::string message = MessageOf([] { SafeFile f("nowhere/x.bmp"); });
    fs::current_path(cwd);
    EXPECT_NE(message.find((dir.path() / "nowhere" / "x.bmp").string()), std::string::npos)
        << message;
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"plain"});
}

#ifndef _WIN32
// The process's file size limit makes the device refuse the writes part-way.
TEST(SafeFile, FailedWritesKeepTheOldFile) {
    TempDir dir;
    const auto target = dir / "p.gif";
    const Bytes old(3000, 0x42);
    // The old file is written before the limit is lowered, since its 3000 bytes are themselves
    // above the 1000 allowed later.
    WriteFile(target, old);
    // 200 x 200 pixels make 40000 bytes in the BMP, and noise gives the GIF's LZW little to
    // shrink, so both files run past 1000 bytes.
    const TestDib d = NoiseDib(200, 200, 8, 1);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with EFBIG, which reaches the test as a WriteError.
    auto* oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit changes. The hard limit stays as it was, so an unprivileged process may
    // raise the soft one again at the end.
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(SaveGif(target.string(), d.ToImage(), {}), WriteError);
    try {
        SaveBmp(target.string(), d.ToImage());
        ADD_FAILURE() << "written";
    } catch (const WriteError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "ｽﾄﾘｰﾑへの書き込みｴﾗｰ\n" + target.string() + "\nﾌｧｲﾙが大きすぎます");
        EXPECT_EQ(e.Problem(), FileProblem::kTooLarge);
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(ReadFile(target), old);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"p.gif"});
}
#else
// A target that another program holds open without delete sharing cannot be
// replaced on Windows: the commit fails, the old file stays and the new bytes go.
TEST(SafeFile, TargetHeldOpenKeepsTheOldFile) {
    TempDir dir;
    const auto target = dir / "p.gif";
    const Bytes old(3000, 0x42);
    WriteFile(target, old);
    // FILE_SHARE_READ lets others read the file but, without FILE_SHARE_DELETE, not delete it or
    // rename over it while this handle is open.
    const HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const TestDib d = NoiseDib(200, 200, 8, 1);
    try {
        SaveBmp(target.string(), d.ToImage());
        ADD_FAILURE() << "written";
    } catch (const WriteError& e) {
        // rfind with position 0 looks only at the start, so this is a prefix test: a reason on the
        // line after the path is not pinned here.
        EXPECT_EQ(std::string(e.what()).rfind("ｽﾄﾘｰﾑへの書き込みｴﾗｰ\n" + target.string(), 0), 0u)
            << e.what();
    }
    CloseHandle(held);
    EXPECT_EQ(ReadFile(target), old);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"p.gif"});
}
#endif

TEST(SafeFile, FailedRenameLeavesNoTemporaryFile) {
    TempDir dir;
    fs::create_directory(dir / "taken");
    // A file cannot be renamed over a folder, and this one is not even empty. The parent is
    // writable, hence WriteError below rather than FileCreateError.
    WriteFile(dir / "taken" / "inside", Bytes{1});
    const TestDib d = NoiseDib(8, 8, 8, 1);
    EXPECT_THROW(SaveGif((dir / "taken").string(), d.ToImage(), {}), WriteError);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"taken"});
    EXPECT_EQ(ReadFile(dir / "taken" / "inside"), Bytes{1});
}

// Each save that the system refuses says why, on a line after the
// established text, the same on every system.
TEST(SafeFile, FailedSavesSayWhy) {
    TempDir dir;
    WriteFile(dir / "plain", Bytes{1});
    fs::create_directory(dir / "taken.gif");
    WriteFile(dir / "taken.gif" / "inside", Bytes{1});
    fs::create_directory(dir / "locked");
    const auto created = [](const fs::path& p) {
        return "ﾌｧｲﾙ " + p.string() + " を作成できません";
    };
    const auto written = [](const fs::path& p) { return "ｽﾄﾘｰﾑへの書き込みｴﾗｰ\n" + p.string(); };
    // The lead text tells the stages apart: created when the new file could not be made at all,
    // written for a failure after that, as when a folder has the target's name.
    struct Case {
        const char* what;
        fs::path target;
        std::string message;
        FileProblem problem;
        bool asUser = false;  // root may write anywhere: only for other users
    } cases[] = {
        {"missing folder", dir / "no-such-folder" / "p.gif",
         created(dir / "no-such-folder" / "p.gif") + "\nﾌｫﾙﾀﾞがありません", FileProblem::kNoFolder},
        {"a path through a file", dir / "plain" / "p.gif",
         created(dir / "plain" / "p.gif") + "\nﾌｫﾙﾀﾞがありません", FileProblem::kNoFolder},
        {"a folder of the same name", dir / "taken.gif",
         written(dir / "taken.gif") + "\n同じ名前のﾌｫﾙﾀﾞがあります", FileProblem::kIsFolder},
        {"a folder without write access", dir / "locked" / "p.gif",
         created(dir / "locked" / "p.gif") + "\nｱｸｾｽ権がありません", FileProblem::kAccessDenied,
         true},
    };
#ifndef _WIN32
    ::chmod((dir / "locked").c_str(), 0555);
    // Root passes the permission check on a 0555 folder, so the save would succeed and that row
    // would fail; it is skipped.
    const bool root = ::geteuid() == 0;
#else
    const bool root = true;  // no permission bits to take away
#endif
    const TestDib d = NoiseDib(8, 8, 8, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.asUser && root) {
            continue;
        }
        try {
            SaveGif(c.target.string(), d.ToImage(), {});
            ADD_FAILURE() << "written";
        } catch (const FileCreateError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_EQ(e.Problem(), c.problem);
            EXPECT_EQ(e.File(), c.target.string());
        } catch (const WriteError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
            EXPECT_EQ(e.Problem(), c.problem);
        }
    }
#ifndef _WIN32
    ::chmod((dir / "locked").c_str(), 0755);
#endif
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"locked", "plain", "taken.gif"}));
}

// What the systems report, in our terms. Both tables are checked on every
// system: a Windows build must say what a Linux build says.
TEST(FileProblem, SystemErrorsMapToOurReasons) {
    // Several errors share one reason, such as ENOENT and ENOTDIR for a missing folder. EINTR and
    // 0 have none of their own and must come out as kUnknown.
    struct Case {
        int error;
        FileProblem problem;
    } errnos[] = {
        {EACCES, FileProblem::kAccessDenied},
        {EPERM, FileProblem::kAccessDenied},
        {ENOENT, FileProblem::kNoFolder},
        {ENOTDIR, FileProblem::kNoFolder},
        {ENOSPC, FileProblem::kDiskFull},
        {EROFS, FileProblem::kReadOnly},
        {EISDIR, FileProblem::kIsFolder},
        {EFBIG, FileProblem::kTooLarge},
        {ENAMETOOLONG, FileProblem::kNameTooLong},
        {EINVAL, FileProblem::kBadName},
        {EBUSY, FileProblem::kInUse},
        {EIO, FileProblem::kDeviceError},
        {EINTR, FileProblem::kUnknown},
        {0, FileProblem::kUnknown},
    };
    for (const Case& c : errnos) {
        EXPECT_EQ(FileProblemFromErrno(c.error), c.problem) << "errno " << c.error;
    }
    struct WinCase {
        unsigned long code;
        FileProblem problem;
    } codes[] = {
        {5, FileProblem::kAccessDenied}, {3, FileProblem::kNoFolder},
        {112, FileProblem::kDiskFull},   {39, FileProblem::kDiskFull},
        {19, FileProblem::kReadOnly},    {206, FileProblem::kNameTooLong},
        {123, FileProblem::kBadName},    {32, FileProblem::kInUse},
        {0, FileProblem::kUnknown},      {87, FileProblem::kUnknown},
    };
    for (const WinCase& c : codes) {
        EXPECT_EQ(FileProblemFromWindowsError(c.code), c.problem) << "code " << c.code;
    }
}

TEST(FileProblem, EachReasonHasALineOfItsOwnAndAnUnknownOneNone) {
    std::set<std::string_view> texts;
    // Walks the reasons by value, which needs them to be consecutive from kAccessDenied to
    // kDeviceError.
    for (int p = static_cast<int>(FileProblem::kAccessDenied);
         p <= static_cast<int>(FileProblem::kDeviceError); ++p) {
        const std::string_view text = FileProblemText(static_cast<FileProblem>(p));
        EXPECT_FALSE(text.empty()) << p;
        EXPECT_EQ(text.find('\n'), std::string_view::npos) << p;
        texts.insert(text);
    }
    // The set drops duplicates, so its size equals the last value only if no two texts are the
    // same and kAccessDenied is 1: values 1 to n give n texts.
    EXPECT_EQ(texts.size(), static_cast<size_t>(FileProblem::kDeviceError));
    // kUnknown adds neither a reason nor a trailing line break.
    EXPECT_EQ(std::string(FileCreateError("/x/y.gif", FileProblem::kUnknown).what()),
              "ﾌｧｲﾙ /x/y.gif を作成できません");
    EXPECT_EQ(std::string(WriteError("/x/y.gif", FileProblem::kDiskFull).what()),
              "ｽﾄﾘｰﾑへの書き込みｴﾗｰ\n/x/y.gif\nﾃﾞｨｽｸがいっぱいです");
}

}  // namespace
}  // namespace pelmora::test
