/*
 * Builds the viewer's windows on a fake platform and gives tests a handle on the widgets inside
 * them. The constructor takes a platform from `fakes`, adjusts it, creates the windows from it and
 * then registers a listener with their session, so each picture composed from then on raises
 * `composes`. The accessors look their widget up again at each call through Find, in the main
 * window or the panel, and a failed lookup is recorded as a test failure.
 */
#include "UiFixture.h"

#include <QComboBox>
#include <QTest>

#include "ui/Language.h"

namespace uitest {

QString InLanguage(const char* ja, const char* en) {
    return QString::fromUtf8(pelmora::ui::CurrentLanguage() == pelmora::ui::kSourceLanguage ? ja
                                                                                            : en);
}

QStringList InLanguage(std::initializer_list<const char*> ja,
                       std::initializer_list<const char*> en) {
    QStringList texts;
    for (const char* text :
         pelmora::ui::CurrentLanguage() == pelmora::ui::kSourceLanguage ? ja : en) {
        texts << QString::fromUtf8(text);
    }
    return texts;
}

QString UiData::GamePath(const char* name) const {
    return QString::fromStdString((GameFolder() / name).string());
}

QString UiData::GameFolderPath() const {
    return QString::fromStdString(GameFolder().string());
}

// Counts the pictures the session composes.
class Viewer::Counter : public pelmora::session::SessionListener {
  public:
    explicit Counter(int& composes) : composes_(composes) {}
    void PictureComposed() override { ++composes_; }

  private:
    int& composes_;
};

Viewer::Viewer(const std::filesystem::path& programFolder, QStringList arguments,
               pelmora::ui::Clipboard* clipboard, const std::filesystem::path& settingsFile) {
    pelmora::ui::Platform platform = fakes.Platform(programFolder);
    platform.settingsFile =
        settingsFile.empty() ? settingsFolder_.path() / "pelmora.ini" : settingsFile;
    if (clipboard != nullptr) {
        platform.clipboard = clipboard;
    }
    windows_ = std::make_unique<pelmora::ui::ViewerWindows>(platform, std::move(arguments));
    counter_ = std::make_unique<Counter>(composes);
    // The session exists only once the windows do, so pictures composed while they are being built
    // are not counted.
    Session().AddListener(*counter_);
}

Viewer::~Viewer() {
    // The session belongs to the windows, so the listener has to leave before they are destroyed;
    // `counter_` itself is freed after this body.
    Session().RemoveListener(*counter_);
    windows_.reset();
}

void Viewer::Show() const {
    windows_->StartAndShow();
    // Waits up to 5 seconds with events being processed, and goes on as soon as the window has
    // started and is on screen.
    const bool done =
        QTest::qWaitFor([this] { return Main().Started() && Main().IsOnScreen(); }, 5000);
    EXPECT_TRUE(done) << "the first-show steps did not run";
}

void Viewer::ChooseEntry(int entry) const {
    // As the user picks an item: the list selects it and says it was chosen.
    EntryList()->setCurrentIndex(entry);
    // QComboBox does not emit `activated` for a change made in code. Emitting it here also covers
    // an entry that was already the current one.
    Q_EMIT EntryList()->activated(entry);
}

template <typename T>
T* Viewer::Find(const QObject& parent, const QString& name) const {
    // findChild searches the whole tree below `parent`, not just its direct children.
    T* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

QAction* Viewer::Action(const char* name) const {
    return Find<QAction>(Main(), QString::fromLatin1(name));
}

QAction* Viewer::ZoomAction(int zoom) const {
    // The name carries the percentage: zoom 2 looks for "zoom200Action".
    return Find<QAction>(Main(), QStringLiteral("zoom%1Action").arg(zoom * 100));
}

QMenu* Viewer::Menu(const char* name) const {
    return Find<QMenu>(Main(), QString::fromLatin1(name));
}

QScrollArea* Viewer::ScrollArea() const {
    // A null name makes findChild match on the type alone.
    return Find<QScrollArea>(Main(), QString());
}

pelmora::ui::PictureView* Viewer::View() const {
    return Find<pelmora::ui::PictureView>(Main(), QString());
}

QComboBox* Viewer::EntryList() const {
    return Find<QComboBox>(Panel(), QStringLiteral("entryList"));
}

pelmora::ui::SpinButton* Viewer::Spin() const {
    return Find<pelmora::ui::SpinButton>(Panel(), QStringLiteral("entrySpin"));
}

QWidget* Viewer::Row(int slot) const {
    return Find<QWidget>(Panel(), QStringLiteral("row%1").arg(slot));
}

QWidget* Viewer::AnimationRow() const {
    // The row is reached through the check box it holds.
    return AnimationBox()->parentWidget();
}

QCheckBox* Viewer::AnimationBox() const {
    return Find<QCheckBox>(Panel(), QStringLiteral("animationBox"));
}

QSlider* Viewer::FaceSlider(int slot) const {
    return Find<QSlider>(Panel(), QStringLiteral("face%1").arg(slot));
}

QSlider* Viewer::EyeSlider(int slot) const {
    return Find<QSlider>(Panel(), QStringLiteral("eye%1").arg(slot));
}

QSlider* Viewer::MouthSlider(int slot) const {
    return Find<QSlider>(Panel(), QStringLiteral("mouth%1").arg(slot));
}

}  // namespace uitest
