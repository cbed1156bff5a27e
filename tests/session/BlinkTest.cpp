// The blink as a timed state machine: the sequence of frames and countdowns on a
// fake clock, the holds of a late caller, the intervals, which slots blink, what
// an action does to a blink on the screen, and the agreement with the saved loop.
#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

#include "SessionFixture.h"
#include "data/BlinkSchedule.h"
#include "encode/SaveFormats.h"

using namespace sessiontest;

namespace {

class Blink : public SessionTest {
  protected:
    Blink() {
        heard.onEyes = [this](int slot, int frame) {
            shown.push_back({clock.now, slot, frame, Pixel(eyeX, eyeY)});
        };
    }

    // Moves the clock to each next change and advances the session there, as a
    // front end's timer does, `late` ms after it was due, until `until`.
    void RunUntil(int64_t until, int64_t late = 0) {
        for (std::optional<int64_t> next; (next = session.NextChange()) && *next <= until;) {
            const int64_t now = std::max(clock.now, *next + late);
            // Nothing happens before it is due.
            if (*next > clock.now) {
                clock.now = *next - 1;
                const size_t before = shown.size();
                session.Advance(clock.now);
                ASSERT_EQ(shown.size(), before);
            }
            clock.now = now;
            session.Advance(now);
        }
    }

    struct Frame {
        int64_t at;
        int slot;
        int frame;
        uint8_t pixel;  // the pixel at (eyeX, eyeY) once it was drawn
    };
    std::vector<Frame> shown;
    int eyeX = 0;
    int eyeY = 0;

    std::array<bool, 3> BlinkingSlots() const {
        return {session.Blinking(0), session.Blinking(1), session.Blinking(2)};
    }
};

std::string Text(const std::vector<std::string>& words) {
    std::ostringstream out;
    for (const std::string& w : words) {
        out << (out.tellp() > 0 ? " " : "") << w;
    }
    return out.str();
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST_F(Blink, ThreeSlotsBlinkInTheRecordedSequence) {
    // Slot 2 is switched on at 64 ms so that its first deadline falls on slot 0's;
    // later, slot 1 falls due during slot 2's blink at 8746. Each entry is
    // "time slot.frame"; every frame stays 31 ms, the first reading past 30.
    Show(kThreeSlots);
    clock.now = 0;
    session.SetAnimation(true);
    EXPECT_EQ(session.BlinkInterval(0), 1872);
    EXPECT_EQ(session.BlinkInterval(1), 2135);
    EXPECT_EQ(session.BlinkInterval(2), 1808);
    clock.now = 64;
    session.SetFace(2, 1);
    heard.heard.clear();
    RunUntil(30'000);

    std::vector<std::string> seen;
    for (const Frame& f : shown) {
        seen.push_back(std::to_string(f.at) + " " + std::to_string(f.slot) + "." +
                       std::to_string(f.frame));
    }
    EXPECT_EQ(Text(seen),
              "1872 0.1 1903 0.2 1934 0.0 1934 2.1 1965 2.2 1996 2.0 2135 1.1 2166 1.2 2197 1.0 "
              "2772 1.1 2803 1.2 2834 1.0 4063 1.1 4094 1.2 4125 1.0 5606 2.1 5637 2.2 5668 2.0 "
              "6673 0.1 6704 0.2 6735 0.0 7660 0.1 7691 0.2 7722 0.0 8746 2.1 8777 2.2 8808 2.0 "
              "8808 1.1 8839 1.2 8870 1.0 12120 2.1 12151 2.2 12182 2.0 13179 0.1 13210 0.2 "
              "13241 0.0 13914 1.1 13945 1.2 13976 1.0 14593 0.1 14624 0.2 14655 0.0 15577 1.1 "
              "15608 1.2 15639 1.0 16057 2.1 16088 2.2 16119 2.0 16281 0.1 16312 0.2 16343 0.0 "
              "17273 0.1 17304 0.2 17335 0.0 19523 1.1 19554 1.2 19585 1.0 19645 2.1 19676 2.2 "
              "19707 2.0 21855 0.1 21886 0.2 21917 0.0 22334 1.1 22365 1.2 22396 1.0 23114 2.1 "
              "23145 2.2 23176 2.0 24664 2.1 24695 2.2 24726 2.0 25154 1.1 25185 1.2 25216 1.0 "
              "26922 0.1 26953 0.2 26984 0.0 27661 2.1 27692 2.2 27723 2.0 27889 1.1 27920 1.2 "
              "27951 1.0 29728 0.1 29759 0.2 29790 0.0");
    // The front end hears of each step, to arm its timer again.
    EXPECT_EQ(std::count(heard.heard.begin(), heard.heard.end(), "BlinkScheduleChanged"),
              static_cast<std::ptrdiff_t>(shown.size() - 2))
        << "two pairs share a moment";
}

TEST_F(Blink, EveryFrameStaysItsHoldFromWhenItWasShownHoweverLateTheCaller) {
    for (const int64_t late : {0, 1, 7, 100, 5000}) {
        clock.now = 1000;
        Show(kSixEyes);
        shown.clear();
        session.SetAnimation(true);
        const int64_t due = 1000 + session.BlinkInterval(0);
        EXPECT_EQ(session.BlinkDeadline(0), due);
        EXPECT_EQ(session.NextChange(), due);
        RunUntil(due + 1000 + 6 * late, late);

        ASSERT_EQ(shown.size(), 6u) << "late " << late;
        EXPECT_EQ(shown[0].at, due + late);
        for (int i = 0; i < 6; ++i) {
            const Frame& f = shown[static_cast<size_t>(i)];
            const int frame = i < 5 ? i + 1 : 0;
            EXPECT_EQ(f.frame, frame) << "late " << late;
            EXPECT_EQ(f.pixel, EyePixel(0, 0, frame)) << "late " << late;
            if (i > 0) {
                EXPECT_EQ(f.at - shown[static_cast<size_t>(i - 1)].at, 31 + late)
                    << "late " << late;
            }
        }
        // The next countdown runs from the open eyes; no blink is on the screen.
        EXPECT_EQ(session.BlinkingSlot(), -1);
        EXPECT_TRUE(session.Blinking(0));
        const int interval = session.BlinkInterval(0);
        EXPECT_GE(interval, 500);
        EXPECT_LT(interval, 5500);
        EXPECT_EQ(session.BlinkDeadline(0), shown.back().at + interval);
    }
}

TEST_F(Blink, IntervalsAreTheSameInEveryRun) {
    auto intervals = [&] {
        pelmora::session::ViewerSession s(clock);
        s.OpenCatalog({data.ProgramFolder()});
        std::vector<int> list;
        for (int slot = 0; slot < 3; ++slot) {
            list.push_back(s.BlinkInterval(slot));
            EXPECT_GE(s.BlinkInterval(slot), 1000);
            EXPECT_LT(s.BlinkInterval(slot), 6000);
            EXPECT_FALSE(s.Blinking(slot));
        }
        s.SelectEntry(kSixEyes);
        s.OpenCharFile(data.GameFolder() / "Nc14.bin");
        s.SetAnimation(true);
        for (int i = 0; i < 3; ++i) {
            // Each blink begins, steps and ends at the clock's next change.
            for (int step = 0; step < 7; ++step) {
                clock.now = *s.NextChange();
                s.Advance(clock.now);
            }
            list.push_back(s.BlinkInterval(0));
        }
        return list;
    };
    const std::vector<int> first = intervals();
    EXPECT_EQ(first, intervals());
    EXPECT_NE(first[0], first[1]);
}

TEST_F(Blink, ABlinkLeavesTheOpenEyesUntilTheNextComposition) {
    Show(kOneSlot);
    session.SetAnimation(true);
    session.SetEye(0, 2);
    eyeX = eyeY = 8;
    RunUntil(*session.NextChange() + 100);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(Pixel(8, 8), EyePixel(0, 0, 0));
    EXPECT_EQ(session.SlotPose(0).eye, 2) << "the pose stays";
    session.SetMouth(0, 1);
    EXPECT_EQ(Pixel(8, 8), EyePixel(0, 0, 2));
}

TEST_F(Blink, AnActionDuringABlinkEndsItFirst) {
    // Whatever the user does while eye frame 2 is on the screen, the blink ends
    // as one that runs through does (frame 0, the next countdown from now), and
    // then the action takes effect on the open eyes.
    fixture::TempDir out;
    using Action = std::function<void(pelmora::session::ViewerSession&)>;
    const std::filesystem::path saved = out.path() / "pic.bmp";
    const std::filesystem::path loop = out.path() / "loop.gif";
    using Heard = std::vector<std::string>;
    const Heard ends{"EyesDrawn 0 0", "BlinkScheduleChanged"};
    auto then = [&ends](const char* next) {
        Heard h = ends;
        h.push_back(next);
        return h;
    };
    struct Case {
        const char* what;
        Action action;
        Heard first;  // what is heard first
    } cases[] = {
        {"face", [](auto& s) { s.SetFace(0, 0); }, then("SlotChanged 0")},
        {"eye", [](auto& s) { s.SetEye(0, 1); }, then("PictureComposed")},
        {"mouth", [](auto& s) { s.SetMouth(0, 1); }, then("PictureComposed")},
        {"zoom", [](auto& s) { s.SetZoom(2); }, then("ZoomChanged")},
        {"animation off", [](auto& s) { s.SetAnimation(false); }, then("BlinkScheduleChanged")},
        // Selecting an entry changes nothing on the screen; its load does.
        {"entry",
         [](auto& s) { s.ChooseEntry(kOneSlot); },
         {"EntrySelected", "EyesDrawn 0 0", "BlinkScheduleChanged", "Busy"}},
        {"save", [&](auto& s) { s.Save(saved.string(), pelmora::kSaveFormats[0]); }, then("Busy")},
        {"blink loop", [&](auto& s) { s.SaveBlinkLoop(loop.string()); }, then("Busy")},
        {"copy", [](auto& s) { s.Copy(); }, then("Busy")},
    };
    for (const Case& c : cases) {
        Show(kOneSlot);
        clock.now = 0;
        session.SetAnimation(true);
        clock.now = *session.NextChange();
        session.Advance(clock.now);
        clock.now += 31;
        session.Advance(clock.now);
        ASSERT_EQ(session.BlinkingSlot(), 0);
        ASSERT_EQ(Pixel(8, 8), EyePixel(0, 0, 2));
        const int64_t at = clock.now + 12;  // frame 2 stays until clock.now + 31
        clock.now = at;
        heard.heard.clear();

        c.action(session);
        ASSERT_GE(heard.heard.size(), c.first.size()) << c.what;
        EXPECT_EQ(Heard(heard.heard.begin(), heard.heard.begin() + c.first.size()), c.first)
            << c.what;
        EXPECT_EQ(session.BlinkingSlot(), -1) << c.what;
        if (session.Animation()) {
            EXPECT_EQ(session.BlinkDeadline(0), at + session.BlinkInterval(0)) << c.what;
        }
        // The frame's step does not come afterwards.
        session.Advance(at + 31);
        EXPECT_EQ(heard.heard.end(),
                  std::find(heard.heard.begin(), heard.heard.end(), "EyesDrawn 0 1"))
            << c.what;
    }

    // The saved picture shows the open eyes, as a save after the blink shows them.
    const std::vector<uint8_t> duringBlink = ReadAll(saved);
    Show(kOneSlot);
    session.SetAnimation(true);
    RunUntil(*session.NextChange() + 100);
    session.Save(saved.string(), pelmora::kSaveFormats[0]);
    EXPECT_EQ(ReadAll(saved), duringBlink);
    EXPECT_FALSE(duringBlink.empty());
}

TEST_F(Blink, EyeFramesTellTheirAreaAndChangeNothingElse) {
    Show(kLarge);
    const pelmora::Image before = session.Picture();
    session.ShowEyeFrame(0, 2);
    // The eye area: 4 x 2 tiles at tile (10, 10).
    const pelmora::PixelRect eyes{80, 80, 32, 16};
    ASSERT_EQ(heard.areas.size(), 1u);
    EXPECT_EQ(heard.areas[0].x, eyes.x);
    EXPECT_EQ(heard.areas[0].y, eyes.y);
    EXPECT_EQ(heard.areas[0].w, eyes.w);
    EXPECT_EQ(heard.areas[0].h, eyes.h);
    int changed = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (session.Picture().Row(y)[x] != before.Row(y)[x]) {
                ++changed;
                ASSERT_TRUE(x >= eyes.x && x < eyes.x + eyes.w && y >= eyes.y &&
                            y < eyes.y + eyes.h)
                    << x << "," << y;
            }
        }
    }
    EXPECT_EQ(changed, eyes.w * eyes.h);
    EXPECT_EQ(session.Screen().pixels.size(), 320u * 240u);

    // A face without eye frames may name any rectangle; nothing is drawn from it.
    session.ChooseEntry(kOneSlot);
    session.SetFace(0, 2);
    const pelmora::Image composed = session.Picture();
    session.ShowEyeFrame(0, 0);
    EXPECT_EQ(session.Picture(), composed);
}

TEST_F(Blink, AnimationFollowsTheEntrysSlotsAndEyeFrames) {
    using Flags = std::array<bool, 3>;
    Show(kOneSlot);
    EXPECT_EQ(BlinkingSlots(), (Flags{false, false, false})) << "off at the start";

    session.ChooseEntry(kThreeSlots);
    session.SetAnimation(true);
    EXPECT_EQ(BlinkingSlots(), (Flags{true, true, false})) << "slot 2 has a single eye frame";

    // A face with eye frames switches the slot on; one without keeps it as it is.
    session.SetFace(2, 1);
    EXPECT_EQ(BlinkingSlots(), (Flags{true, true, true}));
    session.SetFace(2, 0);
    EXPECT_EQ(session.Range(2).eye, 0);
    EXPECT_EQ(BlinkingSlots(), (Flags{true, true, true}));

    session.ChooseEntry(kOneSlot);
    EXPECT_EQ(BlinkingSlots(), (Flags{true, false, false})) << "only slot 0 is left";

    session.SetAnimation(false);
    EXPECT_EQ(BlinkingSlots(), (Flags{false, false, false}));
    EXPECT_FALSE(session.NextChange());
    session.SetFace(0, 1);  // a single eye frame
    session.SetAnimation(true);
    EXPECT_EQ(BlinkingSlots(), (Flags{false, false, false})) << "nothing to blink";
    EXPECT_FALSE(session.NextChange());
}

TEST_F(Blink, ASlotLeftWithOneEyeFrameShowsItsOpenEyesWhenItsCountdownRunsOut) {
    Show(kThreeSlots);
    session.SetFace(2, 1);
    clock.now = 0;
    session.SetAnimation(true);
    session.SetFace(2, 0);
    const int64_t due = *session.BlinkDeadline(2);
    RunUntil(due);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().at, due);
    EXPECT_EQ(shown.back().slot, 2);
    EXPECT_EQ(shown.back().frame, 0);
    EXPECT_EQ(session.BlinkDeadline(2), due + session.BlinkInterval(2));
}

TEST_F(Blink, ChangesOfPoseKeepRunningCountdownsAndSwitchingOnStartsAfresh) {
    Show(kThreeSlots);
    clock.now = 100;
    session.SetAnimation(true);
    const auto first = session.BlinkDeadline(0);
    const auto second = session.BlinkDeadline(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, 100 + session.BlinkInterval(0));
    EXPECT_EQ(session.NextChange(), std::min(*first, *second));
    // A new face with eye frames switches its slot on again; that changes no deadline.
    clock.now = 600;
    session.SetFace(1, 1);
    session.SetEye(0, 1);
    session.SetZoom(2);
    EXPECT_EQ(session.BlinkDeadline(0), first);
    EXPECT_EQ(session.BlinkDeadline(1), second);
    // Off and on again: the countdowns start from the clock's time then.
    session.SetAnimation(false);
    EXPECT_FALSE(session.BlinkDeadline(0));
    clock.now = 700;
    session.SetAnimation(true);
    EXPECT_EQ(session.BlinkDeadline(0), 700 + session.BlinkInterval(0));
    EXPECT_EQ(session.BlinkDeadline(1), 700 + session.BlinkInterval(1));
}

TEST_F(Blink, TheSavedLoopBlinksTheSlotsInTheSessionsOrder) {
    // The loop holds each frame 30 ms where the screen holds it 31, so its blinks
    // come a little earlier; they are the same blinks of the same slots, with the
    // same intervals between a blink's end and the slot's next one.
    Show(kThreeSlots);
    clock.now = 0;
    session.SetAnimation(true);
    std::array<int, pelmora::kMaxSlots> frames{};
    for (int s = 0; s < pelmora::kMaxSlots; ++s) {
        frames[static_cast<size_t>(s)] = session.Range(s).eye;
    }
    ASSERT_EQ(frames, (std::array<int, pelmora::kMaxSlots>{2, 2, 0}));
    const std::vector<pelmora::blink::Blink> planned = pelmora::blink::PlanBlinks(frames, 40'000);
    ASSERT_GT(planned.size(), 8u);
    RunUntil(60'000);

    struct Run {
        int slot;
        int64_t start;
        int64_t end;
    };
    std::vector<Run> screen;
    for (const Frame& f : shown) {
        if (f.frame == 1) {
            screen.push_back({f.slot, f.at, 0});
        } else if (f.frame == 0) {
            screen.back().end = f.at;
        }
    }
    ASSERT_GE(screen.size(), planned.size());
    std::array<int64_t, pelmora::kMaxSlots> planEnd{}, screenEnd{};
    for (size_t i = 0; i < planned.size(); ++i) {
        const auto& p = planned[i];
        const Run& r = screen[i];
        ASSERT_EQ(r.slot, p.slot) << "blink " << i;
        EXPECT_EQ(r.end - r.start, 31 * p.frames);
        const size_t s = static_cast<size_t>(p.slot);
        if (planEnd[s] > 0) {
            EXPECT_EQ(p.start - planEnd[s], r.start - screenEnd[s]) << "blink " << i;
        }
        planEnd[s] = p.End();
        screenEnd[s] = r.end;
    }
}
