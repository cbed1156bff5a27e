// Fakes of the platform services: they record what the windows asked for and answer
// as the test says.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QMimeData>
#include <QString>

#include "ViewerData.h"
#include "ui/platform/Platform.h"

namespace uitest {

using pelmora::ui::SaveChoice;

struct Box {
    QString kind;  // "warning", "error" or "confirm"
    QString caption;
    QString text;
    // Whether the box's window was on the screen when the box was asked for.
    bool overShownWindow = false;
};

bool OnScreen(const QWidget* window);

class FakeMessages : public pelmora::ui::Messages {
  public:
    void Beep() override { ++beeps; }
    void WarningBeep() override { ++warningBeeps; }
    void Warning(QWidget* parent, const QString& caption, const QString& text) override {
        boxes.push_back({QStringLiteral("warning"), caption, text, OnScreen(parent)});
    }
    void Error(QWidget*, const QString& caption, const QString& text) override {
        boxes.push_back({QStringLiteral("error"), caption, text});
    }
    bool Confirm(QWidget*, const QString& caption, const QString& text) override {
        boxes.push_back({QStringLiteral("confirm"), caption, text});
        return confirmAnswer;
    }

    int beeps = 0;
    int warningBeeps = 0;
    std::vector<Box> boxes;
    bool confirmAnswer = true;
};

struct SaveCall {
    QString fileName;
    QStringList filters;
    int filterIndex = 0;
};

class FakeDialogs : public pelmora::ui::FileDialogs {
  public:
    std::optional<QString> OpenFile(QWidget*, const QString& fileName,
                                    const QString& nameFilter) override;
    std::optional<SaveChoice> SaveFile(QWidget*, const QString& fileName,
                                       const QStringList& nameFilters, int filterIndex) override;

    // Answers, taken in order; an empty name, or an empty queue, cancels.
    std::deque<QString> openAnswers;
    std::deque<SaveChoice> saveAnswers;
    std::vector<QString> openProposed;
    std::vector<QString> openFilters;
    std::vector<SaveCall> saveCalls;
};

class FakeClipboard : public pelmora::ui::Clipboard {
  public:
    void SetMimeData(std::unique_ptr<QMimeData> mime) override { data = std::move(mime); }
    std::unique_ptr<QMimeData> data;
};

using viewertest::FakeClock;

class FakeCursor : public pelmora::ui::Cursor {
  public:
    void BeginWait() override {
        ++depth;
        ++waits;
    }
    void EndWait() override { --depth; }
    int depth = 0;
    int waits = 0;
};

class FakeHelp : public pelmora::ui::Help {
  public:
    void ShowHelp(QWidget*, const QString& document) override { calls.push_back(document); }
    void CloseHelp() override { calls.emplace_back(QStringLiteral("closed")); }
    // The documents shown, and "closed" for each close.
    std::vector<QString> calls;
};

struct FakePlatform {
    FakeMessages messages;
    FakeDialogs dialogs;
    FakeClipboard clipboard;
    FakePlatform() {
        // The viewer's timer waits in real time for the clock's next change.
        clock.source = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    }

    FakeClock clock;
    FakeCursor cursor;
    FakeHelp help;

    pelmora::ui::Platform Platform(const std::filesystem::path& programFolder) {
        // The settings beside the test's catalog, never the user's.
        return {&messages,     &dialogs, &clipboard,
                &clock,        &cursor,  &help,
                programFolder, {},       programFolder / "pelmora.ini"};
    }
};

}  // namespace uitest
