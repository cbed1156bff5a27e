/*
 * Builds a modal box of fixed size that holds a raised frame, a picture and one button that
 * accepts it. The constructor lays everything out at fixed pixel positions and paints a picture
 * itself when no data folder yields one that loads. On showing, setVisible picks the place before
 * Qt shows the box; showEvent then adjusts the frame and queues the request for the keyboard.
 */
#include "ui/U_about.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "base/DataFolders.h"
#include "base/Utf8Path.h"
#include "ui/Texts.h"
#include "ui/platform/FontSetup.h"
#include "ui/platform/WindowFrame.h"

namespace pelmora::ui {

namespace {

constexpr int kFontHeight = 16;
const QColor kSilver(192, 192, 192);

}  // namespace

TAboutForm::TAboutForm(const std::vector<std::filesystem::path>& dataFolders, QWidget* owner)
    : QDialog(owner) {
    setWindowTitle(QStringLiteral("Pelmora について"));
    // A dialog border with the close box only (see also showEvent).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(UiFont(kFontHeight));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kSilver);
    colours.setColor(QPalette::WindowText, Qt::black);
    colours.setColor(QPalette::Button, kSilver);
    colours.setColor(QPalette::ButtonText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);
    setFixedSize(321, 217);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Bevel1->setLineWidth(1);
    Bevel1->setGeometry(16, 16, 289, 153);

    QImage artwork;
    if (auto file = FindDataFile(dataFolders, text::kAboutArtwork.toStdString())) {
        artwork.load(QString::fromStdString(PathToUtf8(*file)));
    }
    // A file that was not found and one that Qt could not decode both leave the image null, so
    // this one test covers both.
    if (artwork.isNull()) {
        artwork = FallbackArtwork();
    }
    Image1 = new QLabel(this);
    Image1->setPixmap(QPixmap::fromImage(artwork));
    // The artwork is not scaled: the 256 by 128 fallback ends at 288, 152, inside the bevel, which
    // ends at 305, 169.
    Image1->setGeometry(32, 24, artwork.width(), artwork.height());

    Button1 = new QPushButton(QStringLiteral("了解"), this);
    Button1->setGeometry(120, 176, 73, 33);
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutForm::setVisible(bool visible) {
    if (visible && !isVisible()) {
        // Centred on the screen rather than on the window it belongs to.
        if (const QScreen* shown = screen()) {
            // On a 1920 by 1080 screen at 0, 0 the centres are 959, 539 and 160, 108, so the box
            // goes to 799, 431.
            move(shown->geometry().center() - rect().center());
        }
    }
    QDialog::setVisible(visible);
}

void TAboutForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    UseFrameWithoutMinimise(this);
    // Window managers do not hand the keyboard to a new window of this kind by
    // themselves; the box asks for it, so that Enter and Escape answer it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // By the time the queued call runs the box may have lost its window or gained the
            // focus already, so both are tested then.
            if (windowHandle() != nullptr && QGuiApplication::focusWindow() != windowHandle()) {
                windowHandle()->requestActivate();
            }
        },
        Qt::QueuedConnection);
}

QImage TAboutForm::FallbackArtwork() {
    // The new image's pixels are uninitialised; the gradient must fill the whole of it before the
    // text is drawn.
    QImage image(256, 128, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 128);
    sky.setColorAt(0, QColor(0, 0, 128));
    sky.setColorAt(1, QColor(0, 128, 128));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::white);
    QFont title = UiFont(24);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(0, 24, 256, 40), Qt::AlignCenter, text::kAppTitle);
    painter.setFont(UiFont(14));
    painter.drawText(QRect(0, 72, 256, 24), Qt::AlignCenter, QStringLiteral("Version 1.0"));
    return image;
}

}  // namespace pelmora::ui
