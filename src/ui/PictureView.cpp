#include "ui/PictureView.h"

#include <algorithm>
#include <cstring>

#include <QPaintEvent>
#include <QPainter>

#include "session/Zoom.h"
#include "ui/platform/FontSetup.h"

namespace pelmora::ui {

namespace {

constexpr int kEmptyWidth = 232;  // designed size while there is no picture
constexpr int kEmptyHeight = 164;

}  // namespace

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

void BlitScaled(const DeviceBitmap& bitmap, const PixelRect& rect, int scale, QImage& target) {
    const size_t rowPixels = static_cast<size_t>(rect.w) * static_cast<size_t>(scale);
    for (int y = 0; y < rect.h; ++y) {
        const uint32_t* src = bitmap.pixels.data() +
                              static_cast<size_t>(rect.y + y) * static_cast<size_t>(bitmap.width) +
                              static_cast<size_t>(rect.x);
        auto* first = reinterpret_cast<uint32_t*>(target.scanLine((rect.y + y) * scale)) +
                      static_cast<size_t>(rect.x) * static_cast<size_t>(scale);
        if (scale == 1) {
            std::memcpy(first, src, rowPixels * sizeof(uint32_t));
            continue;
        }
        uint32_t* out = first;
        for (int x = 0; x < rect.w; ++x) {
            out = std::fill_n(out, scale, src[x]);
        }
        for (int k = 1; k < scale; ++k) {
            auto* row = reinterpret_cast<uint32_t*>(target.scanLine((rect.y + y) * scale + k)) +
                        static_cast<size_t>(rect.x) * static_cast<size_t>(scale);
            std::memcpy(row, first, rowPixels * sizeof(uint32_t));
        }
    }
}

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    Clear();
}

void PictureView::SetPicture(const DeviceBitmap& bitmap, int scale) {
    scale = std::clamp(scale, session::kMinZoom, session::kMaxZoom);
    const QSize size(bitmap.width * scale, bitmap.height * scale);
    if (picture_.size() != size || picture_.format() != QImage::Format_RGB32) {
        picture_ = QImage(size, QImage::Format_RGB32);
    }
    BlitScaled(bitmap, {0, 0, bitmap.width, bitmap.height}, scale, picture_);
    setFixedSize(size);
    update();
}

void PictureView::DrawRect(const DeviceBitmap& bitmap, PixelRect rect, int scale) {
    scale = std::clamp(scale, session::kMinZoom, session::kMaxZoom);
    rect = ClipToPicture(rect, bitmap.width, bitmap.height);
    if (rect.Empty() || picture_.width() < bitmap.width * scale ||
        picture_.height() < bitmap.height * scale) {
        return;
    }
    BlitScaled(bitmap, rect, scale, picture_);
    repaint(rect.x * scale, rect.y * scale, rect.w * scale, rect.h * scale);
}

void PictureView::Clear() {
    picture_ = QImage();
    setFixedSize(Px(kEmptyWidth), Px(kEmptyHeight));
    update();
}

void PictureView::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect area = event->rect() & picture_.rect();
    painter.drawImage(area, picture_, area);
}

}  // namespace pelmora::ui
