// The viewer session for the web page: plain C functions that the page calls
// through the module's cwrap. Files live in the module's in-memory file
// system: the page writes the chosen folder's files under /game and the site's
// own catalog under /site; saves are written under /out and read back by the
// page as downloads. Every function catches what the core throws and keeps
// its text for pw_error; none lets an exception reach the page.
//
// The page is a view of the session: after each action it reads pw_changes,
// which tells what the session said changed since the last read, and redraws
// that. Time is the session's: the page arms one timeout to the "next" of the
// changes and then calls pw_advance.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Errors.h"
#include "base/I18n.h"
#include "data/Catalog.h"
#include "data/Sjis.h"
#include "session/Gallery.h"
#include "session/PoseText.h"
#include "session/ViewerSession.h"
#include "web/WebClock.h"

namespace {

using pelmora::session::ViewerSession;

constexpr char kGameFolder[] = "/game";
constexpr char kSiteFolder[] = "/site";

// Kinds of slider, as the page numbers them.
enum Kind { kFace = 0, kEye = 1, kMouth = 2 };

// What the session said changed since the page last asked.
struct Changes {
    bool entries = false;
    bool entry = false;
    bool slots = false;
    bool picture = false;
    bool eyesOnly = true;  // of the picture, only eye areas were drawn
    pelmora::PixelRect eyes{};
    bool zoom = false;
};

class ChangeListener : public pelmora::session::SessionListener {
  public:
    Changes changes;

  private:
    void CatalogOpened() override { changes.entries = true; }
    void EntrySelected() override { changes.entry = true; }
    void LoadStarted() override { changes.slots = true; }
    void SlotsChanged() override { changes.slots = true; }
    void SlotChanged(int) override { changes.slots = true; }
    void EntryLoaded() override { changes.slots = true; }
    void PictureComposed() override { Whole(); }
    void PictureCleared() override {
        changes.slots = true;
        Whole();
    }
    void EyesDrawn(int, int, pelmora::PixelRect area) override { Part(area); }
    void MouthDrawn(int, int, pelmora::PixelRect area) override { Part(area); }
    void ZoomChanged() override { changes.zoom = true; }

    // Only `area` of the picture changed (an eye or a mouth frame).
    void Part(pelmora::PixelRect area) {
        if (changes.picture && !changes.eyesOnly) {
            return;
        }
        changes.eyes = changes.picture ? Union(changes.eyes, area) : area;
        changes.picture = true;
    }

    void Whole() {
        changes.picture = true;
        changes.eyesOnly = false;
    }
};

struct Web {
    Web() { session.AddListener(listener); }
    pelmora::web::WebClock clock;
    ViewerSession session{clock};
    ChangeListener listener;
    std::string error;
    std::vector<uint8_t> rgba;  // the picture at 100 %, for the canvas
    std::string text;           // what the last function that returns text gives
    std::string notes;          // what the last link opened had to change
    // The gallery of the open catalog and game folder, made when first asked
    // after a folder was opened.
    std::optional<pelmora::session::Gallery> gallery;
    std::vector<uint8_t> thumb;  // the last thumbnail: a header, then RGBA
    std::string thumbReason;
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

// A JSON string of UTF-8 text.
void Quote(std::string& out, const std::string& text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

void Numbers(std::string& out, std::initializer_list<int64_t> numbers) {
    out += '[';
    for (const int64_t n : numbers) {
        out += out.back() == '[' ? "" : ",";
        out += std::to_string(n);
    }
    out += ']';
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

// The name of the character file, UTF-8, that pw_open_folder will load first:
// that of the selected entry in the catalog it will open. "" when there is no
// catalog to open. The page reads that file in before the folder's others.
EMSCRIPTEN_KEEPALIVE const char* pw_first_file() {
    std::string name;
    Guard([&name] {
        W().session.OpenCatalog({kGameFolder, kSiteFolder});
        name = pelmora::SjisToUtf8(W().session.EntryFileName(W().session.Entry()));
    });
    return Text(std::move(name));
}

// The character file of each entry of the open catalog, UTF-8, as a JSON
// array; [] when none is open. The page reads the folder's files in this
// order, and draws a thumbnail once its file is in.
EMSCRIPTEN_KEEPALIVE const char* pw_entry_files() {
    const ViewerSession& s = W().session;
    std::string out = "[";
    if (!s.CatalogPath().empty()) {
        for (int entry = 0; entry < pelmora::kEntryCount; ++entry) {
            out += out.size() == 1 ? "" : ",";
            Quote(out, pelmora::SjisToUtf8(s.EntryFileName(entry)));
        }
    }
    return Text(out + "]");
}

// Opens the catalog, the chosen folder's own Pelmora.dat when it has one, else
// the site's, and loads the selected entry from the chosen folder. `file` is
// one of the folder's files: the page's user chose the whole folder, so any
// file of it stands for the file the desktop viewer is opened with.
EMSCRIPTEN_KEEPALIVE int pw_open_folder(const char* file) {
    return Guard([file] {
        W().gallery.reset();  // the folder's files may have changed under the same names
        W().session.OpenCatalog({kGameFolder, kSiteFolder});
        W().session.OpenGameFolder(std::filesystem::path(file).parent_path());
    });
}

// What changed since the last call, as JSON. Only the parts that changed are
// there; "next" always is:
//   "entries": [the entries' names, UTF-8]      the catalog opened
//   "entry": n                                  the selected entry (also
//                                               with "entries")
//   "loaded": 0|1, "slots": [[face, eye, mouth,
//       last face, last eye, last mouth] a row] the rows or the loaded state
//   "picture": [width, height]                  read pw_rgba again; with
//   "area": [x, y, w, h]                        only that rectangle changed
//   "zoom": z                                   the zoom factor
//   "link": "entry=N&pose=S:F,E,M..."           the address fragment of the
//                                               entry and pose shown (with
//                                               "entry", "slots" or a whole
//                                               "picture")
//   "next": ms                                  when to call pw_advance; -1 never
EMSCRIPTEN_KEEPALIVE const char* pw_changes() {
    Web& w = W();
    const Changes c = std::exchange(w.listener.changes, Changes{});
    const ViewerSession& s = w.session;
    std::string out = "{";
    if (c.entries) {
        out += "\"entries\":[";
        for (const std::string& name : s.EntryNames()) {
            out += out.back() == '[' ? "" : ",";
            Quote(out, name);
        }
        out += "],";
    }
    if (c.entry || c.entries) {  // a new list selects no option of its own
        out += "\"entry\":" + std::to_string(s.Entry()) + ",";
    }
    if (c.slots) {
        out += "\"loaded\":" + std::to_string(s.Loaded() ? 1 : 0) + ",\"slots\":[";
        for (int slot = 0; slot < s.Rows(); ++slot) {
            const auto& pose = s.SlotPose(slot);
            const auto& range = s.Range(slot);
            out += slot > 0 ? "," : "";
            Numbers(out, {pose.face, pose.eye, pose.mouth, range.face, range.eye, range.mouth});
        }
        out += "],";
    }
    if (c.picture) {
        out += "\"picture\":";
        Numbers(out, {s.Screen().width, s.Screen().height});
        out += ",";
        if (c.eyesOnly) {
            out += "\"area\":";
            Numbers(out, {c.eyes.x, c.eyes.y, c.eyes.w, c.eyes.h});
            out += ",";
        }
    }
    if (c.zoom) {
        out += "\"zoom\":" + std::to_string(s.Zoom()) + ",";
    }
    if (c.entry || c.entries || c.slots || (c.picture && !c.eyesOnly)) {
        out += "\"link\":";
        Quote(out, pelmora::session::LinkText(s));
        out += ",";
    }
    const std::optional<int64_t> next = s.NextChange();
    out += "\"next\":" +
           std::to_string(next ? std::max<int64_t>(*next - w.clock.Now(), 0) : int64_t{-1}) + "}";
    return Text(std::move(out));
}

// Selects an entry and loads it from the chosen folder.
EMSCRIPTEN_KEEPALIVE int pw_choose_entry(int entry) {
    return Guard([entry] { W().session.ChooseEntry(entry); });
}

// Steps to the entry after the selected one (step > 0) or before it and loads
// it; nothing at the end of the list.
EMSCRIPTEN_KEEPALIVE int pw_step_entry(int step) {
    return Guard([step] {
        ViewerSession& s = W().session;
        if (step > 0) {
            s.NextEntry();
        } else {
            s.PreviousEntry();
        }
    });
}

// The last index a slot's slider of a kind reaches.
EMSCRIPTEN_KEEPALIVE int pw_range(int slot, int kind) {
    if (slot < 0 || slot >= W().session.Rows()) {
        return 0;
    }
    const auto& range = W().session.Range(slot);
    return kind == kFace ? range.face : kind == kEye ? range.eye : range.mouth;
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

EMSCRIPTEN_KEEPALIVE int pw_set_zoom(int zoom) {
    return Guard([zoom] { W().session.SetZoom(zoom); });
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

// ---- Links -------------------------------------------------------------------

// Shows the entry and pose an address fragment names ("entry=N&pose=..."),
// clamped to what the catalog and the entry have; pw_link_notes then says what
// had to change, also when the session's own error (a missing character
// file) stopped it, which is an error as for any action.
EMSCRIPTEN_KEEPALIVE int pw_open_link(const char* fragment) {
    std::vector<pelmora::Message> notes;
    const int result =
        Guard([fragment, &notes] { pelmora::session::OpenLink(W().session, fragment, notes); });
    W().notes = pelmora::i18n::Text(notes, pelmora::i18n::Language());
    return result;
}

// The notes of the last pw_open_link, one a line; "" when it changed nothing.
EMSCRIPTEN_KEEPALIVE const char* pw_link_notes() {
    return W().notes.c_str();
}

// ---- Gallery -------------------------------------------------------------------

// An entry's thumbnail from the open catalog and game folder, its longer side
// `longSide` pixels. Nothing for the page to free; good until the next call:
//   int32 [0] 0 drawn, 1 the character file is missing, 2 it is damaged,
//             -1 no catalog is open
//   int32 [1] [2] width and height (0 when not drawn)
//   int32 [3] the reason it was not drawn, a UTF-8 string ("" when drawn)
//   then width x height RGBA pixels, rows from the top, for ImageData.
EMSCRIPTEN_KEEPALIVE const int32_t* pw_thumbnail(int entry, int longSide) {
    Web& w = W();
    constexpr size_t kHeader = 4 * sizeof(int32_t);
    int32_t header[4] = {-1, 0, 0, 0};
    w.thumbReason.clear();
    w.thumb.assign(kHeader, 0);
    try {
        const std::filesystem::path catalog = w.session.CatalogPath();
        if (!catalog.empty()) {
            if (!w.gallery) {
                w.gallery.emplace(catalog, w.session.GameFolder());
            }
            const pelmora::session::GalleryThumb t = w.gallery->Thumbnail(entry, longSide);
            header[0] = t.Drawn() ? 0 : t.missing ? 1 : 2;
            header[1] = t.picture.Width();
            header[2] = t.picture.Height();
            w.thumbReason = pelmora::i18n::Text(t.reason, pelmora::i18n::Language());
            const auto palette = t.picture.Palette();
            w.thumb.reserve(kHeader + size_t{4} * static_cast<size_t>(header[1] * header[2]));
            for (int y = 0; y < t.picture.Height(); ++y) {
                const uint8_t* row = t.picture.Row(y);
                for (int x = 0; x < t.picture.Width(); ++x) {
                    const pelmora::Rgb& c = palette[row[x]];
                    w.thumb.insert(w.thumb.end(), {c.red, c.green, c.blue, 0xFF});
                }
            }
        }
    } catch (const std::exception& e) {  // the catalog could not be opened again
        header[0] = 2;
        header[1] = header[2] = 0;
        w.thumb.resize(kHeader);
        w.thumbReason = pelmora::i18n::ErrorText(e);
    }
    header[3] = static_cast<int32_t>(reinterpret_cast<uintptr_t>(w.thumbReason.c_str()));
    std::memcpy(w.thumb.data(), header, kHeader);
    return reinterpret_cast<const int32_t*>(w.thumb.data());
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

// Writes the animation loop of the current pose, with the motion chosen, to `path`.
EMSCRIPTEN_KEEPALIVE int pw_save_animation(const char* path) {
    return Guard([=] { W().session.SaveAnimation(path, W().session.MotionKind()); });
}

// Writes the expression sheet of character `slot` (every face of it side by
// side) to `path` as a PNG.
EMSCRIPTEN_KEEPALIVE int pw_save_sheet(const char* path, int slot) {
    return Guard([=] { W().session.SaveExpressionSheet(path, slot); });
}

// ---- Time -------------------------------------------------------------------

EMSCRIPTEN_KEEPALIVE int pw_set_animation(int on) {
    return Guard([on] { W().session.SetAnimation(on != 0); });
}

// What moves while animation is on: 0 the blink, 1 the talk, 2 both.
EMSCRIPTEN_KEEPALIVE int pw_set_motion(int motion) {
    constexpr pelmora::Motion kMotions[] = {pelmora::Motion::Blink, pelmora::Motion::Talk,
                                            pelmora::Motion::Both};
    return Guard(
        [motion] { W().session.SetMotionKind(kMotions[motion >= 1 && motion <= 2 ? motion : 0]); });
}

// Applies what is due on the page's clock: a blink countdown that ran out, a
// blink's next frame or its end.
EMSCRIPTEN_KEEPALIVE int pw_advance() {
    return Guard([] { W().session.Advance(W().clock.Now()); });
}

}  // extern "C"
