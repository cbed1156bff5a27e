// A spin button: an up and a down arrow stacked, each in the tab order. An arrow
// held down repeats, the first time after 400 ms, then every 100 ms.
#pragma once

#include <QToolButton>
#include <QWidget>

namespace pelmora::ui {

class SpinButton : public QWidget {
    Q_OBJECT

  public:
    explicit SpinButton(QWidget* parent = nullptr);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

  Q_SIGNALS:
    void UpClicked();
    void DownClicked();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace pelmora::ui
