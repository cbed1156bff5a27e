/*
 * Builds the list of demo entries from two constant seeds, so the same generator gives the same
 * set each time. DemoEntries first draws a typical plan for every index, then overwrites chosen
 * ones with special cases, then copies source plans into the entries that share a picture, and
 * names them last. That order matters: copies must see the finished sources, and names depend on
 * the final number of characters. Adding or removing a draw changes what later draws from the same
 * generator give.
 */
#include "EntryPlan.h"

#include <iterator>
#include <set>
#include <stdexcept>

#include "Rng.h"
#include "ShiftJis.h"

namespace gendemo {

namespace {

constexpr const char* kGivenNames[] = {
    "アカネ", "ユキ",   "ミナミ", "サクラ", "ヒカリ", "カオル", "ツバサ", "ナツミ", "アオイ",
    "シオリ", "レイナ", "ミサキ", "コハル", "リン",   "マコト", "ハルカ", "チヒロ", "ナナミ",
    "ルリ",   "ソラ",   "エミ",   "ユウ",   "カナデ", "モモ",   "イオリ", "スズ"};

constexpr const char* kScenes[] = {
    "制服",     "私服",     "体操服",   "浴衣",     "笑顔",     "夕焼け",  "教室",   "屋上",
    "放課後",   "雨の日",   "春休み",   "夏祭り",   "秋空",     "冬の朝",  "図書室", "帰り道",
    "部活",     "海辺",     "夜空",     "初詣",     "花火",     "雪景色",  "お茶会", "休日",
    "旅行",     "朝",       "昼休み",   "文化祭",   "桜並木",   "公園",    "駅前",   "商店街",
    "廊下",     "音楽室",   "保健室",   "中庭",     "星空",     "月夜",    "練習",   "本番",
    "試験",     "遠足",     "合宿",     "縁日",     "紅葉",     "大掃除",  "年末",   "新年",
    "誕生日",   "虹",       "散歩",     "読書",     "料理",     "喫茶店",  "水族館", "遊園地",
    "雨上がり", "秋の公園", "冬の星空", "春の中庭", "夏の海辺", "星空の下"};

constexpr const char* kHalfWidthNames[] = {"ｱｶﾈ", "ﾕｷ", "ﾐﾅﾐ", "ｻｸﾗ", "ﾋｶﾘ", "ﾂﾊﾞｻ"};
// Voicing marks take a byte of their own in half-width katakana, so the longest of these is 6
// bytes. With a 4-byte name and two brackets that makes 12, within the 16-byte field.
constexpr const char* kHalfWidthClothes[] = {"ｾｰﾗｰ",   "ﾌﾞﾚｻﾞｰ", "ｴﾌﾟﾛﾝ",
                                             "ﾊﾟｼﾞｬﾏ", "ﾜﾝﾋﾟｰｽ", "ｼﾞｬｰｼﾞ"};

constexpr int kMaxName = 16;

// Tries name patterns until one fits the 16-byte field and is not in
// `used`; with `exact` only a name of exactly 16 bytes will do.
std::string MakeName(int characters, Rng& rng, bool exact, std::set<std::string>& used) {
    // Each attempt draws both names and the scene even when the pattern uses fewer. The limit
    // turns an impossible request into an exception instead of an endless loop. An exact name
    // needs eight full-width characters, which the background pattern cannot reach: 3 plus a scene
    // of at most 4 gives 14 bytes. An entry without characters must therefore not ask for one.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string a = rng.Pick(kGivenNames), b = rng.Pick(kGivenNames);
        const std::string scene = rng.Pick(kScenes);
        std::string utf8;
        switch (characters) {
            case 0:
                utf8 = "背景・" + scene;
                break;
            case 1:
                utf8 = rng.Percent(70) ? a + "・" + scene : a + "（" + scene + "）";
                break;
            case 2:
                // This continue belongs to the attempt loop, not the switch, so a pair with the
                // same name twice is drawn again.
                if (a == b)
                    continue;
                utf8 = rng.Percent(60) ? a + "と" + b : a + "と" + b + "・" + scene;
                break;
            default:
                utf8 = rng.Percent(50) ? "三人組・" + scene : a + "と仲間たち";
                break;
        }
        const std::string sjis = ToShiftJis(utf8);
        if (used.count(sjis) != 0)
            continue;
        // Sizes are Shift-JIS bytes, two for a full-width character: アカネ・制服 takes 12 and passes
        // only the loose test, アカネ・秋の公園 takes 16 and passes both.
        if (exact ? sjis.size() == kMaxName : sjis.size() <= kMaxName) {
            used.insert(sjis);
            return sjis;
        }
    }
    throw std::logic_error("no demo name fits");
}

std::string PlainFile(int entry) {
    return "Nc" + std::to_string(10 + entry) + ".bin";
}

PaletteTheme RandomTheme(Rng& rng) {
    PaletteTheme t;
    for (std::size_t r = 0; r < t.backRamps.size(); ++r) {
        bool taken = true;
        // Draws again until the ramp differs from those already chosen. BackRampChoices() must be
        // at least the number of ramps, or this loop never ends.
        while (taken) {
            t.backRamps[r] = rng.Below(BackRampChoices());
            taken = false;
            for (std::size_t q = 0; q < r; ++q)
                taken = taken || t.backRamps[q] == t.backRamps[r];
        }
    }
    return t;
}

SlotPlan UniformSlot(int faces, int eyes, int mouths) {
    return SlotPlan(static_cast<std::size_t>(faces), FacePlan{eyes, mouths});
}

SlotPlan RandomSlot(Rng& rng) {
    // Repeated values weight the picks: 3 fills three of the ten places in kEyes. No table holds
    // 0, so faces without eye or mouth frames come only from the hand-made plans.
    static constexpr int kFaces[] = {1, 2, 2, 3, 3, 4, 4, 5, 6, 8};
    static constexpr int kEyes[] = {1, 2, 3, 3, 3, 4, 4, 4, 5, 6};
    static constexpr int kMouths[] = {1, 2, 2, 3, 3, 3, 4, 5, 6};
    const int faces = rng.Pick(kFaces);
    // Drawn one by one, mouths first: the order the demo set was first made in,
    // whichever order a compiler evaluates a call's arguments in.
    const int mouths = rng.Pick(kMouths);
    const int eyes = rng.Pick(kEyes);
    SlotPlan slot = UniformSlot(faces, eyes, mouths);
    for (FacePlan& f : slot) {
        if (rng.Percent(20))
            f.eyes = rng.Pick(kEyes);
        if (rng.Percent(20))
            f.mouths = rng.Pick(kMouths);
    }
    return slot;
}

EntryPlan TypicalEntry(int entry, Rng& rng) {
    EntryPlan e;
    const int r = rng.Below(100);
    // Of the 100 values of r, 0 to 55 give one character, 56 to 87 two and 88 to 99 three.
    const int characters = r < 56 ? 1 : (r < 88 ? 2 : 3);
    switch (characters) {
        case 1:
            e.tilesWide = rng.Between(20, 30);
            e.tilesHigh = rng.Between(24, 34);
            break;
        case 2:
            e.tilesWide = rng.Between(32, 40);
            e.tilesHigh = rng.Between(22, 30);
            break;
        default:
            e.tilesWide = rng.Between(40, 48);
            e.tilesHigh = rng.Between(22, 28);
            break;
    }
    for (int s = 0; s < characters; ++s)
        e.slots.push_back(RandomSlot(rng));
    e.seed = rng.Next();
    e.theme = RandomTheme(rng);
    e.file = PlainFile(entry);
    e.baseTiles = e.tilesWide * e.tilesHigh;
    return e;
}

// Keeps the seed, theme and file name, but resets baseTiles to the full picture. A special
// baseTiles must therefore be set after this call.
void Reshape(EntryPlan& e, int wide, int high, std::vector<SlotPlan> slots) {
    e.tilesWide = wide;
    e.tilesHigh = high;
    e.baseTiles = wide * high;
    e.slots = std::move(slots);
}

}  // namespace

std::vector<EntryPlan> DemoEntries() {
    Rng rng(0x50454C4D4F5241ull);
    std::vector<EntryPlan> entries;
    // Every index gets its draws, even those replaced below, so changing a special case leaves the
    // random plans of the other entries alone.
    for (int i = 0; i < kEntryCount; ++i)
        entries.push_back(TypicalEntry(i, rng));
    // The index is not checked: kEntryCount must exceed the highest one used below, 146. The
    // references stay valid because the vector no longer grows.
    auto at = [&](int i) -> EntryPlan& { return entries[static_cast<std::size_t>(i)]; };

    // The first picture the viewer opens: one character with eight moods.
    Reshape(at(0), 28, 32, {UniformSlot(8, 4, 4)});
    Reshape(at(1), 40, 28, {UniformSlot(4, 3, 3), UniformSlot(4, 5, 2)});
    // Sixteen faces, with every eye and mouth frame count from 0 to 6.
    {
        SlotPlan slot;
        static constexpr int kEyes[7] = {6, 5, 4, 3, 2, 1, 0};
        // Eye counts fall while mouth counts rise: face 0 has 6 and 0, face 3 has 3 and 3, face 6
        // has 0 and 6, and face 7 starts over.
        for (int f = 0; f < 16; ++f)
            slot.push_back({kEyes[f % 7], f % 7});
        Reshape(at(2), 30, 32, {slot});
    }
    Reshape(at(3), 48, 28, {UniformSlot(3, 4, 3), UniformSlot(4, 4, 4), UniformSlot(2, 3, 5)});
    Reshape(at(4), 32, 24, {});  // backdrop only
    Reshape(at(5), 8, 8, {UniformSlot(2, 3, 2)});
    // Base picture areas smaller than, larger than, zero and below zero.
    Reshape(at(6), 24, 30, {UniformSlot(3, 3, 3)});
    at(6).baseTiles = 24 * 30 - 40;
    Reshape(at(7), 26, 30, {UniformSlot(3, 4, 3)});
    at(7).baseTiles = 26 * 30 + 77;
    at(8).baseTiles = 0;
    at(9).baseTiles = -3;
    // One picture under three names, one file and one layout record.
    at(11).sameAs = 10;
    at(12).sameAs = 10;
    // The same picture in another palette: own file, shared layout record.
    at(14).recolourOf = 13;
    // A character without mouth frames and one without eye frames.
    Reshape(at(15), 36, 26, {UniformSlot(3, 3, 0), UniformSlot(3, 0, 3)});
    at(16).file = "Nc100016.bin";  // fills the whole 12-byte field
    {
        // Three characters with sixteen faces each.
        std::vector<SlotPlan> slots;
        for (int s = 0; s < 3; ++s) {
            SlotPlan slot;
            // Counts stay within 1 to 6. For s = 0, eyes go 1, 2, 3 while mouths go 1, 6, 5, and s
            // shifts the start of both cycles.
            for (int f = 0; f < 16; ++f)
                slot.push_back({1 + (f + s) % 6, 1 + (f * 5 + s) % 6});
            slots.push_back(slot);
        }
        Reshape(at(20), 46, 30, slots);
    }
    Reshape(at(21), 24, 28, {UniformSlot(2, 4, 3)});
    at(21).baseTiles = 24 * 28 + 1000;
    Reshape(at(33), 16, 40, {UniformSlot(2, 3, 3)});
    Reshape(at(34), 64, 20, {UniformSlot(2, 3, 3), UniformSlot(2, 3, 3), UniformSlot(2, 3, 3)});
    // The biggest picture there can be.
    Reshape(at(40), 127, 127, {UniformSlot(3, 6, 4), UniformSlot(3, 6, 4), UniformSlot(3, 6, 4)});
    Reshape(at(50), 8, 16, {UniformSlot(2, 2, 2)});
    Reshape(at(60), 28, 20, {});
    at(71).sameAs = 70;
    at(72).sameAs = 70;
    at(91).recolourOf = 90;
    at(92).recolourOf = 90;
    Reshape(at(100), 40, 28, {UniformSlot(16, 3, 3), UniformSlot(16, 4, 2)});
    Reshape(at(146), 44, 26, {UniformSlot(2, 4, 3), UniformSlot(2, 4, 3), UniformSlot(2, 4, 3)});
    at(146).file = "Nc100156.bin";

    // Shared pictures take their source's plan.
    for (int i = 0; i < kEntryCount; ++i) {
        EntryPlan& e = at(i);
        // Only one level is followed, so a source must not itself share a picture.
        const int source = e.sameAs >= 0 ? e.sameAs : e.recolourOf;
        if (source < 0)
            continue;
        // The assignment from the source overwrites the whole plan, so what belongs to this entry
        // is saved first.
        std::string file = std::move(e.file);
        const PaletteTheme theme = e.theme;
        const int sameAs = e.sameAs, recolourOf = e.recolourOf;
        e = at(source);
        e.sameAs = sameAs;
        e.recolourOf = recolourOf;
        // An entry with sameAs keeps the source's file name and theme; a recoloured one gets its
        // own back.
        if (sameAs >= 0)
            continue;
        e.file = std::move(file);
        e.theme = theme;
        // The rotations vary with the index, so recolourings of one source differ: entry 91 gets
        // hair 1 and cloth 3, entry 92 gets 2 and 4.
        e.theme.hairRotation = 1 + i % 7;
        e.theme.clothRotation = 2 + i % 5;
        e.theme.irisRotation = 3;
    }

    // Names have their own generator, so an extra draw for the pictures does not shift the name
    // draws unless it changes a character count.
    Rng names(0x4E414D4553ull);
    std::set<std::string> used;
    int halfWidth = 0;
    for (int i = 0; i < kEntryCount; ++i) {
        EntryPlan& e = at(i);
        const int characters = static_cast<int>(e.slots.size());
        // Every ninth entry gets a name that fills the field. The half-width branch skips those
        // entries so that it cannot replace them with a shorter name.
        e.name = MakeName(characters, names, i % 9 == 0, used);
        if (characters == 1 && i % 9 != 0 && names.Percent(8)) {
            // Now and then a name in half-width katakana, one byte a character.
            e.name =
                ToShiftJis(std::string(kHalfWidthNames[halfWidth % std::size(kHalfWidthNames)]) +
                           "(" + kHalfWidthClothes[halfWidth % std::size(kHalfWidthClothes)] + ")");
            ++halfWidth;
        }
    }
    // These names bypass the length test in MakeName and must fit by hand: 9 bytes here and 15 for
    // entry 40.
    at(5).name = ToShiftJis("ミニ・") + ToShiftJis(kHalfWidthNames[2]);
    at(40).name = ToShiftJis("集合ﾎﾟｽﾀｰ(特大)");
    return entries;
}

}  // namespace gendemo
