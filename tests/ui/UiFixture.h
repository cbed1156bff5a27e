// A test catalog with character files, and the program's windows on fake services.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSlider>
#include <QStringList>

#include "FakePlatform.h"
#include "Fixture.h"
#include "ui/Forms.h"
#include "ui/U_Cntl.h"
#include "ui/U_Main.h"

namespace uitest {

// Entries of the test catalog. Entries from 8 on repeat entry 0.
enum Entry : int {
    kOneSlot = 0,      // 4 x 3 tiles; faces with 3, 1 and no eye frames
    kThreeSlots = 1,   // 6 x 4 tiles; slot 2's first face has a single eye frame
    kMissingFile = 2,  // its character file is not there
    kShortFile = 3,    // its character file ends inside the frames
    kSixEyes = 4,      // 2 x 2 tiles; one face with 6 eye frames
    kTwoSlots = 5,     // 5 x 5 tiles
    kLarge = 6,        // 40 x 30 tiles
    kBadLayout = 7,    // its layout record lies past the catalog's end
};

inline constexpr uint8_t kBasePixel = 1;
// Pixel values that tell the frames apart.
uint8_t EyePixel(int slot, int face, int frame);
uint8_t MouthPixel(int slot, int face, int frame);
// The work DIB's pixel at (x, y) from the top-left.
uint8_t WorkPixel(const pelmora::Portrait& state, int x, int y);

// The program folder (catalog) and the game folder (character files).
class UiData {
  public:
    UiData();
    const std::filesystem::path& ProgramFolder() const { return program_.path(); }
    const std::filesystem::path& GameFolder() const { return game_.path(); }
    QString GamePath(const char* name) const;
    QString GameFolderPath() const;

  private:
    fixture::TempDir program_;
    fixture::TempDir game_;
};

// The three windows on fake services. The fakes outlive the windows.
class Viewer {
  public:
    // `clipboard`, when given, takes the place of the fake one.
    explicit Viewer(const std::filesystem::path& programFolder, QStringList arguments = {},
                    pelmora::ui::Clipboard* clipboard = nullptr);
    ~Viewer();

    pelmora::ui::TMainForm& Main() const { return forms_->MainForm(); }
    pelmora::ui::TCntlForm& Cntl() const { return forms_->CntlForm(); }
    // Shows the main window for the first time, which runs its first-show steps.
    void Show() const;
    // Loads an entry as the entry list's user would.
    void ChooseEntry(int entry) const;

    FakePlatform fakes;
    int composes = 0;

  private:
    std::unique_ptr<pelmora::ui::Forms> forms_;
};

// Keeps the process's current folder for the test and puts it back afterwards.
class UiTest : public ::testing::Test {
  protected:
    UiTest() : saved_(QDir::currentPath()) {}
    ~UiTest() override { QDir::setCurrent(saved_); }

    UiData data;

  private:
    QString saved_;
};

}  // namespace uitest
