/*
 * Shows a picture enlarged in whole blocks of device pixels, so its pixels stay sharp on screens
 * with a fractional ratio. SetPicture draws the bitmap, already enlarged, into picture_ and sizes
 * the widget to it; DrawRect later redraws a changed part, and paintEvent copies the image to the
 * screen. While there is a picture, scale_, ratio_ and block_ tell how it was made. When the
 * screen's ratio changes, FollowPixelRatio reads the bitmap back out of the blocks and sends it
 * through SetPicture again.
 */
#include "ui/PictureView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QPaintEvent>
#include <QPainter>

#include "session/Zoom.h"
#include "ui/Accessibility.h"
#include "ui/platform/FontSetup.h"

namespace pelmora::ui {

namespace {

constexpr int kEmptyWidth = 232;  // designed size while there is no picture
constexpr int kEmptyHeight = 164;

}  // namespace

// Cuts the rectangle to the picture; one wholly outside comes back empty. With x -3 and w 10 in a
// picture 100 wide, left is 0 and right 7, so 7 columns remain.
PixelRect ClipToPicture(PixelRect rect, int width, int height) {
    const int left = std::max(rect.x, 0);
    const int top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.w, width);
    const int bottom = std::min(rect.y + rect.h, height);
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

// Pixel (x, y) becomes a square of scale pixels a side at (x * scale, y * scale) in the target.
// Nothing is checked here: the rectangle must lie inside the bitmap, and the target must have
// 32-bit pixels and room for the enlarged area.
void BlitScaled(const DeviceBitmap& bitmap, const PixelRect& rect, int scale, QImage& target) {
    const size_t rowPixels = static_cast<size_t>(rect.w) * static_cast<size_t>(scale);
    for (int y = 0; y < rect.h; ++y) {
        const uint32_t* src = bitmap.pixels.data() +
                              static_cast<size_t>(rect.y + y) * static_cast<size_t>(bitmap.width) +
                              static_cast<size_t>(rect.x);
        auto* first = reinterpret_cast<uint32_t*>(target.scanLine((rect.y + y) * scale)) +
                      static_cast<size_t>(rect.x) * static_cast<size_t>(scale);
        // At scale 1 a row is copied as it is.
        if (scale == 1) {
            std::memcpy(first, src, rowPixels * sizeof(uint32_t));
            continue;
        }
        // Builds the block's first row; fill_n returns the place after what it wrote. At scale 3
        // the pixels a b become aaabbb.
        uint32_t* out = first;
        for (int x = 0; x < rect.w; ++x) {
            out = std::fill_n(out, scale, src[x]);
        }
        // The other rows of the block equal the first, so they are copied from it, starting at 1.
        for (int k = 1; k < scale; ++k) {
            auto* row = reinterpret_cast<uint32_t*>(target.scanLine((rect.y + y) * scale + k)) +
                        static_cast<size_t>(rect.x) * static_cast<size_t>(scale);
            std::memcpy(row, first, rowPixels * sizeof(uint32_t));
        }
    }
}

// Rounds to whole device pixels, halves up: zoom 1 at ratio 1.5 gives 2, zoom 3 at 1.25 gives 4.
// The result is at least 1, so FollowPixelRatio can divide by it.
int DeviceBlock(int scale, qreal ratio) {
    return std::max(1, static_cast<int>(std::floor(scale * ratio + 0.5)));
}

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    InstallAccessibility();
    // Qt fills the background before each paint, which paintEvent relies on when there is no
    // picture to draw.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    Clear();
}

void PictureView::SetPicture(const DeviceBitmap& bitmap, int scale) {
    scale_ = std::clamp(scale, session::kMinZoom, session::kMaxZoom);
    ratio_ = devicePixelRatioF();
    block_ = DeviceBlock(scale_, ratio_);
    const QSize size(bitmap.width * block_, bitmap.height * block_);
    // An image of the right size is used again, since the drawing below covers all of it.
    if (picture_.size() != size || picture_.format() != QImage::Format_RGB32) {
        picture_ = QImage(size, QImage::Format_RGB32);
    }
    BlitScaled(bitmap, {0, 0, bitmap.width, bitmap.height}, block_, picture_);
    pictureSize_ = QSize(bitmap.width, bitmap.height);
    // Comes after the image and ratio_ are set, as the size is worked out from both.
    TakeSize();
    Describe();
    update();
}

void PictureView::DrawRect(const DeviceBitmap& bitmap, PixelRect rect, int scale) {
    scale = std::clamp(scale, session::kMinZoom, session::kMaxZoom);
    rect = ClipToPicture(rect, bitmap.width, bitmap.height);
    // A part can only be drawn into an image that SetPicture made at the same zoom and at least as
    // large. After Clear the image has no width, so the call ends here.
    if (rect.Empty() || scale != scale_ || picture_.width() < bitmap.width * block_ ||
        picture_.height() < bitmap.height * block_) {
        return;
    }
    BlitScaled(bitmap, rect, block_, picture_);
    // The logical area that holds those device pixels, a pixel more on each side
    // for a widget that starts between two device pixels.
    const QRectF device(rect.x * block_, rect.y * block_, rect.w * block_, rect.h * block_);
    // With ratio 1.5 and blocks of 2, picture column 3 covers device pixels 6 to 8, or 4 to 5.33
    // logical. That is rounded outward to 4 to 6, then widened to 3 to 7.
    const QRectF logical(device.topLeft() / ratio_, device.size() / ratio_);
    update(logical.toAlignedRect().adjusted(-1, -1, 1, 1) & this->rect());
}

// Also drops the accessible name. SetPicture does not bring it back; Name has to be called for
// that.
void PictureView::Clear() {
    picture_ = QImage();
    pictureSize_ = QSize();
    setAccessibleName(QString());
    Describe();
    ratio_ = devicePixelRatioF();
    setFixedSize(Px(kEmptyWidth), Px(kEmptyHeight));
    update();
}

void PictureView::Name(const QString& entry) {
    setAccessibleName(entry);
}

// Tells the chosen zoom, not the block size on the screen: zoom 1 reads 100% even where a block is
// 2 device pixels wide.
void PictureView::Describe() {
    setAccessibleDescription(pictureSize_.isEmpty() ? QString()
                                                    : tr("%1×%2 ﾋﾟｸｾﾙ、拡大率 %3%")
                                                          .arg(pictureSize_.width())
                                                          .arg(pictureSize_.height())
                                                          .arg(scale_ * 100));
}

// The description is stored as translated text, so a new language needs it made again.
void PictureView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        Describe();
    }
}

void PictureView::TakeSize() {
    // The least logical size that holds every device pixel of the picture.
    const auto logical = [this](int device) {
        // 301 device pixels at ratio 1.5 need 201 logical ones. The small amount taken off keeps a
        // quotient that should be whole, but came out a hair above, from being rounded up by one.
        return static_cast<int>(std::ceil(device / ratio_ - 1e-9));
    };
    setFixedSize(logical(picture_.width()), logical(picture_.height()));
}

void PictureView::FollowPixelRatio() {
    const qreal ratio = devicePixelRatioF();
    // With no picture, or no real change, there are no blocks to make again.
    if (picture_.isNull() || qFuzzyCompare(ratio, ratio_)) {
        ratio_ = ratio;
        return;
    }
    // The picture back from its blocks, then shown again at the new ratio.
    DeviceBitmap bitmap;
    bitmap.width = picture_.width() / block_;
    bitmap.height = picture_.height() / block_;
    bitmap.pixels.resize(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height));
    for (int y = 0; y < bitmap.height; ++y) {
        // Every block has one colour, so its top left pixel gives the original back: with blocks
        // of 2, picture column 5 is read at 10.
        const auto* row = reinterpret_cast<const uint32_t*>(picture_.constScanLine(y * block_));
        for (int x = 0; x < bitmap.width; ++x) {
            bitmap.pixels[static_cast<size_t>(y) * static_cast<size_t>(bitmap.width) +
                          static_cast<size_t>(x)] = row[x * block_];
        }
    }
    SetPicture(bitmap, scale_);
}

bool PictureView::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || event->type() == QEvent::DevicePixelRatioChange
#endif
    ) {
        // Does next to nothing when the ratio is unchanged, so it does no harm if one move to
        // another screen sends both events.
        FollowPixelRatio();
    }
    return QWidget::event(event);
}

void PictureView::paintEvent(QPaintEvent* /*event*/) {
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (!qFuzzyCompare(ratio, ratio_)) {
        // Painted on a screen of another ratio than the blocks were made for: made
        // again once this paint is over.
        QMetaObject::invokeMethod(this, &PictureView::FollowPixelRatio, Qt::QueuedConnection);
    }
    // Drawn in device pixels, one image pixel to one device pixel: the blocks stay
    // whole wherever the widget starts.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Cancels the painter's own scaling: at ratio 1.5 it would enlarge by 1.5, and this shrinks by
    // the same.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter.drawImage(QPoint(0, 0), picture_);
}

}  // namespace pelmora::ui
