// A pose in words, as the command line's --pose and the web page's address
// write it: "SLOT:FACE,EYE,MOUTH" for one character (numbers from 0), and the
// page's address fragment "entry=N&pose=S:F,E,M&pose=...".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Errors.h"
#include "base/Message.h"
#include "data/Compose.h"
#include "data/Portrait.h"

namespace pelmora::session {

class ViewerSession;

// A pose word that is not SLOT:FACE,EYE,MOUTH, or a number in one that the
// entry does not have; its one line names the word or the number's range.
class PoseTextError : public Error {
  public:
    using Error::Error;
    const Message& Said() const { return Lines().front(); }
};

// The words read strictly against the loaded entry: a slot that no word names
// stays at face 0, eye 0, mouth 0; a later word for a slot replaces an earlier
// one. PoseTextError on the first word that does not fit.
Choice ParsePoses(const std::vector<std::string>& words, const Portrait& portrait);

// One word for a character.
std::string PoseWord(int slot, const SlotChoice& choice);

// The address fragment (without "#") of an entry and the pose of its first
// `slots` characters; characters at face 0, eye 0, mouth 0 are left out.
std::string LinkText(int entry, const Choice& choice, int slots);
// The fragment of what the session shows.
std::string LinkText(const ViewerSession& session);

// What a fragment names, as written: its entry ("" when it names none) and
// its pose words. Parts other than entry= and pose= are passed over; %XX
// escapes are decoded.
struct LinkWords {
    std::string entry;
    std::vector<std::string> poses;
};
LinkWords ParseLink(std::string_view fragment);

// Shows what a fragment names in the session: selects and loads its entry,
// then poses each character it names. Nothing in the fragment is an error: an
// entry outside the catalog is the nearest one, a number beyond the entry's
// faces or frames the last one, a word that does not read or names a
// character the entry lacks is left out; each such change is added to
// `notes` as it is made. A fragment that names no entry leaves the session as
// it is. The session's own errors (a character file that is missing or
// damaged) pass through, the notes made so far kept.
void OpenLink(ViewerSession& session, std::string_view fragment, std::vector<Message>& notes);

}  // namespace pelmora::session
