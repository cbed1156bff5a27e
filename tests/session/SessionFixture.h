// A viewer session on the test catalog, with a listener that writes down what it
// hears and a fake clock for the blink's holds.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ViewerData.h"
#include "session/ViewerSession.h"

namespace sessiontest {

using namespace viewertest;

// Writes down every call, by name ("EyesDrawn 0 2" with slot and frame).
class Recorder : public pelmora::session::SessionListener {
  public:
    void CatalogOpened() override { heard.push_back("CatalogOpened"); }
    void EntrySelected() override { heard.push_back("EntrySelected"); }
    void Busy(bool busy) override { heard.push_back(busy ? "Busy" : "Idle"); }
    void CharFileMissing() override { heard.push_back("CharFileMissing"); }
    void NoEntryForFile() override { heard.push_back("NoEntryForFile"); }
    void LoadStarted() override { heard.push_back("LoadStarted"); }
    void SlotsChanged() override { heard.push_back("SlotsChanged"); }
    void SlotChanged(int slot) override { heard.push_back("SlotChanged " + std::to_string(slot)); }
    void PictureComposed() override {
        heard.push_back("PictureComposed");
        ++composes;
    }
    void EyesDrawn(int slot, int frame, pelmora::PixelRect area) override {
        heard.push_back("EyesDrawn " + std::to_string(slot) + " " + std::to_string(frame));
        areas.push_back(area);
        if (onEyes) {
            onEyes(slot, frame);
        }
    }
    void MouthDrawn(int slot, int frame, pelmora::PixelRect area) override {
        heard.push_back("MouthDrawn " + std::to_string(slot) + " " + std::to_string(frame));
        areas.push_back(area);
        if (onMouth) {
            onMouth(slot, frame);
        }
    }
    void EntryLoaded() override { heard.push_back("EntryLoaded"); }
    void PictureCleared() override { heard.push_back("PictureCleared"); }
    void ZoomChanged() override { heard.push_back("ZoomChanged"); }
    void BlinkScheduleChanged() override { heard.push_back("BlinkScheduleChanged"); }

    std::vector<std::string> heard;
    std::vector<pelmora::PixelRect> areas;
    int composes = 0;
    std::function<void(int slot, int frame)> onEyes;
    std::function<void(int slot, int frame)> onMouth;
};

class SessionTest : public ::testing::Test {
  protected:
    SessionTest() { session.AddListener(heard); }

    // Opens the test catalog.
    void OpenCatalog() { session.OpenCatalog({data.ProgramFolder()}); }
    // Opens the catalog and loads an entry from the game folder; forgets what was
    // heard so far.
    void Show(Entry entry) {
        OpenCatalog();
        session.SelectEntry(entry);
        session.OpenGameFolder(data.GameFolder());
        heard.heard.clear();
        heard.composes = 0;
    }
    uint8_t Pixel(int x, int y) const { return WorkPixel(session.Picture(), x, y); }

    ViewerData data;
    FakeClock clock;
    pelmora::session::ViewerSession session{clock};
    Recorder heard;
};

}  // namespace sessiontest
