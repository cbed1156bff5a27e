// Every sentence the core and the command line show, in the program's source
// language (Japanese): the key a Message names it by, the pattern with its
// placeholders %1, %2 ..., and a note for translators that says what each
// placeholder holds. po/pelmora.pot is made from this table (the pelmora-pot
// target), and po/<language>.po translates it with msgctxt = key and
// msgid = pattern.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace pelmora {

// Holds the Japanese source text of messages and finds a pattern by its key. The full rows in
// kSourceMessages are reduced at compile time to key and pattern pairs in kSourcePatterns, and
// both lookups read that smaller table. SourcePattern takes a key that may be known only at run
// time and answers a miss with an empty view, while SourceText takes a constant key and turns a
// miss into a compile error. Neither fills placeholders; that is left to FillPattern. The tables
// are constants, so lookups share no changing state and need no set-up call first.
struct SourceMessage {
    // Has to be unique, since lookups stop at the first row that matches and a second row with the
    // same key would never be found. It must not be empty either: Message keeps the empty key for
    // verbatim lines. Two rows may share a pattern as long as their keys differ: cli.list.size and
    // cli.list.size-one read the same in Japanese, yet a translation can word one character and
    // several characters differently.
    std::string_view key;
    // Must not be empty, because an empty pattern looks the same as a missing key to both lookups.
    // FillPattern knows %1 to %9 only, and cli.show.face already uses all nine. A placeholder may
    // appear more than once: cli.usage.takes is "%1 の使い方: %1 %2", so the values "show" and "N"
    // give "show の使い方: show N". A literal percent sign is written "%%". Since the pattern is also
    // the msgid, rewording it here means changing the msgid in the po files as well.
    std::string_view pattern;  // Japanese, exactly as the program has always shown it
    // Comes last in the row, after key and pattern. All three fields have the same type, so a row
    // with two of its texts swapped still compiles and would show the wrong one. When a pattern
    // gains, loses or renumbers a placeholder, change this text along with it, as translators
    // learn from it what each number stands for.
    std::string_view note;     // for translators
};

// clang-format off
inline constexpr SourceMessage kSourceMessages[] = {
    // Files: opening, creating, reading, writing.
    {"file.open", "ﾌｧｲﾙ %1 は開けません", "%1: a file name or path. A file cannot be opened for reading."},
    {"file.create", "ﾌｧｲﾙ %1 を作成できません", "%1: a file path. A file cannot be created for writing."},
    {"folder.lacks-file", "ﾌｫﾙﾀﾞ %1 にありません", "%1: a folder path. Follows file.open: the file is not in this folder."},
    {"folder.missing", "ﾌｫﾙﾀﾞ %1 がありません", "%1: a folder path. Follows file.open: the folder itself does not exist."},
    {"catalog.not-found", "%1 は次のﾌｫﾙﾀﾞにありません:", "%1: the catalog's file name (Pelmora.dat). Every folder searched follows, one a line."},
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
    // The command-line tool's usage texts and the lines of its list.
    {"cli.usage", "使い方: pelmora-cli VERB [ｵﾌﾟｼｮﾝ]\n        pelmora-cli VERB --help      VERB のｵﾌﾟｼｮﾝ\n        pelmora-cli --version\n\n  list                 ｶﾀﾛｸﾞのｴﾝﾄﾘを 1 行ずつ表示\n  show N               ｴﾝﾄﾘ N のﾚｲｱｳﾄを表示\n  export N -o OUT      ｴﾝﾄﾘ N を合成して画像ﾌｧｲﾙに書く\n  animate N -o OUT     ｴﾝﾄﾘ N の瞬きと口の動きをﾙｰﾌﾟするｱﾆﾒｰｼｮﾝ GIF に書く\n  convert IN.bmp -o OUT\n                       BMP ﾌｧｲﾙを別の形式で書く\n  export-all --dir D --out-dir O\n                       ｹﾞｰﾑの全ｴﾝﾄﾘ (と全表情) を書き出す\n  thumbnail IN OUT     ｷｬﾗｸﾀﾌｧｲﾙのｻﾑﾈｲﾙ PNG を書く\n  sheet N -o OUT.png   ｷｬﾗｸﾀの表情を並べた表情一覧 PNG を書く\n", "The command-line tool's usage. Keep the command names, options and their two columns; lines at most 80 columns."},
    {"cli.catalog-search", "ｶﾀﾛｸﾞは Pelmora.dat (名前の大文字小文字は問わない) を最初に見つかった\nﾌｫﾙﾀﾞから読みます: ｹﾞｰﾑﾌｫﾙﾀﾞ (--dir、既定は現在のﾌｫﾙﾀﾞ; thumbnail では IN\nのﾌｫﾙﾀﾞ)、このﾌﾟﾛｸﾞﾗﾑのﾌｫﾙﾀﾞ、$XDG_DATA_HOME/pelmora (既定は\n~/.local/share/pelmora)、$XDG_DATA_DIRS の各ﾌｫﾙﾀﾞの pelmora/ (既定は\n/usr/local/share と /usr/share) の順です。--catalog F は F を読みます。\nｷｬﾗｸﾀﾌｧｲﾙは --dir (既定は現在のﾌｫﾙﾀﾞ) から読みます。\n", "Where the command-line tool looks for the catalog, on Linux and other Unix systems."},
    {"cli.catalog-search-windows", "ｶﾀﾛｸﾞは Pelmora.dat (名前の大文字小文字は問わない) を、ｹﾞｰﾑﾌｫﾙﾀﾞ (--dir、\n既定は現在のﾌｫﾙﾀﾞ; thumbnail では IN のﾌｫﾙﾀﾞ) から、なければ\npelmora-cli.exe のあるﾌｫﾙﾀﾞから読みます。--catalog F は F を読みます。\nｷｬﾗｸﾀﾌｧｲﾙは --dir (既定は現在のﾌｫﾙﾀﾞ) から読みます。\n", "Where the command-line tool looks for the catalog, on Windows."},
    {"cli.format-list", "FMT は 1-%1 の番号か形式の名前です:", "%1: the number of save formats. A list of the formats' numbers and names follows."},
    {"cli.help-tail", "--format がなければ、OUT の拡張子が .bmp なら 1、.gif なら 3、.png なら 7 です。\n出力ﾌｧｲﾙ名には必ず形式の拡張子が付きます。PNG は画像のﾊﾟﾚｯﾄを保ちます\n(png-transparent は色 0 を透明にします)。convert は 24 ﾋﾞｯﾄの BMP を\nﾌﾙｶﾗｰの PNG にします。\n\n終了ｽﾃｰﾀｽ: 0 完了、1 入力の誤りか書き込みの失敗、2 使い方の誤り。\n", "The end of the command-line tool's usage."},
    {"cli.usage.needs-value", "%1 には値が必要です", "A usage error. %1: an option as typed."},
    {"cli.usage.unknown-option", "不明なｵﾌﾟｼｮﾝ %1", "A usage error. %1: an option as typed."},
    {"cli.usage.number", "%1 は %2 から %3 までの整数です (\"%4\" ではありません)", "A usage error. %1: an option or what a number is for; %2, %3: the range; %4: the text typed."},
    {"cli.usage.takes", "%1 の使い方: %1 %2", "A usage error. %1: a verb; %2: its arguments and options (not translated)."},
    {"cli.usage.one-entry", "%1 にはｴﾝﾄﾘ番号を 1 つ指定します", "A usage error. %1: a verb."},
    {"cli.usage.no-arguments", "%1 は引数を取りません", "A usage error. %1: a verb."},
    {"cli.usage.unknown-verb", "不明なｺﾏﾝﾄﾞ \"%1\"", "A usage error. %1: the verb as typed."},
    {"cli.usage.unknown-format", "不明な形式 \"%1\"", "A usage error. %1: the format as typed."},
    {"cli.usage.unknown-format-use", "不明な形式 \"%1\": 1-%2 の番号か次の名前を使います: %3", "A usage error. %1: the format as typed; %2: the number of formats; %3: the formats' names, comma-separated (not translated)."},
    {"cli.usage.need-format", "--format を指定するか、出力ﾌｧｲﾙ名を .bmp、.gif、.png のどれかで終えます", "A usage error."},
    {"cli.usage.need-out", "-o OUT が必要です", "A usage error."},
    {"cli.usage.pose", "--pose は SLOT:FACE,EYE,MOUTH の形です (\"%1\" ではありません)", "A usage error. %1: the pose as typed. Keep SLOT:FACE,EYE,MOUTH."},
    {"cli.usage.no-slots", "このｴﾝﾄﾘにはﾎﾟｰｽﾞを付けるｷｬﾗｸﾀがありません", "A usage error."},
    {"cli.see-help", "(pelmora-cli --help を見てください)", "The line after a usage error. Keep pelmora-cli --help."},
    {"cli.what.slot", "ｷｬﾗｸﾀの番号", "What a number is, inside cli.usage.number."},
    {"cli.what.face", "ｷｬﾗｸﾀ %1 の表情", "What a number is, inside cli.usage.number. %1: the slot's number (from 0)."},
    {"cli.what.eye", "瞬きのｺﾏ", "What a number is, inside cli.usage.number."},
    {"cli.what.mouth", "口のｺﾏ", "What a number is, inside cli.usage.number."},
    {"cli.what.entry", "ｴﾝﾄﾘ番号", "What a number is, inside cli.usage.number."},
    {"cli.usage-line", "使い方: pelmora-cli %1", "%1: a verb and its options, as typed (not translated)."},
    {"cli.list.summary", "ｶﾀﾛｸﾞのｴﾝﾄﾘを 1 行ずつ表示します: 番号、ｷｬﾗｸﾀﾌｧｲﾙ、名前、大きさ、\nまたはﾚｲｱｳﾄを読めない理由。\n", "What the verb list does."},
    {"cli.show.summary", "ｴﾝﾄﾘ N (0-146) のﾚｲｱｳﾄを表示します: 大きさと、ｷｬﾗｸﾀごとの表情、\nその目と口の枚数。\n", "What the verb show does."},
    {"cli.export.summary", "ｴﾝﾄﾘ N (0-146) を合成して OUT に書きます。OUT の拡張子は形式のものに\nなります。--format がなければ、.bmp は bmp、.gif は gif87a、.png は png\nです。書いたﾌｧｲﾙの名前を表示します。\n", "What the verb export does."},
    {"cli.animate.summary", "ｴﾝﾄﾘ N の瞬き、口の動き、またはその両方を、ﾋﾞｭｰｱが見せるとおりに\nOUT (拡張子 .gif) へ書きます。いつまでもﾙｰﾌﾟし、始めと同じﾎﾟｰｽﾞで終わる\nGIF89a ｱﾆﾒｰｼｮﾝです。\n", "What the verb animate does."},
    {"cli.convert.summary", "BMP ﾌｧｲﾙを読んで別の形式で書きます。形式が持てるより多いﾋﾞｯﾄ数の\n画像は断り、何も書きません。\n", "What the verb convert does."},
    {"cli.export-all.failed", "ｴﾝﾄﾘ %1 (%2): %3", "A line of export-all for an entry it could not write: %1: the entry's number; %2: the start of its files' names; %3: why."},
    {"cli.export-all.done", "%1 ｴﾝﾄﾘ、%2 ﾌｧｲﾙを %3 に書き出しました。失敗 %4", "The last line of export-all: %1: the entries; %2: the files written; %3: the folder they went to; %4: the entries that could not be written."},
    {"cli.export-all.summary", "全ｴﾝﾄﾘを O に NNN_stem.ext (NNN はｴﾝﾄﾘ、stem はｷｬﾗｸﾀﾌｧｲﾙの名前) として\n書き出します。読めないｴﾝﾄﾘは報告し、ほかは書きます。--format が\nなければ gif87a です。\n", "What the verb export-all does. Keep NNN_stem.ext."},
    {"cli.sheet.summary", "ｴﾝﾄﾘ N をｷｬﾗｸﾀ S の表情ごとに 1 回ずつ (その目と口はｺﾏ 0、ほかのｷｬﾗｸﾀは\n--pose のとおり) 合成し、左上から 1 行に C 枚ずつ並べて、ﾊﾟﾚｯﾄ付きの\n1 枚の PNG として OUT (拡張子 .png) に書きます。絵と絵の間は色 0 の\n%1 ﾋﾟｸｾﾙです。\n", "What the verb sheet does. %1: the pixels between two pictures."},
    {"cli.thumbnail.summary", "ｷｬﾗｸﾀﾌｧｲﾙ IN を使う最初のｴﾝﾄﾘ (名前の大文字小文字は問わない) を、\n既定のﾎﾟｰｽﾞで、長い辺が SIZE ﾋﾟｸｾﾙになるよう最近傍法で縮小し、ﾊﾟﾚｯﾄ\n付きの PNG として OUT に書きます。OUT はそのﾌｧｲﾙ自体に書きます。ｶﾀﾛｸﾞは\nまず IN のﾌｫﾙﾀﾞで探します。ﾌｧｲﾙﾏﾈｰｼﾞｬが pelmora.thumbnailer から\n実行します。\n", "What the verb thumbnail does."},
    {"cli.option.out", "  -o OUT               書くﾌｧｲﾙ\n", "An option of the command-line tool. Keep the option and the column."},
    {"cli.option.json", "  --json               1 つの JSON ｵﾌﾞｼﾞｪｸﾄで表示\n", "An option of the command-line tool. Keep the option and the column."},
    {"cli.option.seconds", "  --seconds T          ﾙｰﾌﾟの長さ (秒)、1-%1 (既定: %2)\n", "%1: the longest loop in seconds; %2: the default. Keep the option and the column."},
    {"cli.option.blink", "  --blink              瞬き (--talk がなければこれだけ)\n", "An option of the command-line tool. Keep the option and the column."},
    {"cli.option.talk", "  --talk               口の動き: 口のｺﾏが 2 枚以上あるｷｬﾗｸﾀがしゃべる;\n                       --blink もあれば両方\n", "An option of the command-line tool. Keep the options and the column."},
    {"cli.option.slot", "  --slot S             表情を並べるｷｬﾗｸﾀ (既定: 0)\n", "An option of the command-line tool. Keep the option and the column."},
    {"cli.option.columns", "  --columns C          1 行の絵の数、1-%1 (既定: %2)\n", "%1: the most columns; %2: the default. Keep the option and the column."},
    {"cli.option.out-dir", "  --out-dir O          書き出すﾌｫﾙﾀﾞ (なければ作ります)\n", "An option of the command-line tool. Keep the option and the column."},
    {"cli.option.all-faces", "  --all-faces          ｷｬﾗｸﾀの表情ごとに 1 ﾌｧｲﾙ、\n                       NNN_stem_cS_fF.ext\n", "An option of the command-line tool. Keep the option, the column and the file name pattern."},
    {"cli.option.jobs", "  --jobs N             同時に N ｴﾝﾄﾘ、1-%1 (既定: ﾌﾟﾛｾｯｻの数)\n", "%1: the most jobs. Keep the option and the column."},
    {"cli.option.size", "  -s SIZE              長い辺のﾋﾟｸｾﾙ数、1-%1 (既定: %2)\n", "%1: the largest size; %2: the default. Keep the option and the column."},
    {"cli.option.dir", "  --dir D              ｹﾞｰﾑﾌｫﾙﾀﾞ: ｷｬﾗｸﾀﾌｧｲﾙとｶﾀﾛｸﾞ (既定: .)\n", "An option of the command-line tool. Keep the option and the column."},
    {"cli.option.catalog", "  --catalog F          Pelmora.dat の代わりにｶﾀﾛｸﾞ F を読む\n", "An option of the command-line tool. Keep the option and the column."},
    {"cli.option.format", "  --format FMT         1-8 か形式の名前 (pelmora-cli --help を参照)\n", "An option of the command-line tool. Keep the option and the column."},
    {"cli.option.pose", "  --pose S:F,E,M       ｷｬﾗｸﾀ S (0-2) を表情 F、目 E、口 M にする;\n                       ｷｬﾗｸﾀごとに 1 回 (既定: 0,0,0)\n", "An option of the command-line tool. Keep the option and the column."},
    {"cli.option.help", "  -h, --help           この説明を表示\n", "An option of the command-line tool. Keep the option and the column."},
    {"cli.list.size", "%1×%2 ﾀｲﾙ, ｷｬﾗｸﾀ %3", "A line of the verb list: %1 × %2: the picture's size in tiles; %3: its number of characters (0, or 2 or more)."},
    {"cli.list.size-one", "%1×%2 ﾀｲﾙ, ｷｬﾗｸﾀ %3", "A line of the verb list: %1 × %2: the picture's size in tiles; %3: its number of characters (1)."},
    {"cli.show.entry", "ｴﾝﾄﾘ %1: %2  %3  (ﾚｲｱｳﾄは %4 から)", "The first line of the verb show: %1: the entry's number; %2: its character file; %3: its name; %4: where its layout starts in the catalog."},
    {"cli.show.picture", "絵 %1×%2 ﾀｲﾙ、ｷｬﾗｸﾀ %3、基本部分 %4 ﾀｲﾙ", "A line of the verb show: %1 × %2: the picture's size in tiles; %3: its character slots; %4: the tiles of its base picture."},
    {"cli.show.slot", "ｷｬﾗｸﾀ %1: 表情 %2", "A line of the verb show: %1: a character slot's number; %2: its number of faces."},
    {"cli.show.face", "  表情 %1: 目 %2×%3 (%4, %5)、%6 枚; 口 (%7, %8)、%9 枚:", "A line of the verb show, followed by each mouth frame's size: %1: a face's number; %2 × %3: its eyes' size in tiles; (%4, %5): their place; %6: eye frames; (%7, %8): the mouths' place; %9: mouth frames."},
    // Links to an entry and a pose: what the web page notes on opening one it had to change.
    {"link.entry", "ｴﾝﾄﾘ %1 はありません: ｴﾝﾄﾘ %2 を表示します", "A note when a link's entry is not in the catalog. %1: the entry as the link wrote it; %2: the entry shown instead."},
    {"link.pose", "ﾎﾟｰｽﾞ %1 はこのｴﾝﾄﾘにありません: %2 を表示します", "A note when a link's pose names a face or frame the entry lacks. %1: the pose as the link wrote it (SLOT:FACE,EYE,MOUTH); %2: the pose shown instead."},
    {"link.pose-left-out", "ﾎﾟｰｽﾞ %1 は使えないので使いません", "A note when a link's pose is not SLOT:FACE,EYE,MOUTH or names a character the entry lacks. %1: the pose as the link wrote it."},
    // The web page's captions; scripts/web makes the page's table from these (pelmora-page-texts).
    {"web.privacy", "ファイルはこのページの中だけで読まれ、どこにも送られません。", "The web page: the line under its title."},
    {"web.choose-folder", "ｹﾞｰﾑﾌｫﾙﾀﾞを開く…", "The web page: a button."},
    {"web.try-demo", "ﾃﾞﾓを見る", "The web page: a button that opens the demo set."},
    {"web.drop-hint", "ｹﾞｰﾑﾌｫﾙﾀﾞをここにﾄﾞﾛｯﾌﾟしても開けます。", "The web page: a hint under the buttons."},
    {"web.entry", "ｴﾝﾄﾘ", "The web page: what a screen reader says for the entry list."},
    {"web.gallery", "ギャラリー", "The web page: what a screen reader says for the thumbnails of every entry."},
    {"web.face", "表情", "The web page: the sliders' first column."},
    {"web.eyes", "瞬き", "The web page: the sliders' second column."},
    {"web.mouth", "口", "The web page: the sliders' third column."},
    {"web.slot", "ｷｬﾗ%1", "The web page: a row of sliders. %1: the character's number (1, 2, 3)."},
    {"web.animation", "アニメーション", "The web page: the blink switch."},
    {"web.motion", "ｱﾆﾒｰｼｮﾝの動き", "The web page: what a screen reader says for the list of what moves."},
    {"web.motion-blink", "瞬き", "The web page: the characters blink."},
    {"web.motion-talk", "口の動き", "The web page: the characters' mouths move as they talk."},
    {"web.motion-both", "瞬きと口の動き", "The web page: the characters blink and talk."},
    {"web.zoom", "拡大率", "The web page: the zoom list."},
    {"web.format", "保存形式", "The web page: what a screen reader says for the list of save formats."},
    {"web.save", "名前を付けて保存", "The web page: a button that downloads the picture."},
    {"web.save-blink", "アニメーションGIFで保存", "The web page: a button that downloads the animation (blink, talk or both) as a GIF."},
    {"web.save-sheet", "表情一覧を保存", "The web page: a button that downloads every face of the chosen character side by side as one PNG."},
    {"web.sheet-slot", "表情一覧のｷｬﾗｸﾀ", "The web page: what a screen reader says for the list of characters whose expression sheet is saved."},
    {"web.copy", "ｺﾋﾟｰ", "The web page: a button that copies the picture."},
    {"web.copy-link", "ﾘﾝｸをｺﾋﾟｰ", "The web page: a button that copies the address of the entry and pose shown."},
    {"web.loading", "読み込み中…", "The web page: a status line."},
    {"web.ready", "ｹﾞｰﾑﾌｫﾙﾀﾞを選んでください。", "The web page: a status line."},
    {"web.copied", "PNG としてクリップボードにコピーしました。", "The web page: a status line."},
    {"web.link-copied", "ﾘﾝｸをｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰしました。", "The web page: a status line."},
    {"web.no-clipboard", "このブラウザではクリップボードに画像をコピーできません。", "The web page: a status line."},
    {"web.no-link-clipboard", "このﾌﾞﾗｳｻﾞではｸﾘｯﾌﾟﾎﾞｰﾄﾞにﾘﾝｸをｺﾋﾟｰできません。", "The web page: a status line."},
    {"web.no-files", "ﾌｫﾙﾀﾞにｷｬﾗｸﾀﾌｧｲﾙ (Nc*.bin) がありません。", "The web page: a status line. Keep (Nc*.bin)."},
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

// The table without its notes for translators, which the program never shows:
// what the program looks its patterns up in, so that the notes stay out of it.
struct SourceKeyPattern {
    // A view of the same string literal the full row points at, so the smaller table adds a
    // pointer and a length for each text and no second copy of its characters. The literal lives
    // as long as the program does, which keeps the view valid at any time.
    std::string_view key;
    // Covers its literal from the first character up to the terminating zero. SourceText depends
    // on this when it hands out the bare pointer: a view that stopped part of the way through a
    // literal would lose its length there, and the caller would read on to the literal's real end.
    std::string_view pattern;
};
// The lambda is called on the spot, and constexpr makes the compiler run it, so the program starts
// with the finished array and no start-up code fills it. That also lets code that runs before
// main, or while compiling, look patterns up. Because kSourceMessages is read only during that
// compile-time run, lookups at run time do not refer to it; a run-time loop over kSourceMessages
// itself would bring the notes back into the program.
inline constexpr auto kSourcePatterns = [] {
    // The length is taken from kSourceMessages, so a row added or removed there changes this array
    // too, with no count to keep up by hand. The braces start each element as a pair of empty
    // views, which the loop below then overwrites.
    std::array<SourceKeyPattern, std::size(kSourceMessages)> table{};
    // Both arrays have the same length, so one index serves for both and no element is left empty.
    // The row order carries over as well. An index past the end could not go unnoticed, since the
    // compiler rejects such an access while it evaluates a constant.
    for (size_t i = 0; i < table.size(); ++i) {
        // Fills the fields by position, key first and then pattern; the two have the same type, so
        // exchanging them would compile and make lookups compare against patterns. For i = 0 the
        // element becomes "file.open" with "ﾌｧｲﾙ %1 は開けません", and that row's note is left behind.
        // Only the views are copied here, not the characters.
        table[i] = {kSourceMessages[i].key, kSourceMessages[i].pattern};
    }
    // Returned by value, and this is where the auto above gets its std::array type. The views
    // inside stay valid after the lambda ends, because they point at string literals and not at
    // anything local to it.
    return table;
}();

// The source pattern of a key; empty for a key the table does not have.
constexpr std::string_view SourcePattern(std::string_view key) {
    // A plain scan from the first row, so the table needs no sorting and its rows can stay grouped
    // by subject. The cost grows with the number of rows, and a key that is not there is compared
    // with all of them. The same loop serves calls at run time and, through SourceText, calls
    // evaluated by the compiler.
    for (const SourceKeyPattern& m : kSourcePatterns) {
        // Compares the whole key, with case counted, so a key that begins another one does no
        // harm. Looking up "cli.usage" passes over neither "cli.usage-line" nor "cli.usage.takes"
        // by mistake: it matches only the row named exactly "cli.usage", wherever the longer names
        // stand in the table. A lookup of "File.Open" finds nothing.
        if (m.key == key) {
            // The result is the raw pattern, with its placeholders still in it: "folder.missing"
            // gives "ﾌｫﾙﾀﾞ %1 がありません", not a finished sentence. It refers to the literal itself,
            // so a caller may keep the view without copying it and has nothing to release.
            return m.pattern;
        }
    }
    // A default view, whose length is 0 and whose data() is a null pointer. Test the result with
    // empty() and do not pass its data() to something that expects a C string. A mistyped key such
    // as "file.opne" ends up here without any error, so prefer SourceText where the key is fixed.
    // The empty key of a verbatim Message would end up here too, as no row has one.
    return {};
}

// The same where the key is known when compiling: a key missing from the table
// does not compile.
consteval const char* SourceText(std::string_view key) {
    // Being consteval, the function runs only in the compiler, so the key has to be a constant; a
    // key held in a run-time variable must go through SourcePattern instead. Errors.h uses it this
    // way for kReadErrorText, where "stream.read" becomes "ｽﾄﾘｰﾑからの読み込みｴﾗｰ" and no search is left
    // for run time.
    const std::string_view pattern = SourcePattern(key);
    // Has to come before data() is used, because a miss carries a null pointer. The test cannot
    // tell a missing key from a row whose pattern is empty, so both are refused.
    if (pattern.empty()) {
        // Nothing is ever thrown in the running program. A constant evaluation may not end in an
        // exception, so merely reaching this statement makes the compiler reject the call that
        // passed the key. Calls whose key is found never get here and compile as usual.
        throw "no such message key";
    }
    // Drops the length and returns a C string, which works because the pattern spans a whole
    // literal and a terminating zero follows it. The pointer stays valid for the whole run and
    // must not be freed. A caller that wants a std::string_view, as Errors.h does, has the length
    // measured again from that zero.
    return pattern.data();
}

}  // namespace pelmora
