/*
 * Turns pose words and address fragments into slot choices and back. Both readers share Split and
 * Number: ParsePoses holds each word against a loaded portrait and throws at the first misfit,
 * while OpenLink clamps what it can, drops what it cannot and notes either. LinkText writes the
 * fragment that ParseLink takes apart again. Both readers settle the face before the eye and the
 * mouth, because the frame counts depend on it.
 */
#include "session/PoseText.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>

#include "data/Catalog.h"
#include "session/ViewerSession.h"

namespace pelmora::session {

namespace {

// The four numbers of a word as written, or nothing when the word is not
// SLOT:FACE,EYE,MOUTH.
struct WordParts {
    std::string slot, face, eye, mouth;
};

// Commas count only from the colon on. "2:1,0,3" has its colon at 1 and commas at 3 and 5, which
// gives "2", "1", "0" and "3". Whatever follows the second comma goes to `mouth`, so a third comma
// ends up there and Number refuses it.
std::optional<WordParts> Split(const std::string& word) {
    const auto colon = word.find(':');
    const auto c1 = word.find(',', colon == std::string::npos ? 0 : colon);
    const auto c2 = c1 == std::string::npos ? c1 : word.find(',', c1 + 1);
    if (colon == std::string::npos || c1 == std::string::npos || c2 == std::string::npos) {
        return std::nullopt;
    }
    return WordParts{word.substr(0, colon), word.substr(colon + 1, c1 - colon - 1),
                     word.substr(c1 + 1, c2 - c1 - 1), word.substr(c2 + 1)};
}

// The number must use up the whole text: "", "3x", " 3", "+3" and a value too large for int all
// give nothing. "-3" does read, so callers check the lower bound themselves.
std::optional<int> Number(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Text that is no number and a number out of range give the same message, which carries the range
// and the text as written. With `max` below `min`, as for a slot without faces (0 to -1), every
// number is refused.
int Strict(const std::string& text, int min, int max, const MessageArg& what) {
    const std::optional<int> value = Number(text);
    if (!value || *value < min || *value > max) {
        throw PoseTextError(Message("cli.usage.number", {what, min, max, text}));
    }
    return *value;
}

// A face without eye frames still has index 0 (max(1, 0) - 1), so the range is never empty and
// std::clamp gets valid bounds.
int LastEye(const Portrait& portrait, int slot, int face) {
    return std::max(1, portrait.EyeCount(slot, face)) - 1;
}

int LastMouth(const Portrait& portrait, int slot, int face) {
    return std::max(1, portrait.MouthCount(slot, face)) - 1;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "%3A" becomes ":" (3 * 16 + 10 = 58). A "%" without two hex digits after it stays as it is, and
// "+" is not read as a space.
std::string Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The second digit is looked at only when the first one was valid, which also proves that
        // i + 2 lies inside the text.
        const int high = text[i] == '%' && i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The entry a fragment's entry= names, the nearest one of the catalog.
int ClampedEntry(const std::string& text, int current, std::vector<Message>& notes) {
    const std::optional<int> number = Number(text);
    const int entry = number ? std::clamp(*number, 0, kEntryCount - 1) : current;
    if (!number || entry != *number) {
        notes.push_back(Message("link.entry", {text, entry}));
    }
    return entry;
}

}  // namespace

Choice ParsePoses(const std::vector<std::string>& words, const Portrait& portrait) {
    Choice choice{};
    for (const std::string& word : words) {
        const std::optional<WordParts> parts = Split(word);
        if (!parts) {
            throw PoseTextError(Message("cli.usage.pose", {word}));
        }
        const int slots = portrait.layout().Slots();
        // Without this test the range in the slot's message would run from 0 to -1.
        if (slots == 0) {
            throw PoseTextError(Message("cli.usage.no-slots"));
        }
        const int slot = Strict(parts->slot, 0, slots - 1, Message("cli.what.slot"));
        const int face =
            Strict(parts->face, 0, portrait.FaceCount(slot) - 1, Message("cli.what.face", {slot}));
        const int eye =
            Strict(parts->eye, 0, LastEye(portrait, slot, face), Message("cli.what.eye"));
        const int mouth =
            Strict(parts->mouth, 0, LastMouth(portrait, slot, face), Message("cli.what.mouth"));
        choice[static_cast<size_t>(slot)] = {face, eye, mouth};
    }
    return choice;
}

std::string PoseWord(int slot, const SlotChoice& choice) {
    return std::to_string(slot) + ":" + std::to_string(choice.face) + "," +
           std::to_string(choice.eye) + "," + std::to_string(choice.mouth);
}

std::string LinkText(int entry, const Choice& choice, int slots) {
    std::string out = "entry=" + std::to_string(entry);
    // The cap at kMaxSlots bounds the index into `choice`, however large `slots` is.
    for (int slot = 0; slot < std::min(slots, kMaxSlots); ++slot) {
        const SlotChoice& c = choice[static_cast<size_t>(slot)];
        if (c.face != 0 || c.eye != 0 || c.mouth != 0) {
            out += "&pose=" + PoseWord(slot, c);
        }
    }
    return out;
}

std::string LinkText(const ViewerSession& session) {
    return LinkText(session.Entry(), session.Pose(), session.Rows());
}

LinkWords ParseLink(std::string_view fragment) {
    LinkWords words;
    while (!fragment.empty()) {
        // Without another "&" the find gives npos, which min turns into the rest's length. In
        // "entry=3&pose=0:1,0,0" `end` is 7 and 8 characters are removed. Cutting comes before
        // decoding, so an escaped "&" (%26) stays inside its part.
        const size_t end = std::min(fragment.find('&'), fragment.size());
        const std::string part = Unescape(fragment.substr(0, end));
        fragment.remove_prefix(std::min(end + 1, fragment.size()));
        if (part.starts_with("entry=")) {
            words.entry = part.substr(6);
        } else if (part.starts_with("pose=")) {
            words.poses.push_back(part.substr(5));
        }
    }
    return words;
}

void OpenLink(ViewerSession& session, std::string_view fragment, std::vector<Message>& notes) {
    const LinkWords words = ParseLink(fragment);
    if (words.entry.empty()) {
        return;
    }
    // Loading resets the pose of every row, so the pose words can only be applied after it.
    session.ChooseEntry(ClampedEntry(words.entry, session.Entry(), notes));
    if (!session.Loaded()) {
        return;
    }
    const Portrait& portrait = session.LoadedPortrait();
    const int slots = session.LoadedSlots();
    for (const std::string& word : words.poses) {
        const std::optional<WordParts> parts = Split(word);
        const std::optional<int> slot = parts ? Number(parts->slot) : std::nullopt;
        const std::optional<int> face = parts ? Number(parts->face) : std::nullopt;
        const std::optional<int> eye = parts ? Number(parts->eye) : std::nullopt;
        const std::optional<int> mouth = parts ? Number(parts->mouth) : std::nullopt;
        // The tests for a value come first: `*slot` may be read only once all four numbers are
        // known to be there.
        if (!slot || !face || !eye || !mouth || *slot < 0 || *slot >= slots) {
            notes.push_back(Message("link.pose-left-out", {word}));
            continue;
        }
        SlotChoice c;
        c.face = std::clamp(*face, 0, std::max(portrait.FaceCount(*slot), 1) - 1);
        // The clamped face, not the written one, sets the frame limits. With 4 faces, face 9
        // becomes 3, and the eye is then held to the frames of face 3.
        c.eye = std::clamp(*eye, 0, LastEye(portrait, *slot, c.face));
        c.mouth = std::clamp(*mouth, 0, LastMouth(portrait, *slot, c.face));
        if (c.face != *face || c.eye != *eye || c.mouth != *mouth) {
            notes.push_back(Message("link.pose", {word, PoseWord(*slot, c)}));
        }
        // The face goes first because SetFace puts the slot's eye and mouth back to 0; in another
        // order they would be lost.
        session.SetFace(*slot, c.face);
        session.SetEye(*slot, c.eye);
        session.SetMouth(*slot, c.mouth);
    }
}

}  // namespace pelmora::session
