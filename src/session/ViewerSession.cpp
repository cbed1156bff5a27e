/*
 * Keeps one selected entry of a catalog, loads its portrait, composes the picture of the current
 * pose and tells the listeners about each step. Opening a character file or a game folder first
 * settles the catalog, then goes through LoadEntry, which fills portrait_, the rows and ranges,
 * and finally picture_ and screen_ by way of ComposeImage. The setters for face, eye, mouth and
 * zoom end any running motion, change their value and compose again. Saving and copying read
 * picture_ or portrait_ and do nothing while no entry is loaded. Work that needs a catalog calls
 * RequireCatalog, which repeats the error of a failed opening.
 */
#include "session/ViewerSession.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "base/Errors.h"
#include "base/Utf8Path.h"
#include "data/EntryFile.h"
#include "data/PortraitReader.h"
#include "data/Sjis.h"
#include "dib/DeviceBitmap.h"
#include "encode/BlinkLoop.h"
#include "encode/BmpWriter.h"
#include "encode/ClipboardBlock.h"

namespace pelmora::session {

namespace {

// A slider's last index for a count of frames: the last frame, 0 when there is none.
int LastIndex(int count) {
    // A count of 5 gives 4; a count of 0 gives 0 as well, so a slider never gets a negative end.
    return count > 0 ? count - 1 : 0;
}

bool InSlots(int slot) {
    return slot >= 0 && slot < kMaxSlots;
}

// Folds "." and ".." in the text alone, so "/games/a/../b" becomes "/games/b" without following
// links. When the system cannot make the name absolute, it comes back as it was given.
std::filesystem::path Absolute(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    return error ? file : absolute.lexically_normal();
}

// Compares what the names lead to on disk, not their spelling. A name that leads nowhere, an empty
// one included, counts as different and does not throw.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

// The first entry of `catalog` whose character file, looked up in the file's
// folder as a load looks it up, is `file`.
std::optional<int> EntryIn(const Catalog& catalog, const std::filesystem::path& file);

}  // namespace

// Tells the listeners that a lengthy action runs, for as long as the object lives.
class ViewerSession::BusyScope {
  public:
    explicit BusyScope(ViewerSession& session) : session_(session) {
        session_.Tell([](SessionListener& l) { l.Busy(true); });
    }
    // Runs on an exception too, so each Busy(true) gets its Busy(false). Calls made in a catch
    // block inside the scope still reach the listeners before it.
    ~BusyScope() {
        session_.Tell([](SessionListener& l) { l.Busy(false); });
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    ViewerSession& session_;
};

// The error-code form keeps a missing working folder from throwing here; gameFolder_ is then
// empty.
ViewerSession::ViewerSession(Clock& clock) : clock_(clock) {
    std::error_code error;
    gameFolder_ = std::filesystem::current_path(error);
}

// Only the address is kept, so a listener has to be removed before it is destroyed.
void ViewerSession::AddListener(SessionListener& listener) {
    listeners_.push_back(&listener);
}

void ViewerSession::RemoveListener(SessionListener& listener) {
    std::erase(listeners_, &listener);
}

void ViewerSession::OpenCatalog(const std::vector<std::filesystem::path>& folders) {
    // Stored before the attempt, because UseCatalogOf and Check build their search lists from
    // these folders even when this opening fails.
    dataFolders_ = folders;
    try {
        // OpenFirst runs before emplace touches catalog_, so a failure leaves a catalog opened
        // earlier in place.
        catalog_.emplace(Catalog::OpenFirst(folders));
    } catch (const std::exception&) {
        // Kept so that a later action that needs a catalog can report the real reason through
        // RequireCatalog.
        catalogError_ = std::current_exception();
        throw;
    }
    catalogError_ = nullptr;
    blinks_.Create();
    Tell([](SessionListener& l) { l.CatalogOpened(); });
}

void ViewerSession::UseCatalogOf(const std::filesystem::path& folder) {
    const std::vector<std::filesystem::path> folders = CatalogFolders(folder, dataFolders_);
    const std::filesystem::path file = Catalog::FindFirst(folders);
    // The folder leads to the catalog already open: it stays, and no CatalogOpened is sent, so
    // listeners need not list the names again.
    if (catalog_ && !file.empty() && SameFile(file, catalog_->Path())) {
        return;
    }
    // Opened whole before anything changes: a catalog that is not there or
    // cannot be read leaves the one there was.
    Catalog next = Catalog::OpenFirst(folders);
    // Has to be read before emplace, after which catalog_ is always set. The blink intervals are
    // drawn with the first catalog only; a later change of catalog keeps the countdowns as they
    // are.
    const bool first = !catalog_;
    catalog_.emplace(std::move(next));
    catalogError_ = nullptr;
    if (first) {
        blinks_.Create();
    }
    Tell([](SessionListener& l) { l.CatalogOpened(); });
}

// The name comes as the catalog stores it, in Shift-JIS; comparing it with a UTF-8 name needs
// SjisToUtf8 first, as in EntryIn. Empty without a catalog or for a number outside the list.
std::string ViewerSession::EntryFileName(int entry) const {
    if (!catalog_ || entry < 0 || entry >= static_cast<int>(catalog_->EntryFiles().size())) {
        return {};
    }
    return catalog_->EntryFiles()[static_cast<size_t>(entry)];
}

void ViewerSession::RequireCatalog() const {
    if (!catalog_) {
        if (catalogError_) {
            std::rethrow_exception(catalogError_);
        }
        // No opening has failed so far, so there is no reason to repeat: the error carries an
        // empty text.
        throw Error(std::string());
    }
}

std::vector<std::string> ViewerSession::EntryNames() const {
    std::vector<std::string> names;
    if (catalog_) {
        for (int i = 0; i < kEntryCount; ++i) {
            names.push_back(catalog_->EntryNameUtf8(i));
        }
    }
    return names;
}

std::string ViewerSession::EntryName(int entry) const {
    return catalog_ && entry >= 0 && entry < kEntryCount ? catalog_->EntryNameUtf8(entry)
                                                         : std::string();
}

// Changes the number only. The picture of the entry before stays until LoadEntry runs, and the
// number is taken as given, so callers keep it within 0 to kEntryCount - 1.
void ViewerSession::SelectEntry(int entry) {
    entry_ = entry;
    Tell([](SessionListener& l) { l.EntrySelected(); });
}

void ViewerSession::ChooseEntry(int entry) {
    SelectEntry(entry);
    LoadEntry();
}

// The new number is set before the load. If entry 7 turns out to be damaged, the load throws but 7
// stays selected, and the next call goes on to 8.
bool ViewerSession::NextEntry() {
    if (entry_ >= kEntryCount - 1) {
        return false;
    }
    ChooseEntry(entry_ + 1);
    return true;
}

bool ViewerSession::PreviousEntry() {
    if (entry_ <= 0) {
        return false;
    }
    ChooseEntry(entry_ - 1);
    return true;
}

std::optional<int> ViewerSession::EntryOf(const std::filesystem::path& file) const {
    if (!catalog_) {
        return std::nullopt;
    }
    return EntryIn(*catalog_, file);
}

// Answers a question about a folder without changing the session: the open catalog is used when
// the folder leads to the same one, otherwise a second catalog is opened for the length of the
// call. Errors from that opening pass through to the caller.
ViewerSession::FileCheck ViewerSession::Check(
    const std::filesystem::path& folder,
    const std::function<std::optional<int>(const Catalog&)>& find) const {
    const std::vector<std::filesystem::path> folders = CatalogFolders(folder, dataFolders_);
    const std::filesystem::path found = Catalog::FindFirst(folders);
    if (catalog_ && !found.empty() && SameFile(found, catalog_->Path())) {
        return {catalog_->Path(), find(*catalog_)};
    }
    const Catalog other = Catalog::OpenFirst(folders);
    return {other.Path(), find(other)};
}

ViewerSession::FileCheck ViewerSession::CheckCharFile(const std::filesystem::path& file) const {
    const std::filesystem::path absolute = Absolute(file);
    return Check(absolute.parent_path(),
                 [&absolute](const Catalog& catalog) { return EntryIn(catalog, absolute); });
}

ViewerSession::FileCheck ViewerSession::CheckFolder(const std::filesystem::path& folder) const {
    const std::filesystem::path absolute = Absolute(folder);
    return Check(absolute, [&absolute](const Catalog& catalog) -> std::optional<int> {
        const auto& files = catalog.EntryFiles();
        for (size_t i = 0; i < files.size(); ++i) {
            // One file that is present is enough: the first entry in catalog order whose file the
            // folder holds is the answer, and files further on are not looked for.
            if (!FindFileIgnoringCase(absolute, SjisToUtf8(files[i])).empty()) {
                return static_cast<int>(i);
            }
        }
        return std::nullopt;
    });
}

namespace {

// Defines the function declared near the top, where EntryOf needs it; both unnamed namespace
// blocks are one and the same. `file` should carry its folder, since the lookup takes place in its
// parent path.
std::optional<int> EntryIn(const Catalog& catalog, const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    const std::string name = PathToUtf8(file.filename());
    const auto& files = catalog.EntryFiles();
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string entryFile = SjisToUtf8(files[i]);
        // The names first, then the file the load would take: of two files whose
        // names differ in case only, an entry names the one spelt as it is.
        if (SameIgnoringCase(entryFile, name) &&
            SameFile(FindFileIgnoringCase(folder, entryFile), file)) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

}  // namespace

void ViewerSession::OpenCharFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        // Without a catalog, its error goes before the missing file: this throws and
        // CharFileMissing is not sent.
        RequireCatalog();
        Tell([](SessionListener& l) { l.CharFileMissing(); });
        return;
    }
    // Goes before charFile_ and gameFolder_ are set, so that a folder without a usable catalog
    // leaves the session pointing where it did.
    UseCatalogOf(Absolute(file).parent_path());
    charFile_ = Absolute(file);
    gameFolder_ = charFile_.parent_path();
    const std::optional<int> entry = EntryOf(charFile_);
    if (entry) {
        ChooseEntry(*entry);
        return;
    }
    // No entry names the file, so the selected entry is loaded from the file's folder.
    // NoEntryForFile follows the load whether it worked or threw, hence the call in both places.
    try {
        LoadEntry();
    } catch (...) {
        Tell([](SessionListener& l) { l.NoEntryForFile(); });
        throw;
    }
    Tell([](SessionListener& l) { l.NoEntryForFile(); });
}

void ViewerSession::OpenGameFolder(const std::filesystem::path& folder) {
    UseCatalogOf(Absolute(folder));
    // With no character file named, LoadEntry skips its check that the file is still there.
    charFile_.clear();
    gameFolder_ = Absolute(folder);
    LoadEntry();
}

void ViewerSession::LoadEntry() {
    std::error_code error;
    // Checked on each load while a file opened by name is remembered, also when another entry is
    // chosen. Nothing has been touched yet, so the picture before stays.
    if (!charFile_.empty() && !std::filesystem::is_regular_file(charFile_, error)) {
        Tell([](SessionListener& l) { l.CharFileMissing(); });
        return;
    }
    RequireCatalog();
    EndMotion();
    BusyScope busy(*this);
    Tell([](SessionListener& l) { l.LoadStarted(); });
    // The entry before goes first; only its colours stay, for a character file
    // cut short inside its palette.
    const std::vector<Rgb> previousPalette(LoadedPortrait().Palette().begin(),
                                           LoadedPortrait().Palette().end());
    portrait_.reset();
    picture_ = {};
    bool layoutRead = false;
    try {
        // The rows follow the new layout as soon as it has been read, whatever
        // becomes of the character file.
        portrait_ = std::make_shared<const Portrait>(ReadPortrait(
            *catalog_, entry_, gameFolder_,
            [this, &layoutRead](const Layout& layout) {
                // Set before ShowRows, so that the catch block can tell an unreadable layout from
                // a bad character file and keeps the rows in the second case.
                layoutRead = true;
                ShowRows(layout);
            },
            previousPalette));
        ComposeImage();
        Tell([](SessionListener& l) { l.EntryLoaded(); });
        ArmMotion();
    } catch (...) {
        // Nothing of a half-read entry stays: no picture, no blinking, until the
        // next complete load; and no rows at all when even the layout could not
        // be read.
        ClearPicture();
        if (!layoutRead) {
            ShowRows(Layout{});
        }
        throw;
    }
}

// Puts each slot back to its default choice and takes the eye and mouth ranges from face 0. A slot
// with 3 faces whose first has 4 eye frames and no mouth frames gets the ranges 2, 3 and 0. During
// a load this runs while portrait_ is still empty, so a listener that asks for the portrait in
// SlotsChanged gets the empty one.
void ViewerSession::ShowRows(const Layout& layout) {
    rows_ = layout.Slots();
    for (int s = 0; s < rows_; ++s) {
        const FaceTable& table = layout.faceTables[static_cast<size_t>(s)];
        const FaceRecord* first = table.Count() > 0 ? &table.faces[0] : nullptr;
        pose_[static_cast<size_t>(s)] = {};
        ranges_[static_cast<size_t>(s)] = {LastIndex(table.Count()),
                                           LastIndex(first != nullptr ? first->Eyes() : 0),
                                           LastIndex(first != nullptr ? first->MouthFrames() : 0)};
    }
    Tell([](SessionListener& l) { l.SlotsChanged(); });
}

// Gives an empty portrait rather than null when nothing is loaded. The reference does not outlast
// the next load or ClearPicture; copy what has to stay.
const Portrait& ViewerSession::LoadedPortrait() const {
    static const Portrait none;
    return portrait_ ? *portrait_ : none;
}

void ViewerSession::SetFace(int slot, int face) {
    if (!InSlots(slot)) {
        return;
    }
    EndMotion();
    SlotChoice& pose = pose_[static_cast<size_t>(slot)];
    pose.face = face;
    if (!Loaded()) {
        return;  // nothing to compose until the next complete load
    }
    // Eye and mouth frames belong to a face, so a new face starts both at 0 with ranges of its
    // own. A face without a record gets ranges of 0.
    const FaceRecord* record = portrait_->Face(slot, face);
    pose.eye = 0;
    pose.mouth = 0;
    SlotRange& range = ranges_[static_cast<size_t>(slot)];
    range.eye = LastIndex(record != nullptr ? record->Eyes() : 0);
    range.mouth = LastIndex(record != nullptr ? record->MouthFrames() : 0);
    Tell([slot](SessionListener& l) { l.SlotChanged(slot); });
    ArmMotion();
    ComposeImage();
}

void ViewerSession::SetEye(int slot, int eye) {
    if (InSlots(slot)) {
        EndMotion();
        pose_[static_cast<size_t>(slot)].eye = eye;
        ComposeImage();
    }
}

void ViewerSession::SetMouth(int slot, int mouth) {
    if (InSlots(slot)) {
        EndMotion();
        pose_[static_cast<size_t>(slot)].mouth = mouth;
        ComposeImage();
    }
}

void ViewerSession::ComposeImage() {
    if (!Loaded()) {
        return;
    }
    Compose(*portrait_, pose_, picture_);
    // -1 is no frame number: the fresh picture shows the pose itself, so no eye or mouth frame
    // counts as drawn over it.
    shownEyes_.fill(-1);
    shownMouths_.fill(-1);
    // Done before the listeners are told, because they show the screen bitmap when PictureComposed
    // arrives.
    ToDeviceBitmap(picture_, screen_);
    Tell([](SessionListener& l) { l.PictureComposed(); });
}

void ViewerSession::ClearPicture() {
    portrait_.reset();
    picture_ = {};
    Tell([](SessionListener& l) { l.PictureCleared(); });
    // Goes through all kMaxSlots, not rows_: in a failed load rows_ may already be that of the new
    // layout, and a slot beyond it could still be counting down.
    for (int s = 0; s < kMaxSlots; ++s) {
        blinks_.SwitchOff(s);
        talks_.SwitchOff(s);
    }
    shownEyes_.fill(-1);
    shownMouths_.fill(-1);
    Tell([](SessionListener& l) { l.BlinkScheduleChanged(); });
}

// ZoomChanged is sent even when the factor stays the same; ZoomStep is the one that filters that
// out.
void ViewerSession::SetZoom(int zoom) {
    EndMotion();
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    Tell([](SessionListener& l) { l.ZoomChanged(); });
    ComposeImage();
}

bool ViewerSession::ZoomStep(int step) {
    // At kMaxZoom a step of +1 is clamped back to the same factor: the result is false, and a
    // running motion is not disturbed.
    const int zoom = std::clamp(zoom_ + step, kMinZoom, kMaxZoom);
    if (zoom == zoom_) {
        return false;
    }
    SetZoom(zoom);
    return true;
}

std::span<const SaveFormat> ViewerSession::SaveFormats() {
    return kSaveFormats;
}

// Replaces an ending only when it is that of a picture format, and otherwise appends. With ".bmp"
// as the extension, "face.png" becomes "face.bmp", while "notes.txt" becomes "notes.txt.bmp".
std::string ViewerSession::ForcedName(std::string_view chosen, std::string_view extension) {
    // The name without its extension, by the rule of the system's folder names.
    const std::string stem = ForceExtension(chosen, "");
    // Relies on the stem being the beginning of `chosen`, so that the rest is the ending as typed.
    const std::string_view typed = chosen.substr(stem.size());
    const auto formats = SaveFormats();
    const bool picture = std::any_of(formats.begin(), formats.end(), [typed](const SaveFormat& f) {
        return SameIgnoringCase(typed, f.extension);
    });
    // Any other dot belongs to the name ("v1.2 final", "notes.txt").
    return picture ? stem + std::string(extension) : std::string(chosen) + std::string(extension);
}

// An ending typed by the user wins over the format picked in the list: "face.png" is saved as PNG
// whatever was picked. A name without a known ending gets that of the picked format.
SaveTarget ViewerSession::SaveTargetFor(std::string_view chosen, size_t chosenFormat) {
    const auto formats = SaveFormats();
    chosenFormat = std::min(chosenFormat, formats.size() - 1);
    // A name has a format's ending when forcing that ending changes nothing but case. "face.PNG"
    // forced to ".png" gives "face.png", which matches, and the name is kept as typed.
    auto endsIn = [&chosen](const SaveFormat& format) {
        return SameIgnoringCase(ForcedName(chosen, format.extension), chosen);
    };
    // The picked format is tried first, so it is kept if another format in the list has the same
    // extension.
    if (endsIn(formats[chosenFormat])) {
        return {std::string(chosen), chosenFormat};
    }
    const auto same = std::find_if(formats.begin(), formats.end(), endsIn);
    if (same != formats.end()) {
        return {std::string(chosen), static_cast<size_t>(same - formats.begin())};
    }
    return {ForcedName(chosen, formats[chosenFormat].extension), chosenFormat};
}

std::string ViewerSession::SuggestedName() const {
    return NumberedStem(entry_, EntryFileName(entry_));
}

void ViewerSession::Save(const std::string& fileName, const SaveFormat& format) {
    if (!Loaded()) {
        return;
    }
    EndMotion();
    BusyScope busy(*this);
    SavePicture(fileName, format, picture_);
}

void ViewerSession::SaveAnimation(const std::string& fileName, Motion motion) {
    if (!Loaded()) {
        return;
    }
    EndMotion();
    BusyScope busy(*this);
    // The namespace is needed: inside the class the bare name finds this member function and not
    // the free one.
    pelmora::SaveAnimation(fileName, *portrait_, pose_, motion);
}

void ViewerSession::SaveExpressionSheet(const std::string& fileName, int slot, int columns) {
    if (!Loaded()) {
        return;
    }
    EndMotion();
    BusyScope busy(*this);
    const Image sheet = ExpressionSheet(*portrait_, pose_, slot, columns);
    // A sheet without a picture writes no file and reports no error. The format list has to keep
    // its "png" entry, because the result of the lookup is dereferenced unchecked.
    if (!sheet.Empty()) {
        SavePicture(fileName, *FindSaveFormat("png"), sheet);
    }
}

std::optional<ClipboardPicture> ViewerSession::Copy() {
    if (!Loaded()) {
        return std::nullopt;
    }
    EndMotion();
    BusyScope busy(*this);
    // All three forms are made from the same picture_, after the motion has ended, so a program
    // that pastes gets the same picture whichever form it takes.
    ClipboardPicture clip;
    clip.dib = MakeClipboardBlock(picture_);
    clip.bmp = EncodeBmp(picture_);
    ToDeviceBitmap(picture_, clip.picture);
    return clip;
}

}  // namespace pelmora::session
