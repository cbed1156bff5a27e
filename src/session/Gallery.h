// The gallery: a thumbnail of each entry of a catalog, drawn from a game
// folder in the entry's default pose (every character at face 0, eye 0,
// mouth 0) and scaled as the command line's thumbnail verb scales it.
//
// Thumbnails are made one at a time, so that a front end draws them as it has
// time: the desktop viewer on a worker thread, the web page in its idle time.
// A character file that is missing or damaged gives a thumbnail with the
// reason instead of a picture, and the rest go on. Nothing here is shared
// between Gallery objects: each thread that draws thumbnails has its own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/Message.h"
#include "data/Catalog.h"
#include "dib/Image.h"

namespace pelmora::session {

struct GalleryThumb {
    int entry = 0;
    // The default pose scaled, 8 bits per pixel with the entry's palette;
    // empty when the entry could not be drawn.
    Image picture;
    // Why it could not be drawn, the error's lines; none when it was.
    std::vector<Message> reason;
    // The entry's character file is not in the game folder (or cannot be
    // opened), as opposed to one that is there but damaged.
    bool missing = false;

    bool Drawn() const { return reason.empty(); }
};

// Draws an entry's thumbnail with its longer side `longSide` pixels. Reads the
// entry's layout through `catalog`, which moves the catalog's own reading
// position: a thread draws with a catalog no other thread reads. Never throws
// for what the files hold or lack.
GalleryThumb MakeThumbnail(Catalog& catalog, int entry, const std::filesystem::path& gameFolder,
                           int longSide);

class Gallery {
  public:
    // Opens the catalog file again for this gallery alone. The catalog's
    // errors (Catalog::Open) pass through.
    Gallery(const std::filesystem::path& catalogFile, std::filesystem::path gameFolder);

    const std::filesystem::path& CatalogFile() const { return catalog_.Path(); }
    const std::filesystem::path& GameFolder() const { return gameFolder_; }

    // The entries, numbered from 0, and their names in UTF-8.
    int Count() const { return kEntryCount; }
    std::string Name(int entry) const { return catalog_.EntryNameUtf8(entry); }

    GalleryThumb Thumbnail(int entry, int longSide) {
        return MakeThumbnail(catalog_, entry, gameFolder_, longSide);
    }

  private:
    Catalog catalog_;
    std::filesystem::path gameFolder_;
};

}  // namespace pelmora::session
