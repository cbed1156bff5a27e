// The picture on a screen with a fractional device pixel ratio (ctest runs this
// program with QT_SCALE_FACTOR 1.25 and 1.5): every picture pixel is a square
// block of whole device pixels, all blocks of one size, wherever the view starts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include "ui/PictureView.h"

using pelmora::DeviceBitmap;
using pelmora::ui::DeviceBlock;
using pelmora::ui::PictureView;

namespace {

constexpr QRgb kBackground = 0xFFFFFFFF;

// Each pixel a colour of its own, none of them the background.
DeviceBitmap Distinct(int width, int height) {
    DeviceBitmap bitmap{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.pixels.push_back(qRgb(x * 29 + 5, y * 41 + 7, 0x40));
        }
    }
    return bitmap;
}

// The device pixels of each colour of `shown`, as the rectangle they span and
// how many there are.
struct Spread {
    QRect span;
    int count = 0;
};
std::map<QRgb, Spread> Spreads(const QImage& shown) {
    std::map<QRgb, Spread> spreads;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            Spread& s = spreads[shown.pixel(x, y)];
            s.span |= QRect(x, y, 1, 1);
            ++s.count;
        }
    }
    return spreads;
}

// Every pixel of `bitmap` is one whole block × block square in `shown`, the
// squares side by side in the picture's order.
void ExpectBlocks(const QImage& shown, const DeviceBitmap& bitmap, int block) {
    const auto spreads = Spreads(shown);
    const auto at = [&](int x, int y) {
        const auto found = spreads.find(bitmap.pixels[static_cast<size_t>(y * bitmap.width + x)]);
        return found == spreads.end() ? Spread{} : found->second;
    };
    const QPoint origin = at(0, 0).span.topLeft();
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const Spread s = at(x, y);
            ASSERT_EQ(s.span, QRect(origin + QPoint(x, y) * block, QSize(block, block)))
                << "pixel " << x << "," << y;
            ASSERT_EQ(s.count, block * block) << "pixel " << x << "," << y;
        }
    }
}

}  // namespace

TEST(CrispView, EachPicturePixelIsOneSquareOfWholeDevicePixels) {
    const qreal ratio = qApp->devicePixelRatio();
    ASSERT_NE(ratio, std::floor(ratio)) << "run with a fractional QT_SCALE_FACTOR";

    QWidget host;
    host.setAutoFillBackground(true);
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(kBackground));
    host.setPalette(palette);
    host.resize(200, 160);
    // At an odd logical place, so that the view starts between device pixels.
    auto* view = new PictureView(&host);
    view->move(3, 5);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    for (int scale = 1; scale <= 4; ++scale) {
        SCOPED_TRACE(scale);
        DeviceBitmap bitmap = Distinct(7, 5);
        view->SetPicture(bitmap, scale);
        const int block = DeviceBlock(scale, ratio);
        EXPECT_EQ(view->Block(), block);
        // The logical size holds every device pixel, with less than one to spare.
        for (const auto& [logical, device] :
             {std::pair(view->width(), 7 * block), std::pair(view->height(), 5 * block)}) {
            EXPECT_GE(logical * ratio, device);
            EXPECT_LT((logical - 1) * ratio, device);
        }
        ExpectBlocks(host.grab().toImage(), bitmap, block);

        // A changed area drawn on its own keeps the blocks whole.
        for (int y = 1; y <= 2; ++y) {
            for (int x = 2; x <= 4; ++x) {
                bitmap.pixels[static_cast<size_t>(y * 7 + x)] = qRgb(x * 29 + 5, y * 41 + 7, 0x90);
            }
        }
        view->DrawRect(bitmap, {2, 1, 3, 2}, scale);
        ExpectBlocks(host.grab().toImage(), bitmap, block);
    }
}

TEST(CrispView, BlockIsScaleTimesRatioRoundedAtLeastOne) {
    struct Case {
        int scale;
        qreal ratio;
        int block;
    };
    for (const Case c :
         {Case{1, 1.0, 1}, Case{3, 1.0, 3}, Case{1, 1.25, 1}, Case{2, 1.25, 3}, Case{3, 1.25, 4},
          Case{4, 1.25, 5}, Case{1, 1.5, 2}, Case{3, 1.5, 5}, Case{1, 0.5, 1}, Case{2, 1.75, 4}}) {
        EXPECT_EQ(DeviceBlock(c.scale, c.ratio), c.block) << c.scale << " at " << c.ratio;
    }
}
