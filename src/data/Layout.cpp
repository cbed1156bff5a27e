#include "data/Layout.h"

#include <string>

#include "base/Errors.h"

namespace pelmora {

PixelRect EyeRect(const FaceRecord& face) {
    return {face.EyeX * kTile, face.EyeY * kTile, face.EyeWide * kTile, face.EyeHigh * kTile};
}

PixelRect MouthRect(const FaceRecord& face, int frame) {
    const MouthSize& m = face.Mouths[static_cast<size_t>(frame)];
    return {face.MouthX * kTile, face.MouthY * kTile, m.MouthWide * kTile, m.MouthHigh * kTile};
}

namespace {

[[noreturn]] void Refuse(int entry, const std::string& what) {
    throw BadEntryError("ｴﾝﾄﾘ " + std::to_string(entry) + " は読み込めません: " + what);
}

bool Inside(const PixelRect& r, const Layout& layout) {
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= layout.Width() && r.y + r.h <= layout.Height();
}

std::string FaceName(int slot, int face) {
    return "ｷｬﾗ" + std::to_string(slot + 1) + " 表情 " + std::to_string(face);
}

}  // namespace

void CheckPicture(const Layout& layout, int entry) {
    if (layout.TilesWide <= 0 || layout.TilesHigh <= 0) {
        Refuse(entry, "画像の大きさが " + std::to_string(layout.TilesWide) + " × " +
                          std::to_string(layout.TilesHigh) + " ﾀｲﾙです");
    }
    if (layout.CharCount > kMaxSlots) {
        Refuse(entry, "ｷｬﾗ数 " + std::to_string(layout.CharCount) + " は上限 " +
                          std::to_string(kMaxSlots) + " を超えています");
    }
}

void CheckFaceCount(int16_t faceCount, int entry, int slot) {
    if (faceCount <= 0) {
        Refuse(entry, "ｷｬﾗ" + std::to_string(slot + 1) + " に表情がありません");
    }
    if (faceCount > kMaxFaces) {
        Refuse(entry, "ｷｬﾗ" + std::to_string(slot + 1) + " の表情数 " + std::to_string(faceCount) +
                          " は上限 " + std::to_string(kMaxFaces) + " を超えています");
    }
}

void CheckFrameCounts(const FaceRecord& face, int entry, int slot, int faceIndex) {
    if (face.EyeCount > kMaxFrames) {
        Refuse(entry, FaceName(slot, faceIndex) + " の目の枚数 " + std::to_string(face.EyeCount) +
                          " は上限 " + std::to_string(kMaxFrames) + " を超えています");
    }
    if (face.MouthCount > kMaxFrames) {
        Refuse(entry, FaceName(slot, faceIndex) + " の口の枚数 " + std::to_string(face.MouthCount) +
                          " は上限 " + std::to_string(kMaxFrames) + " を超えています");
    }
}

void CheckLayout(const Layout& layout, int entry) {
    CheckPicture(layout, entry);
    for (int s = 0; s < layout.Slots(); ++s) {
        const FaceTable& table = layout.FaceTables[static_cast<size_t>(s)];
        CheckFaceCount(table.FaceCount, entry, s);
        for (int f = 0; f < table.Count(); ++f) {
            const FaceRecord& face = table.Faces[static_cast<size_t>(f)];
            CheckFrameCounts(face, entry, s, f);
            const PixelRect eye = EyeRect(face);
            if (face.Eyes() > 0 && !eye.Empty() && !Inside(eye, layout)) {
                Refuse(entry, FaceName(s, f) + " の目が画像の外にはみ出しています");
            }
            for (int k = 0; k < face.MouthFrames(); ++k) {
                const PixelRect mouth = MouthRect(face, k);
                if (!mouth.Empty() && !Inside(mouth, layout)) {
                    Refuse(entry, FaceName(s, f) + " の口 " + std::to_string(k) +
                                      " が画像の外にはみ出しています");
                }
            }
        }
    }
}

}  // namespace pelmora
