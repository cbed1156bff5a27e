// Animated GIF files.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dib/Image.h"

namespace pelmora {

class LzwTableCache;

// A GIF89a animation that loops forever, built one picture at a time from
// pictures of one size and palette: the first picture's palette is the global
// colour table, the first frame is the whole picture, and every later frame
// holds only the smallest rectangle of pixels that differ from the picture
// before (disposal "leave in place"; a picture equal to the one before gives a
// frame of its top-left pixel). Every frame's image data comes from the LZW
// encoder.
class GifAnimation {
  public:
    // UnsupportedDepthError unless the picture has 8 bits per pixel.
    explicit GifAnimation(const Image& first);
    ~GifAnimation();
    GifAnimation(const GifAnimation&) = delete;
    GifAnimation& operator=(const GifAnimation&) = delete;

    // Adds a picture that stays `delay` hundredths of a second (0 to 65535).
    // BadDibError for a picture of another size or depth.
    void AddFrame(const Image& picture, int delay);

    int Frames() const { return frames_; }

    // The whole file. Adding frames afterwards is an error.
    std::vector<uint8_t> Finish();

  private:
    int width_ = 0;
    int height_ = 0;
    Image previous_;  // the picture as the last frame left it
    std::vector<uint8_t> out_;
    int frames_ = 0;
    bool finished_ = false;
    std::unique_ptr<LzwTableCache> tables_;  // one set for every frame
};

}  // namespace pelmora
