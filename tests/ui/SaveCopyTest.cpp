// Saving through the save dialog, and copying to the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>

#include "UiFixture.h"
#include "dib/DibImage.h"
#include "encode/ClipboardBlock.h"
#include "ui/platform/QtPlatform.h"

using namespace uitest;

using SaveCopy = UiTest;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file. Tests that compare
// two results therefore need a separate check that something was read.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QByteArray copies the bytes here, so a temporary vector may be passed in.
QByteArray Bytes(const std::vector<uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

// Reads a little-endian 32-bit value; b must hold at least at + 4 bytes. The casts to uint8_t keep
// bytes of 0x80 and above from being sign-extended, and the top byte is widened first because
// shifting it by 24 could overflow an int. The bytes 36 04 00 00 give 0x36 + (0x04 << 8) = 54 +
// 1024 = 1078.
uint32_t Get32(const QByteArray& b, int at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint8_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

const QString kDibMime = QString::fromUtf8(pelmora::kDibMimeType.data(),
                                           static_cast<qsizetype>(pelmora::kDibMimeType.size()));

}  // namespace

TEST_F(SaveCopy, ATypedExtensionChoosesTheFormatAndAnyOtherGetsTheFilters) {
    fixture::TempDir out;
    const QString dir = QString::fromStdString(out.path().string());
    // A folder with a dot in its name, for the case "x.y/pic": the dot must not be taken for the
    // start of an extension.
    QDir(dir).mkdir("x.y");
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    // Filters count from 1, in the order of the list checked below. A known extension in the name
    // wins over the filter: "typed.png" with filter 1 is written as PNG and 7 is remembered. If
    // the filter already writes that extension it stays, so "t.gif" keeps 6, while "pic.gif" with
    // the PNG filter 8 falls back to 3. Any other ending is part of the name, and the filter's
    // extension is added: "a.b.c" with filter 2 becomes "a.b.c.bmp".
    struct Case {
        const char* chosen;
        int filter;
        const char* written;
        const char* magic;
        int remembered;  // the filter the next dialog proposes
    } cases[] = {
        {"typed.png", 1, "typed.png", "\x89PNG", 7},
        {"pic.bmp", 3, "pic.bmp", "BM", 1},
        {"pic", 1, "pic.bmp", "BM", 1},
        {"a.b.c", 2, "a.b.c.bmp", "BM", 2},
        {"v1.2 final", 3, "v1.2 final.gif", "GIF87a", 3},
        {"typed.txt", 7, "typed.txt.png", "\x89PNG", 7},
        {"x.y/pic", 4, "x.y/pic.gif", "GIF87a", 4},
        {"t.gif", 6, "t.gif", "GIF89a", 6},
        {"pic.gif", 8, "pic.gif", "GIF87a", 3},
        {"t", 8, "t.png", "\x89PNG", 8},
    };
    for (const Case& c : cases) {
        v.fakes.dialogs.saveAnswers.push_back(SaveChoice{dir + "/" + c.chosen, c.filter});
        v.Action("saveAction")->trigger();
        const QString written = dir + "/" + c.written;
        EXPECT_TRUE(Contents(written).startsWith(c.magic)) << c.written;
    }
    EXPECT_FALSE(QFile::exists(dir + "/pic")) << "nothing under the unforced name";
    EXPECT_FALSE(QFile::exists(dir + "/a.b.c"));

    // Each dialog proposes the entry's name in the last folder saved to and the
    // format last written.
    v.Action("saveAction")->trigger();
    const auto& calls = v.fakes.dialogs.saveCalls;
    // One call more than there are cases. The extra Save has no answer queued and serves only to
    // show what the last case left behind.
    ASSERT_EQ(calls.size(), std::size(cases) + 1);
    EXPECT_EQ(calls[0].filterIndex, 1);
    EXPECT_EQ(
        calls[0].filters,
        InLanguage({"Windows BMP(非圧縮) (*.bmp) (*.bmp)", "Windows BMP(RLE圧縮) (*.bmp) (*.bmp)",
                    "GIF87a(Non-Interlaced) (*.gif) (*.gif)", "GIF87a(Interlaced) (*.gif) (*.gif)",
                    "透明化GIF(89a, Ni) (*.gif) (*.gif)", "透明化GIF(89a, i) (*.gif) (*.gif)",
                    "PNG ﾌｧｲﾙ(*.png) (*.png)", "透過PNG ﾌｧｲﾙ(*.png) (*.png)"},
                   {"Windows BMP, uncompressed (*.bmp) (*.bmp)",
                    "Windows BMP, RLE8 compressed (*.bmp) (*.bmp)",
                    "GIF87a, not interlaced (*.gif) (*.gif)", "GIF87a, interlaced (*.gif) (*.gif)",
                    "GIF89a, colour 0 transparent, not interlaced (*.gif) (*.gif)",
                    "GIF89a, colour 0 transparent, interlaced (*.gif) (*.gif)",
                    "PNG, indexed (*.png) (*.png)",
                    "PNG, indexed, colour 0 transparent (*.png) (*.png)"}));
    // The extension each filter writes. Filters count from 1 and the array from 0, hence the minus
    // one where it is used.
    const char* extensions[] = {".bmp", ".bmp", ".gif", ".gif", ".gif", ".gif", ".png", ".png"};
    // Call i shows what case i - 1 left behind; call 0 came before any save and was checked above.
    // After "typed.png", call 1 proposes 000_Nc10.png with filter 7.
    for (size_t i = 1; i < calls.size(); ++i) {
        const Case& last = cases[i - 1];
        // Taken from the written path, so the folder changes with "x.y/pic": the dialog after it
        // opens in x.y, and the one after "t.gif" is back in the outer folder.
        const QString folder = QFileInfo(dir + "/" + last.written).absolutePath();
        EXPECT_EQ(calls[i].fileName, folder + "/000_Nc10" + extensions[last.remembered - 1])
            << last.chosen;
        EXPECT_EQ(calls[i].filterIndex, last.remembered) << last.chosen;
    }
}

TEST_F(SaveCopy, SavingLeavesTheGameFolderWhereItWas) {
    fixture::TempDir out;
    const QString dir = QString::fromStdString(out.path().string());
    const QString current = QDir::currentPath();
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    v.fakes.dialogs.saveAnswers.push_back(SaveChoice{dir + "/pic.bmp", 1});
    v.Action("saveAction")->trigger();
    // The animation save and the copy are run as well, so that all three ways out of the viewer
    // are covered before the folder is checked.
    v.fakes.dialogs.saveAnswers.push_back(SaveChoice{dir + "/blink.gif", 1});
    v.Action("saveAnimationAction")->trigger();
    v.Action("copyAction")->trigger();
    ASSERT_TRUE(QFile::exists(dir + "/pic.bmp"));
    ASSERT_TRUE(QFile::exists(dir + "/blink.gif"));
    EXPECT_EQ(QDir::currentPath(), current);
    // Steps to the next entry, which has to be read from the game folder. If a save had moved that
    // folder to the output folder, this load would fail and show a message.
    Q_EMIT v.Spin()->DownClicked();
    EXPECT_TRUE(v.Session().Loaded());
    EXPECT_EQ(v.Session().Entry(), 1);
    EXPECT_TRUE(v.fakes.messages.boxes.empty());
}

TEST_F(SaveCopy, TheFirstDialogOpensInAFolderTheUserCanWrite) {
    fixture::TempDir home;
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QByteArray::fromStdString(home.path().string()));
    // Must come after HOME is set, because Qt derives this path, like QDir::homePath(), from the
    // environment at the time of the call.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    struct Case {
        const char* what;
        bool picturesThere;
        QString folder;
    } cases[] = {
        {"no pictures folder", false, QDir::homePath()},
        {"the pictures folder", true, pictures},
    };
    // The order of the cases matters. They share one home folder, and the pictures folder made for
    // the second case stays there.
    for (const Case& c : cases) {
        if (c.picturesThere) {
            QDir().mkpath(pictures);
        }
        Viewer v(data.ProgramFolder(), {data.GamePath("Nc11.bin")});
        v.Show();
        // A folder kept from before that is gone is passed over.
        v.Main().Saving().Keep(QDir::homePath() + "/gone", 1);
        v.Action("saveAction")->trigger();
        ASSERT_EQ(v.fakes.dialogs.saveCalls.size(), 1u) << c.what;
        EXPECT_EQ(v.fakes.dialogs.saveCalls[0].fileName, c.folder + "/001_Nc11.bmp") << c.what;
        // No answer is queued for either dialog, so nothing is written. The animation dialog must
        // reach the same folder but propose a .gif name.
        v.Action("saveAnimationAction")->trigger();
        EXPECT_EQ(v.fakes.dialogs.saveCalls[1].fileName, c.folder + "/001_Nc11.gif") << c.what;
    }
    // The variable belongs to the whole process, so it is put back for the tests that run after
    // this one.
    qputenv("HOME", savedHome);
}

TEST_F(SaveCopy, TheOverwriteQuestionNamesTheCorrectedFile) {
    fixture::TempDir out;
    const QString dir = QString::fromStdString(out.path().string());
    for (const char* name : {"pic.gif", "pic.bmp", "locked.png"}) {
        QFile file(dir + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    // Readable by the owner only, which brings the extra read-only line into the question.
    QFile::setPermissions(dir + "/locked.png", QFile::ReadOwner);
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    auto& messages = v.fakes.messages;

    messages.confirmAnswer = false;
    // The count before the refused saves. A save that is refused must end before the wait cursor
    // is shown.
    const int waits = v.fakes.cursor.waits;
    // The name "pic" with filter 5 becomes pic.gif, so the question has to name pic.gif. In the
    // next answer the typed .png wins over filter 1, so locked.png is asked about under its own
    // name.
    v.fakes.dialogs.saveAnswers.push_back(SaveChoice{dir + "/pic", 5});
    v.fakes.dialogs.saveAnswers.push_back(SaveChoice{dir + "/locked.png", 1});
    v.Action("saveAction")->trigger();
    v.Action("saveAction")->trigger();
    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[0].kind, "confirm");
    EXPECT_EQ(messages.boxes[0].caption, InLanguage("警告", "Warning"));
    EXPECT_EQ(messages.boxes[0].text,
              InLanguage("pic.gifは存在します\n上書きしますか？",
                         "pic.gif already exists.\nDo you want to replace it?"));
    EXPECT_EQ(messages.boxes[1].text,
              InLanguage("locked.pngは存在します\n読み取り専用ﾌｧｲﾙです\n上書きしますか？",
                         "locked.png already exists.\nThe file is read-only.\n"
                         "Do you want to replace it?"));
    // One beep for each of the two questions.
    EXPECT_EQ(messages.beeps, 2);
    EXPECT_EQ(Contents(dir + "/pic.gif"), "old");
    EXPECT_EQ(Contents(dir + "/pic.bmp"), "old");
    EXPECT_EQ(Contents(dir + "/locked.png"), "old");
    EXPECT_EQ(v.fakes.cursor.waits, waits);

    messages.confirmAnswer = true;
    // Filter 5 already writes .gif, so the typed extension does not change the format and the file
    // starts with GIF89a, not GIF87a.
    v.fakes.dialogs.saveAnswers.push_back(SaveChoice{dir + "/pic.gif", 5});
    v.Action("saveAction")->trigger();
    EXPECT_TRUE(Contents(dir + "/pic.gif").startsWith("GIF89a"));
    EXPECT_EQ(v.fakes.cursor.depth, 0);
}

TEST_F(SaveCopy, RunLengthSavesAreRepeatableAndLeaveThePictureUncompressed) {
    fixture::TempDir out;
    const QString dir = QString::fromStdString(out.path().string());
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc16.bin")});
    v.Show();
    v.ChooseEntry(kLarge);
    // A copy taken before the saves, to compare with the viewer's picture afterwards.
    const pelmora::Image picture = v.Picture();
    for (const char* name : {"a.bmp", "b.bmp"}) {
        v.fakes.dialogs.saveAnswers.push_back(SaveChoice{dir + "/" + name, 2});
        v.Action("saveAction")->trigger();
    }
    const QByteArray a = Contents(dir + "/a.bmp");
    // 14 bytes of file header, then 1064 for the 40-byte info header and 256 colours of 4 bytes.
    // Stopping here on a missing file also keeps two empty arrays from passing as equal and Get32
    // from reading past the end.
    ASSERT_GT(a.size(), 14 + 1064);
    EXPECT_EQ(a, Contents(dir + "/b.bmp"));
    // The compression field stands 16 bytes into the info header, which follows the 14-byte file
    // header. The value 1 means run-length coding at 8 bits per pixel.
    EXPECT_EQ(Get32(a, 14 + 16), 1u) << "RLE8";
    // Uncompressed, the file would take 14 + 1064 + 76800 = 77878 bytes, so the coding must really
    // have saved space.
    EXPECT_LT(a.size(), 14 + 1064 + 320 * 240);
    EXPECT_EQ(v.Picture(), picture);
    EXPECT_TRUE(v.fakes.messages.boxes.empty());
}

TEST_F(SaveCopy, CopyPutsThePackedDibOnTheClipboard) {
    // The real clipboard instead of the fake. It is declared before the viewer, which holds a
    // pointer to it, so it is destroyed after the viewer.
    pelmora::ui::QtClipboard clipboard;
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")}, &clipboard);
    v.Show();
    // The zoom is changed so that the sizes below show that the copy takes the picture itself and
    // not the enlarged view.
    v.ZoomAction(2)->trigger();
    v.Action("copyAction")->trigger();

    const QMimeData* mime = QApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    const QByteArray dib = mime->data(kDibMime);
    // 1064 + 768 = 1832 bytes. A row of 32 pixels is already a multiple of four bytes, so no
    // padding is added.
    ASSERT_EQ(dib.size(), 1064 + 32 * 24) << "the picture at 100 %";
    EXPECT_EQ(dib.left(1064), Bytes(pelmora::DibHeaderBlock(v.Picture())));
    EXPECT_EQ(dib.mid(1064), Bytes(pelmora::DibPixelBlock(v.Picture())));

    const QByteArray bmp = mime->data(QStringLiteral("image/bmp"));
    ASSERT_TRUE(bmp.startsWith("BM"));
    // The size field at offset 2 covers the whole file, 14 + 1832 = 1846. The field at offset 10
    // gives the start of the pixels, 14 + 1064 = 1078.
    EXPECT_EQ(Get32(bmp, 2), static_cast<uint32_t>(14 + dib.size()));
    EXPECT_EQ(Get32(bmp, 10), 14u + 1064u);
    EXPECT_EQ(bmp.mid(14), dib);
    EXPECT_EQ(QImage::fromData(bmp, "BMP").size(), QSize(32, 24));

    const QImage image = qvariant_cast<QImage>(mime->imageData());
    ASSERT_EQ(image.size(), QSize(32, 24));
    // Colour word n of the test files has red n & 31 and green n >> 5.
    const int eye = EyePixel(0, 0, 0);
    // Each 5-bit part is stretched to 0 to 255 with integer division, so 31 becomes 255 and 1
    // becomes 8.
    EXPECT_EQ(image.pixel(8, 8), qRgb((eye & 31) * 255 / 31, (eye >> 5) * 255 / 31, 0));
    EXPECT_EQ(image.pixel(0, 0), qRgb(kBasePixel * 255 / 31, 0, 0));

    // A second copy replaces the first.
    QTest::keyClick(v.EyeSlider(0), Qt::Key_Right);
    v.Action("copyAction")->trigger();
    const QByteArray second = QApplication::clipboard()->mimeData()->data(kDibMime);
    EXPECT_NE(second, dib);
    // Comparing with the current picture shows that the second copy holds the new eye frame and is
    // not merely different from the first.
    EXPECT_EQ(second.mid(1064), Bytes(pelmora::DibPixelBlock(v.Picture())));
}

// A save that cannot be written shows its error, keeps the old file whole and
// leaves no stray file; the viewer goes on and the next save succeeds.
TEST_F(SaveCopy, AFailedSaveKeepsTheOldFileAndTheViewerGoesOn) {
    fixture::TempDir out;
    const QString dir = QString::fromStdString(out.path().string());
    QDir(dir).mkdir("taken.gif");  // a folder where the file should go: the rename fails
    QFile old(dir + "/taken.gif/inside");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    auto& messages = v.fakes.messages;
    // taken.gif exists, so a question about replacing it can come up. Answering yes lets the save
    // go on to the point where it fails.
    messages.confirmAnswer = true;

    struct Case {
        QString chosen;
        QString message;
    } cases[] = {
        {dir + "/taken.gif", InLanguage("ｽﾄﾘｰﾑへの書き込みｴﾗｰ", "Write error")},
        {dir + "/no-such-folder/pic.gif", InLanguage("を作成できません", "Cannot create the file")},
    };
    for (const Case& c : cases) {
        messages.boxes.clear();
        v.fakes.dialogs.saveAnswers.push_back(SaveChoice{c.chosen, 3});
        v.Action("saveAction")->trigger();
        ASSERT_FALSE(messages.boxes.empty()) << c.chosen.toStdString();
        // Looks at the last box because a question about overwriting may stand before the error.
        EXPECT_EQ(messages.boxes.back().kind, "error");
        EXPECT_TRUE(messages.boxes.back().text.contains(c.message))
            << messages.boxes.back().text.toStdString();
        EXPECT_EQ(v.fakes.cursor.depth, 0);
    }
    EXPECT_EQ(Contents(dir + "/taken.gif/inside"), "old");
    // Hidden entries are listed too, so a temporary file with a leading dot would show up here.
    // The failed save into no-such-folder must not have created that folder either.
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"taken.gif"});
    EXPECT_EQ(
        QDir(dir + "/taken.gif").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{"inside"});

    // Still working: the zoom changes and the picture saves. (A load would now look
    // for the character files in the folder of the last save.)
    v.ZoomAction(3)->trigger();
    EXPECT_EQ(v.Session().Zoom(), 3);
    // Drops the error of the last case, so that an empty list afterwards means this save raised
    // neither a question nor an error.
    messages.boxes.clear();
    v.fakes.dialogs.saveAnswers.push_back(SaveChoice{dir + "/pic.gif", 3});
    v.Action("saveAction")->trigger();
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_TRUE(Contents(dir + "/pic.gif").startsWith("GIF87a"));
}
