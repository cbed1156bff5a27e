#include "ui/ViewerWindows.h"

#include "ui/AboutDialog.h"
#include "ui/ControlPanel.h"
#include "ui/MainWindow.h"

namespace pelmora::ui {

ViewerWindows::ViewerWindows(const Platform& platform, const QStringList& arguments)
    : session_(*platform.clock),
      main_(std::make_unique<MainWindow>(platform, session_, arguments)),
      panel_(std::make_unique<ControlPanel>(*main_, session_, platform.messages)),
      about_(std::make_unique<AboutDialog>(platform.DataFolders(), main_.get())) {
    QObject::connect(main_.get(), &MainWindow::AboutAsked, about_.get(), &QDialog::exec);
}

ViewerWindows::~ViewerWindows() {
    about_.reset();
    panel_.reset();
    main_.reset();
}

}  // namespace pelmora::ui
