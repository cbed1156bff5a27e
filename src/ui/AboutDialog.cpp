#include "ui/AboutDialog.h"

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

// The box and what it holds, in screen pixels.
constexpr QSize kBoxSize(321, 217);
constexpr QRect kBevel(16, 16, 289, 153);
constexpr QPoint kArtworkAt(32, 24);
constexpr QRect kOkButton(120, 176, 73, 33);

// The artwork drawn when its file is missing: a sky with the title and version.
constexpr QSize kFallbackSize(256, 128);
const QColor kSkyTop(0, 0, 128);
const QColor kSkyBottom(0, 128, 128);
constexpr int kTitleFontHeight = 24;
constexpr QRect kTitleArea(0, 24, 256, 40);
constexpr int kVersionFontHeight = 14;
constexpr QRect kVersionArea(0, 72, 256, 24);

// The version shown: the project's, as the programs' --version gives it.
QString ShownVersion() {
    return QStringLiteral("Version %1").arg(QString::fromLatin1(PELMORA_VERSION));
}

}  // namespace

AboutDialog::AboutDialog(const std::vector<std::filesystem::path>& dataFolders, QWidget* owner)
    : QDialog(owner) {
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
    setFixedSize(kBoxSize);

    auto* bevel = new QFrame(this);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bevel->setLineWidth(1);
    bevel->setGeometry(kBevel);

    QImage artwork;
    if (auto file = FindDataFile(dataFolders, text::kAboutArtwork.toStdString())) {
        artwork.load(QString::fromStdString(PathToUtf8(*file)));
    }
    if (artwork.isNull()) {
        artwork = FallbackArtwork();
    }
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("artwork"));
    picture->setPixmap(QPixmap::fromImage(artwork));
    picture->setGeometry(QRect(kArtworkAt, artwork.size()));
    // What the artwork says, for a screen reader.
    picture->setAccessibleName(text::kAppTitle + QLatin1Char(' ') + ShownVersion());

    ok_ = new QPushButton(this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setGeometry(kOkButton);
    ok_->setDefault(true);
    ok_->setAutoDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    Retranslate();
}

void AboutDialog::Retranslate() {
    setWindowTitle(tr("Pelmora について"));
    ok_->setText(tr("了解"));
}

void AboutDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
    }
}

void AboutDialog::setVisible(bool visible) {
    if (visible && !isVisible()) {
        // Centred on the screen rather than on the window it belongs to.
        if (const QScreen* shown = screen()) {
            move(shown->geometry().center() - rect().center());
        }
    }
    QDialog::setVisible(visible);
}

void AboutDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    UseFrameWithoutMinimise(this);
    // Window managers do not hand the keyboard to a new window of this kind by
    // themselves; the box asks for it, so that Enter and Escape answer it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (windowHandle() != nullptr && QGuiApplication::focusWindow() != windowHandle()) {
                windowHandle()->requestActivate();
            }
        },
        Qt::QueuedConnection);
}

QImage AboutDialog::FallbackArtwork() {
    QImage image(kFallbackSize, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, kFallbackSize.height());
    sky.setColorAt(0, kSkyTop);
    sky.setColorAt(1, kSkyBottom);
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::white);
    QFont title = UiFont(kTitleFontHeight);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(kTitleArea, Qt::AlignCenter, text::kAppTitle);
    painter.setFont(UiFont(kVersionFontHeight));
    painter.drawText(kVersionArea, Qt::AlignCenter, ShownVersion());
    return image;
}

}  // namespace pelmora::ui
