#include "dib/DibErrors.h"

namespace pelmora::dibtext {

namespace {

std::string Num(uint64_t v) {
    return std::to_string(v);
}

std::string NeedHave(uint64_t need, uint64_t have) {
    return " (" + Num(need) + " ﾊﾞｲﾄ必要, " + Num(have) + " ﾊﾞｲﾄあります)";
}

}  // namespace

BadDibError ShortHeader(uint64_t have) {
    return BadDibError("DIB ﾍｯﾀﾞが短すぎます (" + Num(have) + " ﾊﾞｲﾄ)");
}

BadDibError BadSize(int64_t width, int64_t height) {
    return BadDibError("DIB の大きさ " + std::to_string(width) + " × " + std::to_string(height) +
                       " は扱えません");
}

UnsupportedDepthError BadBitCount(int bits, const char* where) {
    return UnsupportedDepthError(bits, "ﾋﾞｯﾄ数 " + std::to_string(bits) + " の DIB は" + where);
}

BadDibError ShortColourTable(uint64_t need, uint64_t have) {
    return BadDibError("DIB の色表が短すぎます" + NeedHave(need, have));
}

BadDibError ShortPixels(uint64_t need, uint64_t have) {
    return BadDibError("DIB の画素が足りません" + NeedHave(need, have));
}

BadDibError BadSizeImage(uint64_t sizeImage, const std::string& why) {
    return BadDibError("DIB の biSizeImage " + Num(sizeImage) + " が正しくありません (" + why +
                       ")");
}

BadDibError BadCompression(uint64_t compression, const char* where) {
    return BadDibError("圧縮形式 " + Num(compression) + " の DIB は" + where);
}

BadDibError BadBmpFile(const std::string& what) {
    return BadDibError("BMP ﾌｧｲﾙが正しくありません: " + what);
}

}  // namespace pelmora::dibtext
