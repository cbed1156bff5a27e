// The gallery: every entry of the catalog as a thumbnail with its number and
// name, in a window of its own beside the main window (View › Gallery).
//
// The thumbnails are made on a worker thread, the ones in view first, and drawn
// as they arrive; an entry whose character file is missing or damaged shows a
// placeholder that says why. Arrow keys move, Enter or a double click shows the
// entry in the main window, and typing jumps to the entry whose name begins so.
#pragma once

#include <atomic>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>
#include <QWidget>

#include "session/ViewerSession.h"

namespace pelmora::ui {

class CommandGuard;

// The entries' list: typing jumps by name, not by the number each item begins with.
class GalleryList : public QListWidget {
    Q_OBJECT

  public:
    using QListWidget::QListWidget;
    void keyboardSearch(const QString& search) override;

  private:
    QString typed_;
    QElapsedTimer sinceTyped_;
};

class GalleryWindow : public QWidget, private session::SessionListener {
    Q_OBJECT

  public:
    GalleryWindow(QWidget& owner, session::ViewerSession& session, const CommandGuard& guard);
    ~GalleryWindow() override;

    QListWidget* List() const { return list_; }
    // Thumbnails still to come.
    int Pending() const;

    // The longer side of a thumbnail, in pixels.
    static constexpr int kThumbnailSide = 128;

  Q_SIGNALS:
    // A thumbnail (or its placeholder) was drawn.
    void ThumbnailShown(int entry);

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void CatalogOpened() override;
    void EntrySelected() override;
    void EntryLoaded() override;

    // Lists the catalog's entries and starts drawing them for the game folder.
    void Fill();
    void Retranslate();
    // Puts the entries in view at the front of the worker's queue.
    void PutVisibleFirst();
    void StartWorker();
    void StopWorker();
    void Work(std::filesystem::path catalog, std::filesystem::path folder, int generation);
    void Show(int entry, const QImage& picture, const QString& reason);

    session::ViewerSession& session_;
    const CommandGuard& guard_;
    GalleryList* list_ = nullptr;
    // What the list was made for.
    std::filesystem::path catalog_;
    std::filesystem::path folder_;

    // Counts the lists made, so that a late thumbnail of an earlier one is known.
    int generation_ = 0;

    mutable std::mutex mutex_;
    std::deque<int> queue_;  // entries still to draw, the next first
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace pelmora::ui
