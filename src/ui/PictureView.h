// The picture of the main window: shows the composed picture at the current
// scale, each picture pixel a square block of whole device pixels, never
// smoothed, also on a screen with a fractional device pixel ratio (Windows at
// 125 % or 150 %). It takes the size of its picture.
#pragma once

#include <QImage>
#include <QWidget>

#include "data/Layout.h"
#include "dib/DeviceBitmap.h"

namespace pelmora::ui {

class PictureView : public QWidget {
    Q_OBJECT

  public:
    explicit PictureView(QWidget* parent = nullptr);

    // Shows the whole bitmap at `scale`; the widget takes the scaled size.
    void SetPicture(const DeviceBitmap& bitmap, int scale);
    // Copies one rectangle of the bitmap (in picture pixels, clipped to the picture)
    // onto the shown picture at `scale` and has that area painted again.
    void DrawRect(const DeviceBitmap& bitmap, PixelRect rect, int scale);
    // No picture: the designed empty size, showing the background.
    void Clear();
    // What assistive technology calls the picture: `entry`, the entry's name, and
    // a description of its size and zoom.
    void Name(const QString& entry);

    // What is shown, in device pixels: each picture pixel a Block() × Block()
    // square; null while there is no picture.
    const QImage& Picture() const { return picture_; }
    int Block() const { return block_; }

  protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // Follows a change of the screen's device pixel ratio: the blocks get the
    // new size, taken from the blocks shown, and the widget its new size.
    void FollowPixelRatio();
    void TakeSize();
    void Describe();

    QImage picture_;
    int scale_ = 1;
    QSize pictureSize_;  // in picture pixels; empty while there is no picture
    int block_ = 1;
    qreal ratio_ = 1;  // the device pixel ratio block_ was chosen for
};

// Device pixels per picture pixel at `scale` on a screen of `ratio` device pixels
// per logical pixel: scale × ratio rounded to the nearest whole number (halves
// up), at least 1. So at 150 % scale 1 shows 2 × 2 blocks, at 125 % scale 2
// shows 3 × 3.
int DeviceBlock(int scale, qreal ratio);

// Scales a rectangle of a top-down 0xFFRRGGBB bitmap by an integer factor into
// `target` at the rectangle's scaled place; each pixel becomes a scale × scale block.
// The rectangle must lie inside the bitmap and its scaled copy inside `target`.
void BlitScaled(const DeviceBitmap& bitmap, const PixelRect& rect, int scale, QImage& target);

// A rectangle cut to the picture's bounds; empty when nothing is left.
PixelRect ClipToPicture(PixelRect rect, int width, int height);

}  // namespace pelmora::ui
