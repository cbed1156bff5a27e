// The program's three windows, made in their order: the main window, the control
// panel (hidden) and the about box (hidden). They go in the reverse order.
#pragma once

#include <memory>

#include <QStringList>

#include "ui/platform/Platform.h"

namespace pelmora::ui {

class TAboutForm;
class TCntlForm;
class TMainForm;

class Forms {
  public:
    Forms(const Platform& platform, const QStringList& arguments);
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    TMainForm& MainForm() const { return *main_; }
    TCntlForm& CntlForm() const { return *cntl_; }
    TAboutForm& AboutForm() const { return *about_; }

  private:
    std::unique_ptr<TMainForm> main_;
    std::unique_ptr<TCntlForm> cntl_;
    std::unique_ptr<TAboutForm> about_;
};

}  // namespace pelmora::ui
