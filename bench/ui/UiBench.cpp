// The viewer on the demo data: from the windows' creation to the first shown
// picture, a full load from the spin button, one blink frame at 400 % on the
// largest entry, and the longest time the GUI thread is busy while three
// characters blink.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>

#include <time.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMimeData>
#include <QTimer>

#include "data/Catalog.h"
#include "ui/GalleryWindow.h"
#include "ui/MainWindow.h"
#include "ui/ViewerWindows.h"
#include "ui/platform/FontSetup.h"
#include "ui/platform/ViewerStyle.h"

using namespace pelmora::ui;

namespace {

// Services that ask nothing and show nothing.
class Quiet : public Messages,
              public FileDialogs,
              public Clipboard,
              public Clock,
              public Cursor,
              public Help {
  public:
    void Beep() override {}
    void WarningBeep() override {}
    void Warning(QWidget*, const QString&, const QString& text) override { Fail(text); }
    void Error(QWidget*, const QString&, const QString& text) override { Fail(text); }
    bool Confirm(QWidget*, const QString&, const QString&) override { return true; }
    std::optional<QString> OpenFile(QWidget*, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<SaveChoice> SaveFile(QWidget*, const QString&, const QStringList&, int) override {
        return std::nullopt;
    }
    void SetMimeData(std::unique_ptr<QMimeData>) override {}
    int64_t Now() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void BeginWait() override {}
    void EndWait() override {}
    void ShowHelp(QWidget*, const QString&) override {}
    void CloseHelp() override {}

    // Settings in a file of the benchmark's own, never the user's, and none kept
    // from the run before.
    Platform Services() {
        std::error_code error;
        std::filesystem::remove(settings_, error);
        return {this, this, this, this, this, this, PELMORA_PROGRAM_DIR, {}, settings_};
    }

  private:
    static void Fail(const QString& text) { qFatal("the viewer reported: %s", qPrintable(text)); }
    std::filesystem::path settings_ =
        std::filesystem::temp_directory_path() / "pelmora-bench-ui" / "pelmora.ini";
};

const QString kDemoFile = QStringLiteral(PELMORA_DEMO_DIR "/Nc10.bin");

void ShowAndWait(MainWindow& main) {
    main.show();
    while (!main.Started()) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// The entry with the largest picture, and its size in tiles.
int LargestEntry(int& tiles) {
    auto catalog = pelmora::Catalog::Open(PELMORA_PROGRAM_DIR "/Pelmora.dat");
    int best = 0;
    tiles = 0;
    for (int i = 0; i < pelmora::kEntryCount; ++i) {
        pelmora::Layout layout;
        catalog.ReadLayout(i, layout);
        const int area = layout.tilesWide * layout.tilesHigh;
        if (area > tiles) {
            tiles = area;
            best = i;
        }
    }
    return best;
}

// A viewer on the demo folder with the largest entry loaded.
struct Loaded {
    Quiet quiet;
    ViewerWindows windows{quiet.Services(), {kDemoFile}};
    int entry = 0;
    int tiles = 0;

    Loaded() {
        ShowAndWait(windows.Main());
        entry = LargestEntry(tiles);
        windows.Session().ChooseEntry(entry);
    }
};

void BM_StartToFirstPicture(benchmark::State& state) {
    Quiet quiet;
    for (auto _ : state) {
        ViewerWindows windows(quiet.Services(), {kDemoFile});
        ShowAndWait(windows.Main());
        if (!windows.Session().Loaded()) {
            state.SkipWithError("nothing loaded");
        }
    }
}
BENCHMARK(BM_StartToFirstPicture)->Unit(benchmark::kMillisecond);

void BM_SpinButtonLoad(benchmark::State& state) {
    Loaded viewer;
    auto& session = viewer.windows.Session();
    // Each step loads the largest entry again: from the entry beside it, one step
    // of the spin button brings it back.
    const bool fromBelow = viewer.entry > 0;
    for (auto _ : state) {
        if (fromBelow) {
            session.SelectEntry(viewer.entry - 1);
            session.NextEntry();
        } else {
            session.SelectEntry(viewer.entry + 1);
            session.PreviousEntry();
        }
    }
    state.SetLabel("entry " + std::to_string(viewer.entry) + ", " +
                   std::to_string(session.LoadedPortrait().Width()) + " x " +
                   std::to_string(session.LoadedPortrait().Height()) + " pixels");
}
BENCHMARK(BM_SpinButtonLoad)->Unit(benchmark::kMillisecond);

void BM_BlinkFrameAt400(benchmark::State& state) {
    Loaded viewer;
    auto& session = viewer.windows.Session();
    viewer.windows.Main().findChild<QAction*>(QStringLiteral("zoom400Action"))->trigger();
    int frame = 1;
    for (auto _ : state) {
        session.ShowEyeFrame(0, frame);
        frame = 1 - frame;
    }
    state.SetLabel(std::to_string(session.LoadedPortrait().Width()) + " x " +
                   std::to_string(session.LoadedPortrait().Height()) + " pixels at 400 %");
}
BENCHMARK(BM_BlinkFrameAt400)->Unit(benchmark::kMicrosecond);

// The application times every event it hands out from the event loop, in the
// GUI thread's processor time, while `measuring` is on: the longest is the
// longest the thread was busy at a stretch. Processor time leaves out the time
// other processes of a loaded machine took the processor.
class TimedApplication : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (!measuring || depth_ > 0) {
            return QApplication::notify(receiver, event);
        }
        ++depth_;
        const double start = ThreadMilliseconds();
        const bool done = QApplication::notify(receiver, event);
        longestEvent = std::max(longestEvent, ThreadMilliseconds() - start);
        --depth_;
        return done;
    }

    static double ThreadMilliseconds() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }

    bool measuring = false;
    double longestEvent = 0;

  private:
    int depth_ = 0;
};

// An entry of three characters whose faces all blink, with animation on: the
// event loop runs until each of them has blinked once. Reported: the longest
// event the GUI thread handled (a timer's blink step with its drawing, a
// paint, in processor time), and the longest a 1 ms timer came late on the
// wall clock, which on a loaded machine also holds the time other processes
// had the processor.
void BM_BlinkStallThreeCharacters(benchmark::State& state) {
    Loaded viewer;
    auto& session = viewer.windows.Session();
    int entry = -1;
    for (int i = 0; i < pelmora::kEntryCount && entry < 0; ++i) {
        session.ChooseEntry(i);
        if (session.Rows() == 3 && session.Range(0).eye > 0 && session.Range(1).eye > 0 &&
            session.Range(2).eye > 0) {
            entry = i;
        }
    }
    if (entry < 0) {
        state.SkipWithError("no demo entry has three blinking characters");
        return;
    }
    struct Ends : pelmora::session::SessionListener {
        std::set<int> blinked;
        int frames = 0;
        void EyesDrawn(int slot, int frame, pelmora::PixelRect) override {
            ++frames;
            if (frame == 0) {
                blinked.insert(slot);
            }
        }
    } ends;
    auto* app = static_cast<TimedApplication*>(QCoreApplication::instance());
    double longest = 0;
    int frames = 0;
    for (auto _ : state) {
        session.SetAnimation(false);
        session.AddListener(ends);
        ends.blinked.clear();
        ends.frames = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QElapsedTimer clock;
        int64_t last = 0;
        double gap = 0;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const int64_t now = clock.nsecsElapsed();
            gap = std::max(gap, static_cast<double>(now - last) / 1e6 - 1.0);
            last = now;
        });
        session.SetAnimation(true);
        clock.start();
        tick.start(1);
        app->longestEvent = 0;
        app->measuring = true;
        while (ends.blinked.size() < 3) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        app->measuring = false;
        tick.stop();
        session.RemoveListener(ends);
        longest = std::max(longest, gap);
        frames += ends.frames;
    }
    session.SetAnimation(false);
    state.counters["longest_event_ms"] = app->longestEvent;
    state.counters["longest_tick_late_ms"] = longest;
    state.counters["eye_frames"] = frames;
    state.SetLabel("entry " + std::to_string(entry));
}
BENCHMARK(BM_BlinkStallThreeCharacters)->Iterations(1)->Unit(benchmark::kMillisecond);

// View › Gallery on the demo folder's 147 entries: from the command to the
// moment every thumbnail in view is drawn (the first screenful), then to the
// last one.
void BM_GalleryFirstScreenful(benchmark::State& state) {
    Quiet quiet;
    double all = 0;
    int inView = 0;
    for (auto _ : state) {
        ViewerWindows windows(quiet.Services(), {kDemoFile});
        ShowAndWait(windows.Main());
        QElapsedTimer clock;
        clock.start();
        windows.Main().findChild<QAction*>(QStringLiteral("galleryAction"))->trigger();
        GalleryWindow* gallery = windows.Main().Gallery();
        QListWidget* list = gallery->List();
        std::set<int> shown;
        QObject::connect(gallery, &GalleryWindow::ThumbnailShown,
                         [&shown](int entry) { shown.insert(entry); });
        std::vector<int> visible;
        for (int row = 0; row < list->count(); ++row) {
            if (list->visualItemRect(list->item(row)).intersects(list->viewport()->rect())) {
                visible.push_back(row);
            }
        }
        auto allIn = [&] {
            return std::all_of(visible.begin(), visible.end(),
                               [&shown](int row) { return shown.count(row) > 0; });
        };
        while (!allIn()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        while (static_cast<int>(shown.size()) < list->count()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        all = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        inView = static_cast<int>(visible.size());
    }
    state.counters["in_view"] = inView;
    state.counters["all_147_ms"] = all;
}
BENCHMARK(BM_GalleryFirstScreenful)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Options › Language with a picture shown: every window retranslated, the panel
// and the main window fitted to their new captions.
void BM_SwitchLanguage(benchmark::State& state) {
    Loaded viewer;
    auto& main = viewer.windows.Main();
    QAction* english = main.findChild<QAction*>(QStringLiteral("language_enAction"));
    QAction* japanese = main.findChild<QAction*>(QStringLiteral("language_jaAction"));
    bool toEnglish = true;
    for (auto _ : state) {
        (toEnglish ? english : japanese)->trigger();
        QApplication::processEvents();
        toEnglish = !toEnglish;
    }
}
BENCHMARK(BM_SwitchLanguage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TimedApplication app(argc, argv);
    QApplication::setStyle(pelmora::ui::NewViewerStyle());
    QApplication::setFont(UiFont(Px(18)));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
