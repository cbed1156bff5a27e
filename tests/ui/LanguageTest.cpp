// The interface's language: chosen from the user's languages, switched from the
// menu at once in every window, remembered, and followed by Qt's own dialogs and
// the help.
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSettings>
#include <QSlider>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>

#include "UiFixture.h"
#include "ui/AboutDialog.h"
#include "ui/Language.h"
#include "ui/platform/FontSetup.h"
#include "ui/platform/HelpViewer.h"

using namespace uitest;
using pelmora::ui::ApplyLanguage;
using pelmora::ui::CurrentLanguage;

namespace {

// Puts the language the test process started with back in force.
class LanguageRestorer {
  public:
    // Being a destructor, this also runs when a failed ASSERT leaves the test early, so the tests
    // after it do not inherit the language.
    ~LanguageRestorer() { ApplyLanguage(language_); }

  private:
    // Read when the object is built, so a restorer must be declared before the test's first
    // ApplyLanguage.
    QString language_ = CurrentLanguage();
};

// The titles keep their "&" marks, so comparing them checks the access keys as well.
QStringList MenuTitles(const pelmora::ui::MainWindow& window) {
    QStringList titles;
    for (QAction* a : window.menuBar()->actions()) {
        titles << a->text();
    }
    return titles;
}

// Each row caption's text fits its label, and the row's first slider starts
// right of the text.
void ExpectCaptionsFit(const Viewer& v) {
    for (int slot = 0; slot < 3; ++slot) {
        // All three rows must be in use, so callers first choose an entry with three slots. A
        // failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_FALSE(v.Row(slot)->isHidden());
        auto* caption = v.Panel().findChild<QLabel*>(QStringLiteral("caption%1").arg(slot));
        ASSERT_NE(caption, nullptr);
        // Measured in the label's own font. A caption at x = 8 whose text is 60 wide needs a label
        // at least 60 wide and a slider at x = 68 or further right.
        const int text = QFontMetrics(caption->font()).horizontalAdvance(caption->text());
        EXPECT_LE(text, caption->width()) << caption->text().toStdString();
        EXPECT_GE(v.FaceSlider(slot)->x(), caption->x() + text) << caption->text().toStdString();
    }
}

}  // namespace

class Language : public UiTest {};

TEST_F(Language, TheUsersFirstLanguageChoosesAndEnglishIsTheRest) {
    // Only the first language in the list decides, and its region does not matter: "ja-JP" gives
    // "ja", but "de-DE" followed by "ja" gives "en", although Japanese is available. An empty list
    // gives English too.
    struct Case {
        QStringList uiLanguages;
        const char* chosen;
    } cases[] = {
        {{"ja-JP", "en-US"}, "ja"},
        {{"ja"}, "ja"},
        {{"en-US", "ja-JP"}, "en"},
        {{"en-GB"}, "en"},
        {{"de-DE", "ja"}, "en"},
        {{"C"}, "en"},
        {{}, "en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pelmora::ui::LanguageFor(c.uiLanguages), QString::fromLatin1(c.chosen))
            << c.uiLanguages.join(',').toStdString();
    }
    EXPECT_EQ(pelmora::ui::AvailableLanguages(), QStringList({"ja", "en"}));
    // A kept choice the program no longer has (a settings file from a build with
    // more languages, or edited by hand) gives English.
    LanguageRestorer restore;
    // The return value is the language put in force, which need not be the one asked for.
    EXPECT_EQ(ApplyLanguage(QStringLiteral("xx")), QStringLiteral("en"));
    EXPECT_EQ(CurrentLanguage(), QStringLiteral("en"));
}

TEST_F(Language, TheMenuSwitchesEveryWindowAtOnceAndTheChoiceIsKept) {
    // Declared before the viewers and so destroyed after them; the language goes back only when
    // their windows are gone.
    LanguageRestorer restore;
    const auto settings = data.ProgramFolder() / "pelmora.ini";
    // The width the panel has in Japanese. The longer English captions must widen it, and
    // switching back must bring it to exactly this again.
    const int designedWidth = pelmora::ui::Px(258);
    {
        Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")}, nullptr, settings);
        v.Show();
        v.ChooseEntry(kThreeSlots);
        v.Action("language_enAction")->trigger();
        // Qt passes a language change on to the windows as events, so these must run before any
        // text or width is read.
        QCoreApplication::processEvents();
        EXPECT_TRUE(v.Action("language_enAction")->isChecked());
        EXPECT_EQ(MenuTitles(v.Main()),
                  QStringList({"&File", "&Edit", "&View", "&Options", "&Help"}));
        EXPECT_EQ(v.Panel().windowTitle(), QStringLiteral("Control Panel"));
        EXPECT_EQ(v.About().windowTitle(), QStringLiteral("About Pelmora"));
        EXPECT_EQ(v.AnimationBox()->text(), QStringLiteral("Animation"));
        ExpectCaptionsFit(v);
        EXPECT_GT(v.Panel().width(), designedWidth) << "widened for \"Character 1\"";
        // The core's messages follow.
        v.ChooseEntry(kMissingFile);
        ASSERT_EQ(v.fakes.messages.boxes.size(), 1u);
        // Only the first line is compared; what follows the line break is left open.
        EXPECT_TRUE(v.fakes.messages.boxes[0].text.startsWith(
            QStringLiteral("Cannot open the file Nc99.bin\n")))
            << v.fakes.messages.boxes[0].text.toStdString();
        // Qt's own dialogs are written in English.
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"),
                  QStringLiteral("Look in:"));

        // The missing file left nothing loaded, and the check of the captions needs all three rows
        // again.
        v.ChooseEntry(kThreeSlots);
        v.Action("language_jaAction")->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(MenuTitles(v.Main()),
                  QStringList({"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "ｵﾌﾟｼｮﾝ(&O)", "ﾍﾙﾌﾟ(&H)"}));
        EXPECT_EQ(v.Panel().windowTitle(), QStringLiteral("ｺﾝﾄﾛｰﾙﾊﾟﾈﾙ"));
        EXPECT_EQ(v.About().windowTitle(), QStringLiteral("Pelmora について"));
        EXPECT_EQ(v.Panel().width(), designedWidth) << "the designed layout again";
        ExpectCaptionsFit(v);
        EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"),
                  QStringLiteral("Look in:"))
            << "Qt's Japanese translation";

        // The first run ends in English and the process is then put into Japanese, so English in
        // the second run can come only from the settings file.
        v.Action("language_enAction")->trigger();
        v.Action("closeAction")->trigger();
    }
    EXPECT_EQ(QSettings(QString::fromStdString(settings.string()), QSettings::IniFormat)
                  .value("view/language"),
              QStringLiteral("en"));
    // The next run starts in the kept language, whatever the system's.
    ApplyLanguage(QStringLiteral("ja"));
    // This viewer is never shown: building it must already apply the kept language and check the
    // right menu item.
    Viewer v(data.ProgramFolder(), {}, nullptr, settings);
    EXPECT_EQ(CurrentLanguage(), QStringLiteral("en"));
    EXPECT_EQ(MenuTitles(v.Main()), QStringList({"&File", "&Edit", "&View", "&Options", "&Help"}));
    EXPECT_TRUE(v.Action("language_enAction")->isChecked());
    EXPECT_FALSE(v.Action("language_jaAction")->isChecked());
}

TEST_F(Language, TheHelpIsTheInterfaceLanguagesWhereThereIsOne) {
    LanguageRestorer restore;
    fixture::TempDir dir;
    const QString japanese = QString::fromStdString((dir.path() / "Pelmora_C.html").string());
    const QString helpFile = japanese;
    const QString english = QString::fromStdString((dir.path() / "Pelmora_C_en.html").string());
    // Opening for writing creates an empty file, and the temporary QFile closes it at once. The
    // choice of document depends on which files exist, not on their content.
    QFile(japanese).open(QIODevice::WriteOnly);
    ApplyLanguage(QStringLiteral("en"));
    EXPECT_EQ(pelmora::ui::HelpViewer::DocumentFor(helpFile), japanese) << "no English one yet";
    QFile(english).open(QIODevice::WriteOnly);
    // With both files there, the language decides: "_en" before the extension marks the English
    // one, and the plain name is the Japanese one.
    EXPECT_EQ(pelmora::ui::HelpViewer::DocumentFor(helpFile), english);
    ApplyLanguage(QStringLiteral("ja"));
    EXPECT_EQ(pelmora::ui::HelpViewer::DocumentFor(helpFile), japanese);
}

TEST_F(Language, TheOpenHelpWindowFollowsAChangeAtOnce) {
    LanguageRestorer restore;
    fixture::TempDir dir;
    const QString helpFile = QString::fromStdString((dir.path() / "Pelmora_C.html").string());
    // Each document has the same word as its title and as its body, so one string can check both.
    for (const auto& [name, title] :
         {std::pair{"Pelmora_C.html", "ヘルプ"}, std::pair{"Pelmora_C_en.html", "Help"}}) {
        QFile file(QString::fromStdString((dir.path() / name).string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<html><head><title>%1</title></head><body>%1</body></html>")
                       .arg(QString::fromUtf8(title))
                       .toUtf8());
    }
    pelmora::ui::HelpViewer help(nullptr);
    ApplyLanguage(QStringLiteral("ja"));
    help.ShowHelp(nullptr, helpFile);
    ASSERT_NE(help.Window(), nullptr);
    EXPECT_EQ(help.Window()->windowTitle(), QStringLiteral("ヘルプ"));
    // Japanese is already showing, so English comes first and each pass is a real change.
    for (const auto& [code, title] : {std::pair{"en", "Help"}, std::pair{"ja", "ヘルプ"}}) {
        ApplyLanguage(QString::fromLatin1(code));
        // Polls for up to two seconds until title and body both match; a window that changed only
        // its title would fail. The capture makes its own QString because C++17 lambdas cannot
        // capture a structured binding.
        EXPECT_TRUE(QTest::qWaitFor(
            [&help, title = QString::fromUtf8(title)] {
                return help.Window()->windowTitle() == title &&
                       help.Window()->toPlainText().trimmed() == title;
            },
            2000))
            << code;
    }
}

namespace {

// A language whose panel captions are far longer than English's.
class LongCaptions : public QTranslator {
  public:
    // A QTranslator with no file loaded counts as empty, and installTranslator refuses an empty
    // one without announcing any language change.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        // A null string sends Qt on to the next translator and at last to the source text, so the
        // other windows keep their wording.
        if (QByteArray(context) != "pelmora::ui::ControlPanel") {
            return {};
        }
        // A source text "abc" becomes "Übersetzung von ABC und mehr".
        return QStringLiteral("Übersetzung von ") + QString::fromUtf8(source).toUpper() +
               QStringLiteral(" und mehr");
    }
};

}  // namespace

TEST_F(Language, LongerCaptionsWidenThePanelAndNothingIsCutOrCovered) {
    Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")});
    v.Show();
    v.ChooseEntry(kThreeSlots);
    const int designed = v.Panel().width();
    LongCaptions longer;
    // Qt asks the translator installed last first, so this one goes before any that is already in
    // force.
    QCoreApplication::installTranslator(&longer);
    QCoreApplication::processEvents();
    // Declared after the translator, so the guard runs first and Qt never holds a pointer to a
    // destroyed one.
    const auto undo = qScopeGuard([&] { QCoreApplication::removeTranslator(&longer); });

    EXPECT_GT(v.Panel().width(), designed);
    ExpectCaptionsFit(v);
    // The text is passed separately because QWidget itself has none; this way a check box and a
    // label can share the test.
    auto fits = [](const QWidget* w, const QString& text) {
        return QFontMetrics(w->font()).horizontalAdvance(text) <= w->width();
    };
    EXPECT_TRUE(fits(v.AnimationBox(), v.AnimationBox()->text()));
    // The headings stand each over its own column, in order, whole and apart.
    const QRect panel = v.Panel().rect();
    // A null rectangle intersects nothing, so the first heading passes the overlap check below.
    QRect previous;
    for (QSlider* slider : {v.FaceSlider(0), v.EyeSlider(0), v.MouthSlider(0)}) {
        QLabel* heading = nullptr;
        for (auto* label : v.Panel().findChildren<QLabel*>()) {
            // Labels and sliders may have different parents, so both are mapped to the panel's
            // coordinates before they are compared.
            const QRect box(label->mapTo(&v.Panel(), QPoint()), label->size());
            const QRect column(slider->mapTo(&v.Panel(), QPoint()), slider->size());
            // The row captions start with the same word, so a heading is known by its place:
            // wholly above the slider and centred on the same column of pixels.
            if (label->text().startsWith(QStringLiteral("Übersetzung")) &&
                box.bottom() < column.top() && box.center().x() == column.center().x()) {
                heading = label;
            }
        }
        ASSERT_NE(heading, nullptr) << "a heading centred over each column";
        const QRect box(heading->mapTo(&v.Panel(), QPoint()), heading->size());
        EXPECT_TRUE(fits(heading, heading->text()));
        EXPECT_TRUE(panel.contains(box));
        EXPECT_FALSE(box.intersects(previous));
        // Kept for the next pass, where the heading to the right must not touch this one.
        previous = box;
    }
}
