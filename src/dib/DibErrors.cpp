/*
 * Builds the exceptions that the DIB code throws, pairing the key of a sentence with the values
 * that fill it in. The functions only return the exception; the `throw` stays with the caller,
 * next to the check that failed. They keep no state.
 */
#include "dib/DibErrors.h"

namespace pelmora::dibtext {

BadDibError ShortHeader(uint64_t have) {
    return BadDibError(Message("dib.short-header", {have}));
}

BadDibError BadSize(int64_t width, int64_t height) {
    return BadDibError(Message("dib.bad-size", {width, height}));
}

// `bits` goes in twice: once for the exception itself and once as the argument of the sentence.
UnsupportedDepthError BadBitCount(int bits, std::string_view key) {
    return UnsupportedDepthError(bits, Message(key, {bits}));
}

BadDibError ShortColourTable(uint64_t need, uint64_t have) {
    return BadDibError(Message("dib.short-colour-table", {need, have}));
}

BadDibError ShortPixels(uint64_t need, uint64_t have) {
    return BadDibError(Message("dib.short-pixels", {need, have}));
}

BadDibError SizeImageTooLarge(uint64_t sizeImage, int bits) {
    return BadDibError(Message("dib.size-image-too-large", {sizeImage, bits}));
}

BadDibError SizeImageTooSmall(uint64_t sizeImage, uint64_t fullSize) {
    return BadDibError(Message("dib.size-image-too-small", {sizeImage, fullSize}));
}

BadDibError BadCompression(uint64_t compression) {
    return BadDibError(Message("dib.compression", {compression}));
}

// The reason is a whole Message, nested as the one argument of the outer sentence.
BadDibError BadBmpFile(Message reason) {
    return BadDibError(Message("bmp.bad", {std::move(reason)}));
}

}  // namespace pelmora::dibtext
