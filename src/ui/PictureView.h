// The picture of the main window: shows the composed picture at the
// current scale, each picture pixel a scale × scale block, never smoothed. It takes
// the size of its picture.
#pragma once

#include <QImage>
#include <QWidget>

#include "data/Layout.h"
#include "dib/U_Dib.h"

namespace pelmora::ui {

class PictureView : public QWidget {
    Q_OBJECT

  public:
    explicit PictureView(QWidget* parent = nullptr);

    // Shows the whole bitmap at `scale`; the widget takes the scaled size.
    void SetPicture(const DeviceBitmap& bitmap, int scale);
    // Copies one rectangle of the bitmap (in picture pixels, clipped to the picture)
    // onto the shown picture at `scale` and repaints that area at once.
    void DrawRect(const DeviceBitmap& bitmap, PixelRect rect, int scale);
    // No picture: the designed empty size, showing the background.
    void Clear();

    // What is shown, at the shown size; null while there is no picture.
    const QImage& Picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
};

// Scales a rectangle of a top-down 0xFFRRGGBB bitmap by an integer factor into
// `target` at the rectangle's scaled place; each pixel becomes a scale × scale block.
// The rectangle must lie inside the bitmap and its scaled copy inside `target`.
void BlitScaled(const DeviceBitmap& bitmap, const PixelRect& rect, int scale, QImage& target);

// A rectangle cut to the picture's bounds; empty when nothing is left.
PixelRect ClipToPicture(PixelRect rect, int width, int height);

}  // namespace pelmora::ui
