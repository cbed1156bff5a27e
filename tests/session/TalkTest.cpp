// The talk as a timed state machine on a fake clock: the same rhythm in every
// session, each slot on its own phase, the holds, the picture on the screen at
// every mouth frame, the kinds of animation, and what an action does to a talk.
#include <algorithm>
#include <set>

#include "SessionFixture.h"
#include "encode/SaveFormats.h"

using namespace sessiontest;
using pelmora::Choice;
using pelmora::Motion;
using pelmora::session::ViewerSession;

namespace {

struct Shown {
    int64_t at;
    int slot;
    bool mouth;  // a mouth frame, else an eye frame
    int frame;
    bool operator==(const Shown&) const = default;
};

// Listens to one session and writes down every frame drawn, with the clock's time.
class Frames : public pelmora::session::SessionListener {
  public:
    explicit Frames(FakeClock& clock) : clock_(clock) {}
    void EyesDrawn(int slot, int frame, pelmora::PixelRect) override {
        shown.push_back({clock_.now, slot, false, frame});
    }
    void MouthDrawn(int slot, int frame, pelmora::PixelRect) override {
        shown.push_back({clock_.now, slot, true, frame});
    }
    std::vector<Shown> shown;

  private:
    FakeClock& clock_;
};

// Moves the clock to each next change and advances the session there, as a
// front end's timer does, until `until`.
void RunUntil(ViewerSession& session, FakeClock& clock, int64_t until) {
    for (std::optional<int64_t> next; (next = session.NextChange()) && *next <= until;) {
        clock.now = std::max(clock.now, *next);
        session.Advance(clock.now);
    }
}

// Entry kThreeSlots with every slot at face 1: three eye frames and two mouth
// frames each, mouth frame 1 a tile taller than frame 0.
void ShowTalkers(ViewerSession& session, const ViewerData& data, Motion motion) {
    session.OpenCatalog({data.ProgramFolder()});
    session.SelectEntry(kThreeSlots);
    session.OpenGameFolder(data.GameFolder());
    for (int s = 0; s < 3; ++s) {
        session.SetFace(s, 1);
    }
    session.SetMotionKind(motion);
    session.SetAnimation(true);
}

class Talk : public SessionTest {};

}  // namespace

TEST_F(Talk, EverySessionTalksAlikeEachSlotOnItsOwnPhaseAndTheScreenIsTheComposedPose) {
    clock.now = 0;
    ShowTalkers(session, data, Motion::Both);
    Frames frames(clock);
    session.AddListener(frames);
    // What the screen must show: the pose with every eye and mouth frame drawn
    // so far; a mouth changes only the area it tells.
    Choice onScreen = session.Pose();
    pelmora::Image before = session.Picture();
    auto check = [&](const char* what) {
        ASSERT_EQ(session.Picture(), pelmora::Compose(session.LoadedPortrait(), onScreen))
            << what << " at " << clock.now;
        before = session.Picture();
    };
    heard.onEyes = [&](int slot, int frame) {
        onScreen[static_cast<size_t>(slot)].eye = frame;
        check("eyes");
    };
    heard.onMouth = [&](int slot, int frame) {
        onScreen[static_cast<size_t>(slot)].mouth = frame;
        const pelmora::PixelRect& area = heard.areas.back();
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 48; ++x) {
                if (session.Picture().Row(y)[x] != before.Row(y)[x]) {
                    ASSERT_TRUE(x >= area.x && x < area.x + area.w && y >= area.y &&
                                y < area.y + area.h)
                        << x << "," << y << " at " << clock.now;
                }
            }
        }
        check("mouth");
    };
    RunUntil(session, clock, 20'000);

    // A second session, switched on at another time, talks alike from then.
    FakeClock otherClock;
    otherClock.now = 5'000;
    ViewerSession other(otherClock);
    Frames otherFrames(otherClock);
    other.AddListener(otherFrames);
    ShowTalkers(other, data, Motion::Both);
    RunUntil(other, otherClock, 25'000);
    ASSERT_EQ(otherFrames.shown.size(), frames.shown.size());
    for (size_t i = 0; i < frames.shown.size(); ++i) {
        Shown moved = otherFrames.shown[i];
        moved.at -= 5'000;
        ASSERT_EQ(moved, frames.shown[i]) << i;
    }

    // Each slot talks in phrases whose frames stay 80 to 120 ms, on its own phase.
    std::array<std::vector<Shown>, 3> bySlot;
    for (const Shown& f : frames.shown) {
        if (f.mouth) {
            bySlot[static_cast<size_t>(f.slot)].push_back(f);
        }
    }
    std::set<std::vector<int64_t>> phases;
    for (const auto& list : bySlot) {
        ASSERT_GT(list.size(), 40u);
        std::vector<int64_t> times;
        int holds = 0;
        for (size_t i = 0; i + 1 < list.size(); ++i) {
            times.push_back(list[i].at);
            const int64_t hold = list[i + 1].at - list[i].at;
            if (hold < 400) {
                ++holds;
                EXPECT_GE(hold, 80);
                EXPECT_LE(hold, 120);
            }
        }
        EXPECT_GT(holds, 30);
        phases.insert(times);
    }
    EXPECT_EQ(phases.size(), 3u);
}

TEST_F(Talk, TheKindOfAnimationChoosesWhatMoves) {
    using Flags = std::array<bool, 3>;
    const struct {
        Motion motion;
        Flags blinking, talking;
    } cases[] = {
        {Motion::Blink, {true, true, true}, {false, false, false}},
        {Motion::Talk, {false, false, false}, {true, true, false}},
        {Motion::Both, {true, true, true}, {true, true, false}},
    };
    for (const auto& c : cases) {
        ShowTalkers(session, data, c.motion);
        session.SetFace(2, 0);  // a single mouth frame
        EXPECT_EQ(session.MotionKind(), c.motion);
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(session.Blinking(s), c.blinking[static_cast<size_t>(s)]) << s;
            EXPECT_EQ(session.Talking(s), c.talking[static_cast<size_t>(s)]) << s;
        }
        // Off and on again keeps the kind.
        session.SetAnimation(false);
        EXPECT_FALSE(session.NextChange());
        session.SetAnimation(true);
        EXPECT_EQ(session.Talking(0), c.talking[0]);
        EXPECT_EQ(session.Blinking(0), c.blinking[0]);
    }
}

TEST_F(Talk, AnActionDuringATalkPutsTheChosenMouthBackFirst) {
    fixture::TempDir out;
    const std::string saved = (out.path() / "pic.bmp").string();
    const std::string loop = (out.path() / "loop.gif").string();
    const struct {
        const char* what;
        std::function<void(ViewerSession&)> action;
    } cases[] = {
        {"eye", [](auto& s) { s.SetEye(0, 1); }},
        {"zoom", [](auto& s) { s.SetZoom(2); }},
        {"kind", [](auto& s) { s.SetMotionKind(Motion::Blink); }},
        {"animation off", [](auto& s) { s.SetAnimation(false); }},
        {"save", [&](auto& s) { s.Save(saved, pelmora::kSaveFormats[0]); }},
        {"loop", [&](auto& s) { s.SaveAnimation(loop, Motion::Talk); }},
        {"copy", [](auto& s) { s.Copy(); }},
    };
    for (const auto& c : cases) {
        clock.now = 0;
        ShowTalkers(session, data, Motion::Talk);
        session.SetMouth(0, 1);
        const Choice chosen = session.Pose();
        // Into slot 0's first phrase, with another mouth than the chosen one.
        while (!(session.Speaking(0) && session.ShownMouth(0) != 1) && clock.now < 60'000) {
            clock.now = *session.NextChange();
            session.Advance(clock.now);
        }
        ASSERT_TRUE(session.Speaking(0)) << c.what;
        ASSERT_NE(session.Picture(), pelmora::Compose(session.LoadedPortrait(), chosen));
        clock.now += 10;  // before the syllable's hold runs out
        heard.heard.clear();

        c.action(session);
        ASSERT_FALSE(heard.heard.empty()) << c.what;
        EXPECT_EQ(heard.heard.front(), "MouthDrawn 0 1") << c.what;
        EXPECT_FALSE(session.Speaking(0)) << c.what;
        EXPECT_EQ(session.ShownMouth(0), session.Pose()[0].mouth) << c.what;
        EXPECT_EQ(session.Picture(), pelmora::Compose(session.LoadedPortrait(), session.Pose()))
            << c.what;
        EXPECT_EQ(session.Pose()[0].mouth, chosen[0].mouth) << c.what;
    }
}
