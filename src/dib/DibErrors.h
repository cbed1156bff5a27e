// The texts of BadDibError, built here for every routine on DIBs and BMP files
// so that a fault reads the same wherever it is found.
#pragma once

#include <cstdint>
#include <string>

#include "base/Errors.h"

namespace pelmora::dibtext {

// "DIB ﾍｯﾀﾞが短すぎます (N ﾊﾞｲﾄ)"
BadDibError ShortHeader(uint64_t have);
// "DIB の大きさ W × H は扱えません"
BadDibError BadSize(int64_t width, int64_t height);
// "ﾋﾞｯﾄ数 N の DIB は<where>" (where: "扱えません", "GIF にできません", ...)
UnsupportedDepthError BadBitCount(int bits, const char* where = "扱えません");
// "DIB の色表が短すぎます (N ﾊﾞｲﾄ必要, M ﾊﾞｲﾄあります)"
BadDibError ShortColourTable(uint64_t need, uint64_t have);
// "DIB の画素が足りません (N ﾊﾞｲﾄ必要, M ﾊﾞｲﾄあります)"
BadDibError ShortPixels(uint64_t need, uint64_t have);
// "DIB の biSizeImage N が正しくありません (<why>)"
BadDibError BadSizeImage(uint64_t sizeImage, const std::string& why);
// "圧縮形式 N の DIB は<where>"
BadDibError BadCompression(uint64_t compression, const char* where = "扱えません");
// "BMP ﾌｧｲﾙが正しくありません: <what>"
BadDibError BadBmpFile(const std::string& what);

}  // namespace pelmora::dibtext
