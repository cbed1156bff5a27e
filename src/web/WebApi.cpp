// The viewer session for the web page: plain C functions that the page calls
// through the module's cwrap. Files live in the module's in-memory file
// system: the page writes the chosen folder's files under /game and the site's
// own catalog under /site; saves are written under /out and read back by the
// page as downloads. Every function catches what the core throws and keeps
// its text for pw_error; none lets an exception reach the page.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/I18n.h"
#include "data/BlinkSchedule.h"
#include "session/ViewerSession.h"
#include "web/WebClock.h"

namespace {

using pelmora::session::ViewerSession;

constexpr char kGameFolder[] = "/game";
constexpr char kSiteFolder[] = "/site";

// Kinds of slider, as the page numbers them.
enum Kind { kFace = 0, kEye = 1, kMouth = 2 };

struct Web {
    pelmora::web::WebClock clock;
    ViewerSession session{clock};
    std::string error;
    std::vector<std::string> names;
    std::vector<uint8_t> rgba;  // the picture at 100 %, for the canvas
    std::string text;           // what the last function that returns text gives
    std::optional<pelmora::session::DueBlink> due;
};

Web& W() {
    static Web web;
    return web;
}

// Runs an action; 0 when it went through, -1 with the error kept when it threw.
template <typename Action>
int Guard(Action action) {
    W().error.clear();
    try {
        action();
        return 0;
    } catch (const std::bad_alloc&) {
        W().error = "out of memory";
    } catch (const std::exception& e) {
        W().error = pelmora::i18n::ErrorText(e);
    }
    return -1;
}

const char* Text(std::string text) {
    W().text = std::move(text);
    return W().text.c_str();
}

}  // namespace

extern "C" {

// The text of the last error, "" when the last call went through.
EMSCRIPTEN_KEEPALIVE const char* pw_error() {
    return W().error.c_str();
}

// The language of the module's texts (errors, format descriptions): "ja" or
// one of the compiled ones; another code selects English.
EMSCRIPTEN_KEEPALIVE void pw_set_language(const char* code) {
    pelmora::i18n::SetLanguage(code);
}

// Opens the catalog, the chosen folder's own Pelmora.dat when it has one, else
// the site's, and loads the selected entry from the chosen folder. `file` is
// one of the folder's files: the page's user chose the whole folder, so any
// file of it stands for the file the desktop viewer is opened with.
EMSCRIPTEN_KEEPALIVE int pw_open_folder(const char* file) {
    return Guard([file] {
        Web& w = W();
        w.names.clear();
        w.session.OpenCatalog({kGameFolder, kSiteFolder});
        w.names = w.session.EntryNames();
        w.session.OpenGameFolder(std::filesystem::path(file).parent_path());
    });
}

EMSCRIPTEN_KEEPALIVE int pw_entry_count() {
    return static_cast<int>(W().names.size());
}

EMSCRIPTEN_KEEPALIVE const char* pw_entry_name(int entry) {
    const auto& names = W().names;
    return entry >= 0 && entry < static_cast<int>(names.size())
               ? names[static_cast<size_t>(entry)].c_str()
               : "";
}

EMSCRIPTEN_KEEPALIVE int pw_entry() {
    return W().session.Entry();
}

// Selects an entry and loads it from the chosen folder.
EMSCRIPTEN_KEEPALIVE int pw_choose_entry(int entry) {
    return Guard([entry] { W().session.ChooseEntry(entry); });
}

EMSCRIPTEN_KEEPALIVE int pw_loaded() {
    return W().session.Loaded() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int pw_rows() {
    return W().session.Rows();
}

// The last index a slot's slider of a kind reaches.
EMSCRIPTEN_KEEPALIVE int pw_range(int slot, int kind) {
    if (slot < 0 || slot >= W().session.Rows()) {
        return 0;
    }
    const auto& range = W().session.Range(slot);
    return kind == kFace ? range.face : kind == kEye ? range.eye : range.mouth;
}

EMSCRIPTEN_KEEPALIVE int pw_choice(int slot, int kind) {
    if (slot < 0 || slot >= W().session.Rows()) {
        return 0;
    }
    const auto& pose = W().session.SlotPose(slot);
    return kind == kFace ? pose.face : kind == kEye ? pose.eye : pose.mouth;
}

EMSCRIPTEN_KEEPALIVE int pw_set_choice(int slot, int kind, int value) {
    return Guard([=] {
        ViewerSession& s = W().session;
        if (kind == kFace) {
            s.SetFace(slot, value);
        } else if (kind == kEye) {
            s.SetEye(slot, value);
        } else {
            s.SetMouth(slot, value);
        }
    });
}

EMSCRIPTEN_KEEPALIVE int pw_zoom() {
    return W().session.Zoom();
}

EMSCRIPTEN_KEEPALIVE int pw_set_zoom(int zoom) {
    return Guard([zoom] { W().session.SetZoom(zoom); });
}

EMSCRIPTEN_KEEPALIVE int pw_width() {
    return W().session.Screen().width;
}

EMSCRIPTEN_KEEPALIVE int pw_height() {
    return W().session.Screen().height;
}

// The picture at 100 % as RGBA bytes, row by row from the top, for ImageData.
EMSCRIPTEN_KEEPALIVE const uint8_t* pw_rgba() {
    Web& w = W();
    const auto& screen = w.session.Screen();
    w.rgba.resize(screen.pixels.size() * 4);
    uint8_t* out = w.rgba.data();
    for (const uint32_t p : screen.pixels) {
        *out++ = static_cast<uint8_t>(p >> 16);
        *out++ = static_cast<uint8_t>(p >> 8);
        *out++ = static_cast<uint8_t>(p);
        *out++ = 0xFF;
    }
    return w.rgba.data();
}

// ---- Saving ----------------------------------------------------------------

EMSCRIPTEN_KEEPALIVE int pw_format_count() {
    return static_cast<int>(ViewerSession::SaveFormats().size());
}

EMSCRIPTEN_KEEPALIVE const char* pw_format_description(int index) {
    return Text(
        pelmora::SaveFormatDescription(ViewerSession::SaveFormats()[static_cast<size_t>(index)]));
}

EMSCRIPTEN_KEEPALIVE const char* pw_format_extension(int index) {
    return ViewerSession::SaveFormats()[static_cast<size_t>(index)].extension;
}

EMSCRIPTEN_KEEPALIVE const char* pw_format_name(int index) {
    return ViewerSession::SaveFormats()[static_cast<size_t>(index)].name;
}

// The name a save of the selected entry suggests, without extension, as the
// desktop viewer suggests it.
EMSCRIPTEN_KEEPALIVE const char* pw_suggested_name() {
    return Text(W().session.SuggestedName());
}

// Writes the picture in a format (index into the format table) to `path`.
EMSCRIPTEN_KEEPALIVE int pw_save(const char* path, int index) {
    return Guard(
        [=] { W().session.Save(path, ViewerSession::SaveFormats()[static_cast<size_t>(index)]); });
}

// Writes the blink loop of the current pose to `path`.
EMSCRIPTEN_KEEPALIVE int pw_save_blink(const char* path) {
    return Guard([=] { W().session.SaveBlinkLoop(path); });
}

// ---- Blinking ---------------------------------------------------------------

EMSCRIPTEN_KEEPALIVE int pw_set_animation(int on) {
    return Guard([on] { W().session.SetAnimation(on != 0); });
}

// When the next blink is due on the page's clock (milliseconds), -1 when none
// is; pw_due_slot then tells whose it is.
EMSCRIPTEN_KEEPALIVE double pw_next_blink(double nowMs) {
    Web& w = W();
    w.due = w.session.NextBlinkDeadline(static_cast<int64_t>(nowMs));
    return w.due ? static_cast<double>(w.due->at) : -1.0;
}

EMSCRIPTEN_KEEPALIVE int pw_due_slot() {
    return W().due ? W().due->slot : -1;
}

// How long each eye frame of a blink stays, in milliseconds.
EMSCRIPTEN_KEEPALIVE int pw_frame_hold() {
    return pelmora::blink::kFrameHold;
}

// How many eye frames the slot's face has.
EMSCRIPTEN_KEEPALIVE int pw_eye_frames(int slot) {
    return pw_range(slot, kEye) + 1;
}

// Draws one eye frame of a slot over the picture as it stands.
EMSCRIPTEN_KEEPALIVE int pw_show_eye_frame(int slot, int frame) {
    return Guard([=] { W().session.ShowEyeFrame(slot, frame); });
}

// The slot's blink came and its frames have been shown: the session runs the
// blink through (its frames are not held: the page has held them) and starts
// the slot's next countdown.
EMSCRIPTEN_KEEPALIVE int pw_blink_done(int slot) {
    return Guard([slot] { W().session.BlinkDue(slot); });
}

}  // extern "C"
