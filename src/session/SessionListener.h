// What a front end hears from the viewer session. Every call comes while a session
// action runs, in the order the action does things; a listener reads the session's
// state and shows it.
#pragma once

#include "data/Layout.h"

namespace pelmora::session {

class SessionListener {
  public:
    virtual ~SessionListener() = default;

    // The catalog was opened: the entry names can be listed.
    virtual void CatalogOpened() {}
    // The selected entry changed (it is not loaded yet).
    virtual void EntrySelected() {}
    // A load or another lengthy action begins (true) or ends (false); they nest.
    virtual void Busy(bool /*busy*/) {}
    // The character file the user named is not there: nothing was loaded.
    virtual void CharFileMissing() {}
    // The character file opened is named by no entry of the catalog: the selected
    // entry was loaded from its folder instead (or tried to be).
    virtual void NoEntryForFile() {}
    // A load begins: the commands that need a picture come on, the sliders stay
    // still until EntryLoaded.
    virtual void LoadStarted() {}
    // The rows changed: how many slots there are, each slot's ranges and choice.
    virtual void SlotsChanged() {}
    // One slot's eye and mouth were reset for a new face.
    virtual void SlotChanged(int /*slot*/) {}
    // A newly composed picture is on the screen bitmap, at the zoom.
    virtual void PictureComposed() {}
    // One eye frame of a slot was drawn; only `area` (picture pixels) changed.
    virtual void EyesDrawn(int /*slot*/, int /*frame*/, PixelRect /*area*/) {}
    // A talking slot's mouth frame is on the screen bitmap: the picture was
    // composed again, and only `area` (picture pixels, the mouth before and
    // the mouth now) changed.
    virtual void MouthDrawn(int /*slot*/, int /*frame*/, PixelRect /*area*/) {}
    // The entry is in whole: its picture is shown.
    virtual void EntryLoaded() {}
    // The picture is gone, and the commands that need one.
    virtual void PictureCleared() {}
    // The zoom factor changed, or was chosen again.
    virtual void ZoomChanged() {}
    // A blink countdown or a talk started or stopped, or either took a step:
    // ask ViewerSession::NextChange again.
    virtual void BlinkScheduleChanged() {}
};

}  // namespace pelmora::session
