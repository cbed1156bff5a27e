// The interface's language: chosen from the user's languages, switched from the
// menu at once in every window, remembered, and followed by Qt's own dialogs and
// the help.
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>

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
    ~LanguageRestorer() { ApplyLanguage(language_); }

  private:
    QString language_ = CurrentLanguage();
};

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
        auto* caption = v.Row(slot)->findChild<QLabel*>();
        ASSERT_NE(caption, nullptr);
        const int text = QFontMetrics(caption->font()).horizontalAdvance(caption->text());
        EXPECT_LE(text, caption->width()) << caption->text().toStdString();
        EXPECT_GE(v.FaceSlider(slot)->x(), caption->x() + text) << caption->text().toStdString();
    }
}

}  // namespace

class Language : public UiTest {};

TEST_F(Language, TheUsersFirstLanguageChoosesAndEnglishIsTheRest) {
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
    EXPECT_EQ(ApplyLanguage(QStringLiteral("xx")), QStringLiteral("en"));
    EXPECT_EQ(CurrentLanguage(), QStringLiteral("en"));
}

TEST_F(Language, TheMenuSwitchesEveryWindowAtOnceAndTheChoiceIsKept) {
    LanguageRestorer restore;
    const auto settings = data.ProgramFolder() / "pelmora.ini";
    const int designedWidth = pelmora::ui::Px(258);
    {
        Viewer v(data.ProgramFolder(), {data.GamePath("Nc10.bin")}, nullptr, settings);
        v.Show();
        v.Action("language_enAction")->trigger();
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
        EXPECT_TRUE(v.fakes.messages.boxes[0].text.startsWith(
            QStringLiteral("Cannot open the file Nc99.bin\n")))
            << v.fakes.messages.boxes[0].text.toStdString();
        // Qt's own dialogs are written in English.
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"),
                  QStringLiteral("Look in:"));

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

        v.Action("language_enAction")->trigger();
        v.Action("closeAction")->trigger();
    }
    EXPECT_EQ(QSettings(QString::fromStdString(settings.string()), QSettings::IniFormat)
                  .value("view/language"),
              QStringLiteral("en"));
    // The next run starts in the kept language, whatever the system's.
    ApplyLanguage(QStringLiteral("ja"));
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
    QFile(japanese).open(QIODevice::WriteOnly);
    ApplyLanguage(QStringLiteral("en"));
    EXPECT_EQ(pelmora::ui::HelpViewer::DocumentFor(helpFile), japanese) << "no English one yet";
    QFile(english).open(QIODevice::WriteOnly);
    EXPECT_EQ(pelmora::ui::HelpViewer::DocumentFor(helpFile), english);
    ApplyLanguage(QStringLiteral("ja"));
    EXPECT_EQ(pelmora::ui::HelpViewer::DocumentFor(helpFile), japanese);
}

TEST_F(Language, TheOpenHelpWindowFollowsAChangeAtOnce) {
    LanguageRestorer restore;
    fixture::TempDir dir;
    const QString helpFile = QString::fromStdString((dir.path() / "Pelmora_C.html").string());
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
    for (const auto& [code, title] : {std::pair{"en", "Help"}, std::pair{"ja", "ヘルプ"}}) {
        ApplyLanguage(QString::fromLatin1(code));
        EXPECT_TRUE(QTest::qWaitFor(
            [&help, title = QString::fromUtf8(title)] {
                return help.Window()->windowTitle() == title &&
                       help.Window()->toPlainText().trimmed() == title;
            },
            2000))
            << code;
    }
}
