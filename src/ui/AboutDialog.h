// The about box: the artwork with the program's name, version and authorship, and
// an OK button. Laid out in screen pixels, unscaled.
#pragma once

#include <filesystem>
#include <vector>

#include <QDialog>
#include <QImage>

class QPushButton;

namespace pelmora::ui {

class AboutDialog : public QDialog {
    Q_OBJECT

  public:
    // The artwork is read from the first of `dataFolders` that has it. The box
    // belongs to `owner`, the main window: it stays above it and goes with it.
    AboutDialog(const std::vector<std::filesystem::path>& dataFolders, QWidget* owner);

    // Drawn in place of the artwork when its file is missing or unreadable.
    static QImage FallbackArtwork();

    void setVisible(bool visible) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void Retranslate();

    QPushButton* ok_ = nullptr;
};

}  // namespace pelmora::ui
