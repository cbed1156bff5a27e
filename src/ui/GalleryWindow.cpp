/*
 * Fills an icon list with one placeholder per catalog entry, then swaps in thumbnails made on a
 * worker thread. Fill stops the running worker, rebuilds the items and the queue, and starts a new
 * worker. Work takes entry numbers from the queue and posts each result to the window's thread,
 * where Show puts it on the item. Both threads use queue_, under mutex_; the widgets and
 * generation_ belong to the window's thread. An item's row is its entry number, so the items must
 * stay in catalog order.
 */
#include "ui/GalleryWindow.h"

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/I18n.h"
#include "session/Gallery.h"
#include "ui/CommandGuard.h"
#include "ui/Texts.h"

namespace pelmora::ui {

namespace {

// The item's text joins number and name, so each is also kept by itself: the number for
// activation, the name for typed search.
constexpr int kEntryRole = Qt::UserRole;
constexpr int kNameRole = Qt::UserRole + 1;
// Room for a thumbnail and two lines of caption under it.
constexpr int kCellWidth = GalleryWindow::kThumbnailSide + 24;
constexpr int kCellHeight = GalleryWindow::kThumbnailSide + 44;

QImage ToQImage(const Image& picture) {
    QImage image(picture.Width(), picture.Height(), QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (const Rgb& c : picture.Palette()) {
        colours.append(qRgb(c.red, c.green, c.blue));
    }
    image.setColorTable(colours);
    // Row by row, because QImage pads each scan line to a multiple of four bytes: a picture 126
    // wide has lines of 128.
    for (int y = 0; y < picture.Height(); ++y) {
        std::copy_n(picture.Row(y), picture.Width(), image.scanLine(y));
    }
    return image;
}

// A thumbnail-sized square with a grey frame, for an entry not drawn yet, or
// saying why it cannot be drawn.
QIcon Placeholder(const QFont& font, const QString& reason = QString()) {
    QImage blank(GalleryWindow::kThumbnailSide, GalleryWindow::kThumbnailSide,
                 QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    QPainter painter(&blank);
    painter.setPen(QColor(128, 128, 128));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle given, so
    // 127 by 127 frames the whole 128 square.
    painter.drawRect(blank.rect().adjusted(0, 0, -1, -1));
    if (!reason.isEmpty()) {
        painter.setFont(font);
        painter.drawText(blank.rect().adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap,
                         reason);
    }
    return QIcon(QPixmap::fromImage(blank));
}

}  // namespace

void GalleryList::keyboardSearch(const QString& search) {
    // A pause longer than the typing interval begins a new prefix; until then, letters that
    // matched nothing stay in it.
    if (!sinceTyped_.isValid() || sinceTyped_.elapsed() > QApplication::keyboardInputInterval()) {
        typed_.clear();
    }
    sinceTyped_.start();
    typed_ += search;
    // From the current entry on (itself included while the name grows), then
    // from the top.
    const int from = std::max(0, currentRow());
    // With row 5 of 8 current, the order is 5, 6, 7, then 0 to 4. An empty list skips the loop, so
    // no remainder by zero is taken.
    for (int step = 0; step < count(); ++step) {
        const int row = (from + step) % count();
        if (item(row)->data(kNameRole).toString().startsWith(typed_, Qt::CaseInsensitive)) {
            setCurrentRow(row);
            scrollToItem(item(row));
            return;
        }
    }
}

GalleryWindow::GalleryWindow(QWidget& owner, session::ViewerSession& session,
                             const CommandGuard& guard)
    : QWidget(&owner, Qt::Window), session_(session), guard_(guard) {
    setObjectName(QStringLiteral("gallery"));
    list_ = new GalleryList(this);
    list_->setObjectName(QStringLiteral("galleryList"));
    list_->setViewMode(QListView::IconMode);
    list_->setResizeMode(QListView::Adjust);
    list_->setMovement(QListView::Static);
    list_->setUniformItemSizes(true);
    list_->setWordWrap(true);
    list_->setIconSize(QSize(kThumbnailSide, kThumbnailSide));
    list_->setGridSize(QSize(kCellWidth, kCellHeight));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    resize(kCellWidth * 5 + 40, kCellHeight * 3 + 20);

    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const int entry = item->data(kEntryRole).toInt();
        guard_.Run([this, entry] { session_.ChooseEntry(entry); });
    });
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &GalleryWindow::PutVisibleFirst);
    Retranslate();
    session_.AddListener(*this);
}

GalleryWindow::~GalleryWindow() {
    session_.RemoveListener(*this);
    // The worker uses this object's members, and destroying a std::thread that is still joinable
    // ends the program, so it is joined here.
    StopWorker();
}

// An entry leaves the queue before it is drawn, so the one in the worker's hands is not counted.
int GalleryWindow::Pending() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size());
}

void GalleryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // While hidden, the window does not refill for a new catalog or folder; the comparison catches
    // up here, and an unchanged list keeps its thumbnails.
    if (list_->count() == 0 || catalog_ != session_.CatalogPath() ||
        folder_ != session_.GameFolder()) {
        Fill();
    }
    PutVisibleFirst();
}

void GalleryWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
    }
}

void GalleryWindow::Retranslate() {
    setWindowTitle(tr("ギャラリー"));
    list_->setAccessibleName(windowTitle());
}

void GalleryWindow::CatalogOpened() {
    if (isVisible()) {
        Fill();
    }
}

void GalleryWindow::EntrySelected() {
    if (session_.Entry() < list_->count()) {
        list_->setCurrentRow(session_.Entry());
    }
}

void GalleryWindow::EntryLoaded() {
    // A file opened from elsewhere may have moved the game folder.
    if (isVisible() && folder_ != session_.GameFolder()) {
        Fill();
    }
}

void GalleryWindow::Fill() {
    StopWorker();
    list_->clear();
    catalog_ = session_.CatalogPath();
    folder_ = session_.GameFolder();
    if (!session_.HasCatalog()) {
        return;
    }
    // Joining the worker does not take back results it already posted; the new number marks them
    // as stale. Without a catalog the number stays, and Show drops them because the list is empty.
    ++generation_;
    const QIcon placeholder = Placeholder(font());
    const std::vector<std::string> names = session_.EntryNames();
    for (size_t entry = 0; entry < names.size(); ++entry) {
        const QString name = QString::fromStdString(names[entry]);
        auto* item = new QListWidgetItem(
            placeholder, QStringLiteral("%1\n%2").arg(entry, 3, 10, QLatin1Char('0')).arg(name));
        item->setData(kEntryRole, static_cast<int>(entry));
        item->setData(kNameRole, name);
        item->setData(Qt::AccessibleTextRole, QStringLiteral("%1 %2").arg(entry).arg(name));
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        list_->addItem(item);
    }
    // A session entry past the end gives the last row; with no entries, -1 leaves no current row.
    list_->setCurrentRow(std::min(session_.Entry(), list_->count() - 1));
    {
        const std::lock_guard lock(mutex_);
        queue_.clear();
        for (int entry = 0; entry < list_->count(); ++entry) {
            queue_.push_back(entry);
        }
    }
    PutVisibleFirst();
    StartWorker();
}

// Rows are gathered in ascending order, which binary_search needs, and before the lock, so the
// worker does not wait for the geometry. With 0 to 9 queued and rows 4 to 6 in view, the queue
// becomes 4, 5, 6, 0 to 3, 7 to 9.
void GalleryWindow::PutVisibleFirst() {
    std::vector<int> visible;
    const QRect view = list_->viewport()->rect();
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->visualItemRect(list_->item(row)).intersects(view)) {
            visible.push_back(row);
        }
    }
    const std::lock_guard lock(mutex_);
    std::stable_partition(queue_.begin(), queue_.end(), [&visible](int entry) {
        return std::binary_search(visible.begin(), visible.end(), entry);
    });
}

// StopWorker must come first: assigning to a joinable std::thread ends the program. The thread
// gets copies of the paths and the number, so Fill's later changes to the members do not reach it.
void GalleryWindow::StartWorker() {
    stop_ = false;
    worker_ = std::thread([this, catalog = catalog_, folder = folder_, generation = generation_] {
        Work(catalog, folder, generation);
    });
}

void GalleryWindow::StopWorker() {
    // The flag is read between entries, so the join waits for a thumbnail already begun.
    stop_ = true;
    if (worker_.joinable()) {
        worker_.join();
    }
    const std::lock_guard lock(mutex_);
    queue_.clear();
}

void GalleryWindow::Work(std::filesystem::path catalog, std::filesystem::path folder,
                         int generation) {
    const std::string language = i18n::Language();
    // An exception leaving the thread's function would end the program. The try also encloses the
    // loop, so a std::exception thrown for one entry ends this worker, and the entries still
    // queued keep their placeholders.
    try {
        session::Gallery gallery(catalog, std::move(folder));
        while (!stop_) {
            int entry = 0;
            {
                const std::lock_guard lock(mutex_);
                if (queue_.empty()) {
                    return;
                }
                entry = queue_.front();
                queue_.pop_front();
            }
            const session::GalleryThumb thumb = gallery.Thumbnail(entry, kThumbnailSide);
            // A QImage may be made off the GUI thread; the QPixmap waits for Show.
            QImage picture = thumb.Drawn() ? ToQImage(thumb.picture) : QImage();
            QString reason = thumb.Drawn()
                                 ? QString()
                                 : QString::fromStdString(i18n::Text(thumb.reason, language));
            QMetaObject::invokeMethod(
                this,
                [this, generation, entry, picture, reason] {
                    // What a worker of a list since made again drew is dropped.
                    if (generation == generation_) {
                        Show(entry, picture, reason);
                    }
                },
                Qt::QueuedConnection);
        }
    } catch (const std::exception&) {
        // The catalog could not be opened again: the placeholders stay.
    }
}

void GalleryWindow::Show(int entry, const QImage& picture, const QString& reason) {
    if (entry >= list_->count()) {
        return;
    }
    QListWidgetItem* item = list_->item(entry);
    if (reason.isEmpty()) {
        item->setIcon(QIcon(QPixmap::fromImage(picture)));
    } else {
        // The first line says what went wrong; the whole text is the tip.
        item->setIcon(Placeholder(font(), reason.section(QLatin1Char('\n'), 0, 0)));
        item->setToolTip(reason);
        item->setData(Qt::AccessibleDescriptionRole, reason);
        item->setForeground(QColor(128, 128, 128));
    }
    Q_EMIT ThumbnailShown(entry);
}

}  // namespace pelmora::ui
