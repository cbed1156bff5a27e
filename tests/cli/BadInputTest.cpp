// Every kind of broken file the program reads, each with the error it must give.
// A failed run exits 1, says why, and leaves an existing output file as it was.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "RunCli.h"

using fixture::Bytes;
using fixture::Face;
using fixture::LayoutPlan;
using namespace clitest;
namespace fs = std::filesystem;

namespace {

// Runs the command line program once for each table row and checks its exit status, a part of its
// output and the folder it leaves behind. With, Cut and WithByte work on copies of a sound layout
// or file, so no row can disturb another. Rows supplies the catalog, the character file and the
// arguments, while BmpFor chooses the picture by the row's name, so a name changed in one place
// has to change in the other. The test writes these files into a fresh folder next to an old
// output file before it starts the program.
const Face kFace{1, 1, 0, 0, 2, 1, 1, 1, {{1, 1}}};
// Copies kFace when it is initialised, so it has to stay below it in this file.
const LayoutPlan kGood{2, 2, 1, 0, {{kFace}}, {}};

// The size follows the plan, so a row whose layout calls for another number of characters needs a
// file from a matching plan, as the row with count -1 does.
Bytes CharFile(const LayoutPlan& plan) {
    return fixture::CharFileBytes(
        plan, {0x7FFF}, [](int, int) { return 1; },
        [](int, int, char, int, int, int) { return 2; });
}

Bytes Cut(Bytes b, size_t keep) {
    // Only shortens while keep is at most the size; a larger value would pad the file with zeros.
    b.resize(keep);
    return b;
}

Bytes WithByte(Bytes b, size_t at, uint8_t v) {
    // at() throws on an offset outside the file, so a wrong offset in a row cannot pass unnoticed.
    b.at(at) = v;
    return b;
}

// A 4 x 2, 8-bit BMP with 4 colours.
Bytes Bmp() {
    Bytes b = {'B', 'M'};
    auto put = [&b](uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // File header 14, info header 40, four colours of 4 bytes and two rows of 4 pixels: 78 bytes
    // in all, with the pixels starting at 70.
    put(14 + 40 + 16 + 8, 4);
    put(0, 4);
    put(14 + 40 + 16, 4);
    for (uint32_t v : {40u, 4u, 2u})
        put(v, 4);
    put(1, 2);
    put(8, 2);
    for (uint32_t v : {0u, 0u, 0u, 0u, 4u, 0u})
        put(v, 4);
    // Fills the 16 colour bytes and the 8 pixels in one go; the mask keeps each pixel between 0
    // and 3, inside the four colours.
    for (int i = 0; i < 16 + 8; ++i)
        b.push_back(static_cast<uint8_t>(i & 3));
    return b;
}

struct Row {
    const char* what;
    Bytes catalog;     // written as Pelmora.dat
    Bytes charFile;    // written as Nc10.bin
    std::string args;  // "$D" stands for the test folder
    int status;
    std::string message;  // a part of what must be printed
};

// The name goes into the catalog as given, while the test always writes the character file as
// Nc10.bin, so the rows with bad names differ from a good run in the catalog only.
Bytes Catalog(const Bytes& layout, std::string file = "Nc10.bin") {
    return fixture::CatalogBytes({{file, "n", layout}});
}

Bytes Layout(LayoutPlan plan) {
    return fixture::LayoutBytes(plan);
}

LayoutPlan With(std::function<void(LayoutPlan&)> change) {
    LayoutPlan s = kGood;
    change(s);
    return s;
}

std::vector<Row> Rows() {
    const Bytes good = CharFile(kGood);
    const Bytes goodCatalog = Catalog(Layout(kGood));
    const std::string exportArgs = "export 0 -o $D/out.gif --catalog $D/Pelmora.dat --dir $D";
    const std::string convertArgs = "convert $D/in.bmp -o $D/out.gif --format 3";
    const std::string readError = "ｽﾄﾘｰﾑからの読み込みｴﾗｰ";
    // The picture is two tiles wide, columns 0 and 1, so column 2 is the first one outside; the
    // mouth below is moved there too.
    Face eyeOut = kFace;
    eyeOut.eyeX = 2;
    Face mouthOut = kFace;
    mouthOut.mouths = {{2, 1}};
    // Each count goes one past its limit: 4 characters of 3, 17 faces of 16, 7 eye frames of 6.
    // The size byte 0x80 is read as signed and reported as -128. The base picture has 256 one-byte
    // pixels, so keeping 1552 + 255 bytes stops one short of its end. The row with character count
    // -1 is the one that must succeed, with a character file made for no characters.
    return {
        {"catalog shorter than its head", Cut(goodCatalog, 4409), good, exportArgs, 1, readError},
        {"layout offset past the end", fixture::CatalogBytes({{"Nc10.bin", "n", {}, 9000}}), good,
         exportArgs, 1, readError},
        {"layout record cut short", Cut(goodCatalog, goodCatalog.size() - 1), good, exportArgs, 1,
         readError},
        {"four characters", Catalog(Layout(With([](LayoutPlan& s) {
             s.charCount = 4;
             s.slots = {{kFace}, {kFace}, {kFace}, {kFace}};
         }))),
         good, exportArgs, 1, "ｷｬﾗ数 4 は上限 3 を超えています"},
        {"character count -1 means none",
         Catalog(Layout(With([](LayoutPlan& s) { s.charCount = -1; }))),
         CharFile(With([](LayoutPlan& s) { s.charCount = 0; })), exportArgs, 0, "out.gif"},
        {"seventeen faces",
         Catalog(Layout(With([](LayoutPlan& s) { s.slots = {std::vector<Face>(17, kFace)}; }))),
         good, exportArgs, 1, "表情数 17 は上限 16 を超えています"},
        {"a character without faces", Catalog(Layout(With([](LayoutPlan& s) { s.slots = {{}}; }))),
         good, exportArgs, 1, "ｷｬﾗ1 に表情がありません"},
        {"seven eye frames",
         Catalog(Layout(With([](LayoutPlan& s) { s.slots[0][0].eyeCount = 7; }))), good, exportArgs,
         1, "目の枚数 7 は上限 6 を超えています"},
        {"size byte 0x80",
         Catalog(Layout(With([](LayoutPlan& s) { s.tilesHigh = static_cast<int8_t>(0x80); }))),
         good, exportArgs, 1, "画像の大きさが 2 × -128 ﾀｲﾙです"},
        {"eyes outside the picture",
         Catalog(Layout(With([&](LayoutPlan& s) { s.slots = {{eyeOut}}; }))), good, exportArgs, 1,
         "目が画像の外にはみ出しています"},
        {"mouth outside the picture",
         Catalog(Layout(With([&](LayoutPlan& s) { s.slots = {{mouthOut}}; }))), good, exportArgs, 1,
         "口 0 が画像の外にはみ出しています"},
        {"character file cut in the palette", goodCatalog, Cut(good, 1200), exportArgs, 1,
         readError},
        {"character file cut in the base picture", goodCatalog, Cut(good, 1552 + 255), exportArgs,
         1, readError},
        {"character file cut in the frames", goodCatalog, Cut(good, good.size() - 1), exportArgs, 1,
         readError},
        {"empty character file", goodCatalog, {}, exportArgs, 1, readError},
        {"file name with a parent folder", Catalog(Layout(kGood), "../x.bin"), good, exportArgs, 1,
         "\"../x.bin\" は使えません"},
        {"file name with a folder", Catalog(Layout(kGood), "a/b.bin"), good, exportArgs, 1,
         "\"a/b.bin\" は使えません"},
        {"file name with a drive", Catalog(Layout(kGood), "C:x.bin"), good, exportArgs, 1,
         "\"C:x.bin\" は使えません"},
        {"empty file name", Catalog(Layout(kGood), ""), good, exportArgs, 1, "\"\" は使えません"},
        {"catalog path is a folder", goodCatalog, good, "list --catalog $D", 1, "は開けません"},
        {"character folder is a file", goodCatalog, good,
         "export 0 -o $D/out.gif --catalog $D/Pelmora.dat --dir $D/Nc10.bin", 1,
         "ﾌｧｲﾙ Nc10.bin は開けません\nﾌｫﾙﾀﾞ "},
        {"output folder missing", goodCatalog, good,
         "export 0 -o $D/none/out.gif --catalog $D/Pelmora.dat --dir $D", 1,
         "を作成できません\nﾌｫﾙﾀﾞがありません\n"},
        {"BMP path is a folder", goodCatalog, good, "convert $D -o $D/out.gif --format 3", 1,
         "は開けません"},
        {"BMP longer than its file", goodCatalog, good, convertArgs, 1, "bfSize は 999 ﾊﾞｲﾄ"},
        {"BMP with 3 bits per pixel", goodCatalog, good, convertArgs, 1, "ﾋﾞｯﾄ数 3 は扱えません"},
        {"BMP with 300 colours", goodCatalog, good, convertArgs, 1,
         "biClrUsed 300 はﾋﾞｯﾄ数 8 の 256 色を超えています"},
        {"BMP cut in its rows", goodCatalog, good, convertArgs, 1, readError},
    };
}

// The BMP each convert row reads.
Bytes BmpFor(const std::string& what) {
    // Bytes 2 and 3 are the low half of bfSize: 0xE7 + 3 * 256 = 999, against 78 bytes on disk.
    if (what == "BMP longer than its file")
        return WithByte(WithByte(Bmp(), 2, 0xE7), 3, 3);
    // Offset 28 holds the bits per pixel.
    if (what == "BMP with 3 bits per pixel")
        return WithByte(Bmp(), 28, 3);
    // Offset 46 holds biClrUsed, lowest byte first: 44 + 1 * 256 = 300, more than 8 bits can
    // number.
    if (what == "BMP with 300 colours")
        return WithByte(WithByte(Bmp(), 46, 44), 47, 1);
    // One pixel is missing, and the size field is lowered to 77 with it, so the declared size
    // cannot be what gives the file away.
    if (what == "BMP cut in its rows")
        return WithByte(Cut(Bmp(), Bmp().size() - 1), 2, 77);  // bfSize agrees
    // Rows that never read a BMP get a sound one too, which keeps the number of files the same for
    // every row.
    return Bmp();
}

}  // namespace

TEST(BadInput, EachBrokenFileGivesItsErrorAndLeavesTheOutputAlone) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.what);
        fixture::TempDir dir;
        fixture::WriteFile(dir.path() / "Pelmora.dat", row.catalog);
        fixture::WriteFile(dir.path() / "Nc10.bin", row.charFile);
        fixture::WriteFile(dir.path() / "in.bmp", BmpFor(row.what));
        const Bytes old = {'o', 'l', 'd'};
        fixture::WriteFile(dir.path() / "out.gif", old);

        std::string args = row.args;
        // Replaces each "$D" in turn. The search starts again from the front every time, so the
        // folder's own path must not contain "$D".
        for (size_t at; (at = args.find("$D")) != std::string::npos;) {
            args.replace(at, 2, Q(dir.path()));
        }
        const Result r = RunCli(args);
        EXPECT_EQ(r.status, row.status) << r.out;
        EXPECT_NE(r.out.find(row.message), std::string::npos) << r.out;
        // The row that succeeds is meant to replace the old file, so only failed runs are
        // compared.
        if (row.status != 0) {
            EXPECT_EQ(fixture::ReadFile(dir.path() / "out.gif"), old);
        }
        // Nothing but what the row wrote is left in the folder: no temporary files.
        int files = 0;
        for ([[maybe_unused]] const auto& item : fs::directory_iterator(dir.path())) {
            ++files;
        }
        // Pelmora.dat, Nc10.bin, in.bmp and out.gif; a successful run writes over the last one and
        // adds none.
        EXPECT_EQ(files, 4);
    }
}
