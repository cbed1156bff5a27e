/*
 * Makes a thumbnail by reading a portrait, composing it with a default Choice and scaling the
 * result. Exceptions caught on the way become reason lines in the returned thumb. The Gallery
 * constructor catches nothing, so errors from opening the catalog reach its caller.
 */
#include "session/Gallery.h"

#include <exception>
#include <new>
#include <utility>

#include "base/Errors.h"
#include "data/Compose.h"
#include "data/PortraitReader.h"
#include "dib/Scale.h"

namespace pelmora::session {

GalleryThumb MakeThumbnail(Catalog& catalog, int entry, const std::filesystem::path& gameFolder,
                           int longSide) {
    GalleryThumb thumb;
    thumb.entry = entry;
    try {
        const Image picture = Compose(ReadPortrait(catalog, entry, gameFolder), Choice{});
        // A picture with a zero side is not scaled and leaves no reason either.
        if (picture.Width() > 0 && picture.Height() > 0) {
            thumb.picture = ScaleToLongSide(picture, longSide);
        }
    } catch (const FileOpenError& e) {
        thumb.reason = e.Lines();
        thumb.missing = true;
    } catch (const Error& e) {
        thumb.reason = e.Lines();
    } catch (const std::bad_alloc&) {
        thumb.reason = {Message::Verbatim("out of memory")};
    } catch (const std::exception& e) {
        thumb.reason = {Message::Verbatim(e.what())};
    }
    return thumb;
}

Gallery::Gallery(const std::filesystem::path& catalogFile, std::filesystem::path gameFolder)
    : catalog_(Catalog::Open(catalogFile)), gameFolder_(std::move(gameFolder)) {}

}  // namespace pelmora::session
