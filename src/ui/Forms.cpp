#include "ui/Forms.h"

#include "ui/U_Cntl.h"
#include "ui/U_Main.h"
#include "ui/U_about.h"

namespace pelmora::ui {

Forms::Forms(const Platform& platform, const QStringList& arguments)
    : main_(std::make_unique<TMainForm>(platform, arguments)),
      cntl_(std::make_unique<TCntlForm>(*main_)),
      about_(std::make_unique<TAboutForm>(platform.DataFolders(), main_.get())) {
    main_->SetForms(cntl_.get(), about_.get());
}

Forms::~Forms() {
    // The main window's destruction frees the picture and quits the help; the
    // others must not be reached from it then.
    main_->SetForms(nullptr, nullptr);
    about_.reset();
    cntl_.reset();
    main_.reset();
}

}  // namespace pelmora::ui
