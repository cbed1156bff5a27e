// What the viewer's user is looking at, and every action on it: the catalog, the
// game folder and the character file named, the selected entry and its loaded
// portrait, each slot's face, eye and mouth, the zoom, the animation with its
// blink countdowns and talk, and whether the control panel follows the main
// window.
//
// Front ends call the actions and listen (SessionListener) to what changed. Time
// is data: NextChange() says when the blinking or talking next changes and
// Advance(now) applies what is due; the front end arms one timer to NextChange() and reads the
// Clock it gave the session. Nothing here waits. Errors of the core
// (base/Errors.h) pass through the actions.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/BlinkSchedule.h"
#include "data/Catalog.h"
#include "data/Compose.h"
#include "data/ExpressionSheet.h"
#include "data/Portrait.h"
#include "data/TalkSchedule.h"
#include "dib/DeviceBitmap.h"
#include "encode/ClipboardBlock.h"
#include "encode/SaveFormats.h"
#include "session/Clock.h"
#include "session/SessionListener.h"
#include "session/Zoom.h"

namespace pelmora::session {

// The character file the open dialog proposes before the user names one.
inline constexpr char kDefaultCharFile[] = "Nc10.bin";
inline constexpr char kAnimationExtension[] = ".gif";

// The last index each of a slot's sliders reaches: the slot's faces, and the eye
// and mouth frames of its face.
struct SlotRange {
    int face = 0;
    int eye = 0;
    int mouth = 0;
};

// The front ends reach the save formats and the clipboard's block through the
// session.
using pelmora::FileKind;
using pelmora::kDibMimeType;
using pelmora::Motion;
using pelmora::SaveFormat;
using pelmora::SaveFormatDescription;

// What a copy puts on the clipboard: the packed DIB (under kDibMimeType), the
// same as a BMP file, and the picture as the screen shows it at 100 %.
struct ClipboardPicture {
    std::vector<uint8_t> dib;
    std::vector<uint8_t> bmp;
    DeviceBitmap picture;
};

// Where a save goes and in which format: the index into SaveFormats().
struct SaveTarget {
    std::string fileName;
    size_t format = 0;
};

class ViewerSession {
  public:
    explicit ViewerSession(Clock& clock);
    ViewerSession(const ViewerSession&) = delete;
    ViewerSession& operator=(const ViewerSession&) = delete;

    // Listeners are told in the order they were added; they must outlive the
    // session or be removed first.
    void AddListener(SessionListener& listener);
    void RemoveListener(SessionListener& listener);

    // ---- Catalog --------------------------------------------------------------
    // Opens the first catalog of `folders` (the usual data folders) and makes
    // the blink countdowns. On an error the catalog stays closed and the error's
    // text is kept for RequireCatalog. The folders are kept: a game folder
    // without a catalog of its own uses the first of theirs.
    void OpenCatalog(const std::vector<std::filesystem::path>& folders);
    bool HasCatalog() const { return catalog_.has_value(); }
    // Throws the error that kept the catalog closed, when it is.
    void RequireCatalog() const;
    // The entries' names in UTF-8, in entry order; none without a catalog.
    std::vector<std::string> EntryNames() const;
    // One entry's name in UTF-8; "" without a catalog or for an entry outside it.
    std::string EntryName(int entry) const;
    // The character file an entry names, as the catalog has it; "" without a
    // catalog or for an entry outside it.
    std::string EntryFileName(int entry) const;

    // ---- Entry, character file and game folder ---------------------------------
    int Entry() const { return entry_; }
    // Selects an entry without loading it.
    void SelectEntry(int entry);
    // Selects an entry and loads it.
    void ChooseEntry(int entry);
    // Steps to the entry after or before the selected one and loads it; false,
    // doing nothing, at the end of the list.
    bool NextEntry();
    bool PreviousEntry();

    // The character file the user named last; a load goes ahead only while it is
    // there. Empty while none is named (at first, and after OpenGameFolder).
    const std::filesystem::path& CharFile() const { return charFile_; }
    // The folder the entries' character files are read from: the folder of the
    // character file opened last, the process's current folder at first.
    const std::filesystem::path& GameFolder() const { return gameFolder_; }
    // The first entry whose character file, looked up in the file's folder as a
    // load looks it up, is `file`; nothing when no entry names it.
    std::optional<int> EntryOf(const std::filesystem::path& file) const;
    // What OpenCharFile would find for `file`, without opening anything: the
    // catalog its folder uses (its own, else the usual one) and the entry of
    // that catalog that names it, if any. CatalogNotFoundError when there is
    // no catalog for it.
    struct FileCheck {
        std::filesystem::path catalog;
        std::optional<int> entry;
    };
    FileCheck CheckCharFile(const std::filesystem::path& file) const;
    // The same for a folder: the catalog it uses, and its first entry whose
    // character file is in the folder.
    FileCheck CheckFolder(const std::filesystem::path& folder) const;
    // The catalog file open; empty without one.
    std::filesystem::path CatalogPath() const {
        return catalog_ ? catalog_->Path() : std::filesystem::path();
    }
    // Opens a character file: its folder becomes the game folder and the first
    // entry that names it is selected and loaded. The catalog is the game
    // folder's own Pelmora.dat where it has one, else the usual one; a change
    // of catalog is told as CatalogOpened before anything loads. A file no entry names leaves
    // the entry as it is, loads it from the new game folder and tells
    // NoEntryForFile. A file that is not there changes nothing but
    // CharFileMissing. Needs the catalog.
    void OpenCharFile(const std::filesystem::path& file);
    // Makes `folder` the game folder, names no character file and loads the
    // selected entry from there. Needs the catalog; takes the folder's own as
    // OpenCharFile does.
    void OpenGameFolder(const std::filesystem::path& folder);

    // Loads the selected entry from the game folder. Without the named character
    // file nothing happens but CharFileMissing. A failed load leaves no picture
    // (and no rows when even the layout could not be read) and rethrows.
    void LoadEntry();

    // ---- The picture and the slots ----------------------------------------------
    bool Loaded() const { return portrait_ != nullptr; }
    // The slots of the loaded entry; 0 while none is loaded.
    int LoadedSlots() const { return Loaded() ? portrait_->layout().Slots() : 0; }
    // The rows to show: the slots of the last layout read, whatever became of its
    // character file.
    int Rows() const { return rows_; }
    const SlotRange& Range(int slot) const { return ranges_[static_cast<size_t>(slot)]; }
    const SlotChoice& SlotPose(int slot) const { return pose_[static_cast<size_t>(slot)]; }
    const Choice& Pose() const { return pose_; }
    // A new face resets the slot's eye and mouth to 0 and their ranges to the face.
    void SetFace(int slot, int face);
    void SetEye(int slot, int eye);
    void SetMouth(int slot, int mouth);
    // The composed picture: 8 bits per pixel, the entry's palette; empty while
    // no entry is loaded.
    const Image& Picture() const { return picture_; }
    // The composed picture as the screen shows it at 100 %.
    const DeviceBitmap& Screen() const { return screen_; }
    // The loaded entry; one that holds none while nothing is loaded.
    const Portrait& LoadedPortrait() const;

    // ---- Zoom -----------------------------------------------------------------
    int Zoom() const { return zoom_; }
    // Zooms to a factor (kMinZoom-kMaxZoom) and composes the picture again.
    void SetZoom(int zoom);
    // One factor up (step > 0) or down; false, doing nothing, at the end.
    bool ZoomStep(int step);

    // ---- Animation --------------------------------------------------------------
    bool Animation() const { return animation_; }
    // While animation is on, with the blink every slot of the loaded entry whose
    // face has more than one eye frame blinks, and with the talk every slot
    // whose face has more than one mouth frame talks (talk::Sequencer).
    void SetAnimation(bool on);
    // What moves while animation is on: the blink (at first), the talk or both.
    // A change takes effect at once when animation is on.
    Motion MotionKind() const { return motion_; }
    void SetMotionKind(Motion motion);
    // Whether the slot's countdown is on (it counts down or blinks).
    bool Blinking(int slot) const { return blinks_.On(slot); }
    // How long the slot's countdown runs from its start; 0 while it blinks.
    int BlinkInterval(int slot) const { return blinks_.Interval(slot); }
    // When the slot's blink begins, on the clock; nothing while it is off or blinks.
    std::optional<int64_t> BlinkDeadline(int slot) const;
    // The slot whose blink is on the screen, -1 when none is.
    int BlinkingSlot() const { return blinks_.BlinkingSlot(); }
    // Whether the slot talks (its talk is on), and whether it is in a phrase.
    bool Talking(int slot) const { return talks_.On(slot); }
    bool Speaking(int slot) const { return talks_.Speaking(slot); }
    // The mouth frame on the screen for the slot: the chosen one, or the talk's.
    int ShownMouth(int slot) const;
    // When something next changes on the clock: a countdown runs out, a blink
    // shows its next frame or a talking mouth moves. Nothing while nothing will;
    // a time already past means at once.
    std::optional<int64_t> NextChange() const;
    // Applies everything due by `now` (the clock's time), in the order it fell
    // due (a blink first on a tie): a blink shows eye frames 1 to the last, each
    // staying more than blink::kFrameHold ms from when it was shown, then frame
    // 0, and the slot's next countdown starts; a talking slot shows its mouth
    // frames as talk::Sequencer steps. Tells EyesDrawn or MouthDrawn for each
    // frame and BlinkScheduleChanged when anything was done. A slot whose eyes
    // or mouth cannot be drawn stops blinking or talking and the error passes
    // through.
    //
    // Every action that changes the picture, the rows, the zoom or the animation,
    // and every save and copy, first ends a blink on the screen as a blink ends
    // (frame 0, the next countdown from now) and a talk on the screen (every
    // talking slot's chosen mouth again, a phrase cut short followed by a pause
    // from now), then acts.
    void Advance(int64_t now);
    // Draws one eye frame of a slot's face over the picture as it stands.
    void ShowEyeFrame(int slot, int frame);
    // Composes the picture again with one mouth frame of a slot, the other
    // slots' mouths and every slot's eyes as the screen shows them.
    void ShowMouthFrame(int slot, int frame);

    // ---- The control panel follows the main window ------------------------------
    bool FollowMainWindow() const { return follow_; }
    void SetFollowMainWindow(bool follow) { follow_ = follow; }

    // ---- Saving and copying -------------------------------------------------------
    // The save formats in the save dialog's filter order.
    static std::span<const SaveFormat> SaveFormats();
    // A chosen file name with `extension` on it: it takes the place of a save
    // format's extension (any case); any other dot stays in the name.
    static std::string ForcedName(std::string_view chosen, std::string_view extension);
    // The file and format a save dialog's answer stands for: a name that ends in
    // the extension of one of the formats keeps it and takes `chosenFormat` when
    // that format has the extension, else the first format that has it; any
    // other name gets the extension of `chosenFormat` forced on it.
    static SaveTarget SaveTargetFor(std::string_view chosen, size_t chosenFormat);
    // The name a save proposes for the selected entry, without an extension: its
    // number and its character file's stem, as the command-line tool's export-all
    // names its files ("012_Nc22").
    std::string SuggestedName() const;
    // Writes the picture; nothing without one.
    void Save(const std::string& fileName, const SaveFormat& format);
    // Writes the loop of the current pose with `motion` as a looping GIF
    // (SaveAnimation of encode/BlinkLoop.h); nothing without a picture.
    void SaveAnimation(const std::string& fileName, Motion motion);
    // The blink alone.
    void SaveBlinkLoop(const std::string& fileName) { SaveAnimation(fileName, Motion::Blink); }
    // Writes every face of `slot` as one PNG with the palette (ExpressionSheet of
    // the current pose); nothing without a picture or for a slot without faces.
    void SaveExpressionSheet(const std::string& fileName, int slot,
                             int columns = kDefaultSheetColumns);
    // The clipboard's contents; nothing without a picture.
    std::optional<ClipboardPicture> Copy();

  private:
    class BusyScope;
    template <typename Call>
    void Tell(Call call) {
        for (SessionListener* listener : listeners_) {
            call(*listener);
        }
    }

    // Takes the catalog a game folder uses: its own, else the usual one.
    void UseCatalogOf(const std::filesystem::path& folder);
    FileCheck Check(const std::filesystem::path& folder,
                    const std::function<std::optional<int>(const Catalog&)>& find) const;
    void ShowRows(const Layout& layout);
    void ComposeImage();
    void ArmMotion();
    void ClearPicture();
    // Ends a blink and a talk on the screen.
    void EndMotion();
    void EndBlink();
    void EndTalk();
    std::array<int, kMaxSlots> BlinkFrames() const;
    std::array<int, kMaxSlots> MouthFrames() const;

    Clock& clock_;
    std::vector<SessionListener*> listeners_;
    std::optional<Catalog> catalog_;
    // Why the catalog did not open, kept whole so that it is shown in the
    // language current when it is shown.
    std::exception_ptr catalogError_;
    std::vector<std::filesystem::path> dataFolders_;
    int entry_ = 0;
    std::filesystem::path charFile_;
    std::filesystem::path gameFolder_;
    // The loaded entry, null while none is, and the picture composed from it.
    std::shared_ptr<const Portrait> portrait_;
    Image picture_;
    DeviceBitmap screen_;
    int rows_ = 0;
    std::array<SlotRange, kMaxSlots> ranges_{};
    Choice pose_{};
    int zoom_ = kMinZoom;
    bool animation_ = false;
    Motion motion_ = Motion::Blink;
    // Each frame stays until the clock has passed kFrameHold since it was shown.
    blink::Sequencer blinks_{blink::kFrameHold + 1};
    talk::Sequencer talks_;
    // The eye and mouth frames the screen shows in place of the chosen ones,
    // -1 for the chosen one; all -1 after each composition of the pose.
    std::array<int, kMaxSlots> shownEyes_{-1, -1, -1};
    std::array<int, kMaxSlots> shownMouths_{-1, -1, -1};
    bool follow_ = true;
};

}  // namespace pelmora::session
