/*
 * Wraps the Fusion style so that its two toolbar extension icons are loaded late. For those,
 * standardIcon returns an icon whose engine holds only the base style and the pixmap wanted; other
 * requests go straight to the base. The first call that draws or measures such an icon reaches
 * Icon(), which asks the style and keeps the answer.
 */
#include "ui/platform/ViewerStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

namespace pelmora::ui {

namespace {

// The icon a style gives for one of its standard pixmaps, asked for when it is
// first drawn or measured.
class DeferredIconEngine final : public QIconEngine {
  public:
    DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which)
        : style_(style), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    // The copy starts unloaded and asks the style for itself.
    QIconEngine* clone() const override { return new DeferredIconEngine(style_, which_); }
    QString key() const override { return QStringLiteral("pelmora.deferred"); }
    bool isNull() override { return Icon().isNull(); }

  private:
    const QIcon& Icon() {
        // Asks only once, even if the style is gone or has no such icon; the icon then stays null.
        if (!loaded_) {
            loaded_ = true;
            if (style_ != nullptr) {
                icon_ = style_->standardIcon(which_);
            }
        }
        return icon_;
    }

    // Turns null when the style is destroyed, since an icon can outlive its style.
    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    bool loaded_ = false;
    QIcon icon_;
};

class ViewerStyle final : public QProxyStyle {
  public:
    explicit ViewerStyle(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton ||
            which == SP_ToolBarVerticalExtensionButton) {
            // Must name the base style: through this one, loading would get another deferred icon
            // and never end. The option and widget are not kept, as they may be gone by then.
            // QIcon owns the engine.
            return QIcon(new DeferredIconEngine(baseStyle(), which));
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

}  // namespace

QStyle* NewViewerStyle() {
    return new ViewerStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

}  // namespace pelmora::ui
