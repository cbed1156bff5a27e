// Every sentence the core and the command line show, in the program's source
// language (Japanese): the key a Message names it by, the pattern with its
// placeholders %1, %2 ..., and a note for translators that says what each
// placeholder holds. po/pelmora.pot is made from this table (the pelmora-pot
// target), and po/<language>.po translates it with msgctxt = key and
// msgid = pattern.
#pragma once

#include <string_view>

namespace pelmora {

struct SourceMessage {
    std::string_view key;
    std::string_view pattern;  // Japanese, exactly as the program has always shown it
    std::string_view note;     // for translators
};

// clang-format off
inline constexpr SourceMessage kSourceMessages[] = {
    // Files: opening, creating, reading, writing.
    {"file.open", "ﾌｧｲﾙ %1 は開けません", "%1: a file name or path. A file cannot be opened for reading."},
    {"file.create", "ﾌｧｲﾙ %1 を作成できません", "%1: a file path. A file cannot be created for writing."},
    {"folder.lacks-file", "ﾌｫﾙﾀﾞ %1 にありません", "%1: a folder path. Follows file.open: the file is not in this folder."},
    {"folder.missing", "ﾌｫﾙﾀﾞ %1 がありません", "%1: a folder path. Follows file.open: the folder itself does not exist."},
    {"stream.read", "ｽﾄﾘｰﾑからの読み込みｴﾗｰ", "A read failed or came back short."},
    {"stream.write", "ｽﾄﾘｰﾑへの書き込みｴﾗｰ", "A write was not taken whole."},
    // Why a file could not be created or written (a line after file.create or stream.write).
    {"problem.access-denied", "ｱｸｾｽ権がありません", "The user may not write there."},
    {"problem.no-folder", "ﾌｫﾙﾀﾞがありません", "The folder of the file does not exist."},
    {"problem.disk-full", "ﾃﾞｨｽｸがいっぱいです", "No room left on the disk."},
    {"problem.read-only", "ﾃﾞｨｽｸは書き込み禁止です", "The disk is read-only or write-protected."},
    {"problem.is-folder", "同じ名前のﾌｫﾙﾀﾞがあります", "A folder has the file's name."},
    {"problem.too-large", "ﾌｧｲﾙが大きすぎます", "The file is larger than the system allows."},
    {"problem.name-too-long", "ﾌｧｲﾙ名が長すぎます", "The file name is too long for the system."},
    {"problem.bad-name", "ﾌｧｲﾙ名が正しくありません", "The system refuses the file name."},
    {"problem.in-use", "ﾌｧｲﾙは他のﾌﾟﾛｸﾞﾗﾑが使用中です", "Another program holds the file."},
    {"problem.device-error", "ﾃﾞﾊﾞｲｽのｴﾗｰです", "The disk or device failed (input/output error)."},
    // Where a character file ends too early (a line after stream.read).
    {"short.before-palette", "ﾌｧｲﾙ %1 はﾊﾟﾚｯﾄの前で終わっています", "%1: a character file name."},
    {"short.in-palette", "ﾌｧｲﾙ %1 はﾊﾟﾚｯﾄの途中で終わっています", "%1: a character file name."},
    {"short.in-base", "ﾌｧｲﾙ %1 は基本画像の途中で終わっています", "%1: a character file name. The base picture is the portrait without its eyes and mouths."},
    {"short.in-eyes", "ﾌｧｲﾙ %1 はｷｬﾗ%2 表情 %3 の目 %4 の途中で終わっています", "%1: a character file name; %2: a character number (1, 2...); %3: a face number; %4: an eye frame number."},
    {"short.in-mouth", "ﾌｧｲﾙ %1 はｷｬﾗ%2 表情 %3 の口 %4 の途中で終わっています", "%1: a character file name; %2: a character number (1, 2...); %3: a face number; %4: a mouth frame number."},
    {"short.sizes", "ﾚｲｱｳﾄは %1 ﾊﾞｲﾄを必要としますが、ﾌｧｲﾙは %2 ﾊﾞｲﾄです", "%1: bytes the picture's layout needs; %2: bytes the file holds."},
    // Catalog entries and their layouts.
    {"entry.missing", "ｴﾝﾄﾘ %1 はありません", "%1: an entry number of the catalog."},
    {"entry.unreadable", "ｴﾝﾄﾘ %1 は読み込めません: %2", "%1: an entry number; %2: the reason, one of the layout.* sentences."},
    {"entry.bad-file-name", "ｷｬﾗｸﾀﾌｧｲﾙ名 \"%1\" は使えません (ﾌｫﾙﾀﾞを含まない名前だけが使えます)", "%1: a character file name from the catalog that holds a folder part."},
    {"entry.not-in-catalog", "ﾌｧｲﾙ %1 はｶﾀﾛｸﾞにありません", "%1: a character file name the catalog does not list."},
    {"layout.picture-size", "画像の大きさが %1 × %2 ﾀｲﾙです", "%1 × %2: the picture's width and height in tiles (one of them 0 or less)."},
    {"layout.too-many-slots", "ｷｬﾗ数 %1 は上限 %2 を超えています", "%1: the number of characters in the picture; %2: the most allowed."},
    {"layout.no-faces", "ｷｬﾗ%1 に表情がありません", "%1: a character number (1, 2...)."},
    {"layout.too-many-faces", "ｷｬﾗ%1 の表情数 %2 は上限 %3 を超えています", "%1: a character number; %2: its number of faces; %3: the most allowed."},
    {"layout.too-many-eyes", "ｷｬﾗ%1 表情 %2 の目の枚数 %3 は上限 %4 を超えています", "%1: a character number; %2: a face number; %3: its number of eye frames; %4: the most allowed."},
    {"layout.too-many-mouths", "ｷｬﾗ%1 表情 %2 の口の枚数 %3 は上限 %4 を超えています", "%1: a character number; %2: a face number; %3: its number of mouth frames; %4: the most allowed."},
    {"layout.eyes-outside", "ｷｬﾗ%1 表情 %2 の目が画像の外にはみ出しています", "%1: a character number; %2: a face number."},
    {"layout.mouth-outside", "ｷｬﾗ%1 表情 %2 の口 %3 が画像の外にはみ出しています", "%1: a character number; %2: a face number; %3: a mouth frame number."},
    // Pictures (DIBs) and BMP files.
    {"dib.short-header", "DIB ﾍｯﾀﾞが短すぎます (%1 ﾊﾞｲﾄ)", "%1: the header's size in bytes."},
    {"dib.bad-size", "DIB の大きさ %1 × %2 は扱えません", "%1 × %2: the picture's width and height in pixels."},
    {"dib.short-colour-table", "DIB の色表が短すぎます (%1 ﾊﾞｲﾄ必要, %2 ﾊﾞｲﾄあります)", "%1: bytes needed; %2: bytes there."},
    {"dib.short-pixels", "DIB の画素が足りません (%1 ﾊﾞｲﾄ必要, %2 ﾊﾞｲﾄあります)", "%1: bytes needed; %2: bytes there."},
    {"dib.size-image-too-large", "DIB の biSizeImage %1 が正しくありません (2^%2 以上)", "%1: the header's biSizeImage field; %2: a power of two it reaches."},
    {"dib.size-image-too-small", "DIB の biSizeImage %1 が正しくありません (非圧縮の画素 %2 ﾊﾞｲﾄより小さい)", "%1: the header's biSizeImage field; %2: the bytes of the uncompressed pixels."},
    {"dib.compression", "圧縮形式 %1 の DIB は扱えません", "%1: the header's compression number."},
    {"depth.unsupported", "ﾋﾞｯﾄ数 %1 の DIB は扱えません", "%1: bits per pixel."},
    {"depth.no-gif", "ﾋﾞｯﾄ数 %1 の DIB はGIF にできません", "%1: bits per pixel."},
    {"depth.no-animated-gif", "ﾋﾞｯﾄ数 %1 の DIB はアニメーション GIF にできません", "%1: bits per pixel."},
    {"depth.no-png", "ﾋﾞｯﾄ数 %1 の DIB はPNG にできません", "%1: bits per pixel."},
    {"depth.no-transparent-png", "ﾋﾞｯﾄ数 %1 の DIB は透過 PNG にできません", "%1: bits per pixel."},
    {"depth.no-rle", "ﾋﾞｯﾄ数 %1 の DIB は圧縮できません", "%1: bits per pixel. Run-length (RLE) compression of a BMP."},
    {"png.failed", "PNG ﾌｧｲﾙにできません (%1)", "%1: the PNG library's own message (English)."},
    {"bmp.bad", "BMP ﾌｧｲﾙが正しくありません: %1", "%1: the reason, one of the bmp.* sentences below."},
    {"bmp.not-bm", "先頭が \"BM\" ではありません", "A BMP file starts with the letters BM."},
    {"bmp.too-large", "%1 ﾊﾞｲﾄは BMP ﾌｧｲﾙとして大きすぎます", "%1: a size in bytes."},
    {"bmp.info-size", "情報ﾍｯﾀﾞの大きさ %1 は扱えません (%2 以上)", "%1: the info header's size; %2: the least taken."},
    {"bmp.info-past-end", "情報ﾍｯﾀﾞ (%1 ﾊﾞｲﾄ) がﾌｧｲﾙの終わりを越えています", "%1: the info header's size in bytes."},
    {"bmp.size-mismatch", "bfSize は %1 ﾊﾞｲﾄですが ﾌｧｲﾙは %2 ﾊﾞｲﾄです", "%1: the header's bfSize field; %2: the file's real size."},
    {"bmp.bit-count", "ﾋﾞｯﾄ数 %1 は扱えません (1, 4, 8, 24)", "%1: bits per pixel."},
    {"bmp.planes", "biPlanes が %1 です (1 のみ)", "%1: the header's biPlanes field."},
    {"bmp.compression", "圧縮形式 %1 は扱えません (非圧縮のみ)", "%1: the header's compression number."},
    {"bmp.size-image", "biSizeImage %1 が画素の %2 ﾊﾞｲﾄより小さい", "%1: the header's biSizeImage field; %2: the bytes of the pixels."},
    {"bmp.colours-used", "biClrUsed %1 はﾋﾞｯﾄ数 %2 の %3 色を超えています", "%1: the header's biClrUsed field; %2: bits per pixel; %3: the colours that depth has."},
    {"bmp.pixels-overlap", "画素の位置 %1 がﾍｯﾀﾞと %2 色の色表に重なっています", "%1: the offset of the pixels; %2: the number of colours in the colour table."},
    {"bmp.pixels-past-end", "画素の位置 %1 がﾌｧｲﾙの終わり (%2 ﾊﾞｲﾄ) を越えています", "%1: the offset of the pixels; %2: the file's size in bytes."},
    // The save formats, as the save dialog lists them.
    {"format.bmp", "Windows BMP(非圧縮)", "A save format."},
    {"format.bmp-rle8", "Windows BMP(RLE圧縮)", "A save format."},
    {"format.gif87a", "GIF87a(Non-Interlaced)", "A save format."},
    {"format.gif87a-interlaced", "GIF87a(Interlaced)", "A save format."},
    {"format.gif89a-transparent", "透明化GIF(89a, Ni)", "A save format: colour 0 is transparent; Ni: not interlaced."},
    {"format.gif89a-transparent-interlaced", "透明化GIF(89a, i)", "A save format: colour 0 is transparent; i: interlaced."},
    {"format.png", "PNG ﾌｧｲﾙ(*.png)", "A save format. Keep (*.png)."},
    {"format.png-transparent", "透過PNG ﾌｧｲﾙ(*.png)", "A save format: colour 0 is transparent. Keep (*.png)."},
};
// clang-format on

// The source pattern of a key; empty for a key the table does not have.
constexpr std::string_view SourcePattern(std::string_view key) {
    for (const SourceMessage& m : kSourceMessages) {
        if (m.key == key) {
            return m.pattern;
        }
    }
    return {};
}

// The same where the key is known when compiling: a key missing from the table
// does not compile.
consteval const char* SourceText(std::string_view key) {
    const std::string_view pattern = SourcePattern(key);
    if (pattern.empty()) {
        throw "no such message key";
    }
    return pattern.data();
}

}  // namespace pelmora
