/*
 * Turns the entry plans into character files and one catalog, which holds a fixed-size record for
 * each entry followed by the layout records. Each entry either reuses an earlier file and layout,
 * recolours an earlier picture into its own file, or paints a new picture and adds a layout.
 */
#include "DemoSet.h"

#include <map>
#include <stdexcept>

#include "ByteWriter.h"
#include "EntryPlan.h"
#include "FileFormat.h"
#include "Rng.h"
#include "Scene.h"

namespace gendemo {

DemoSummary WriteDemoSet(const std::filesystem::path& catalog,
                         const std::filesystem::path& folder) {
    const std::vector<EntryPlan> plans = DemoEntries();
    DemoSummary summary;
    std::filesystem::create_directories(folder);
    if (catalog.has_parent_path()) {
        std::filesystem::create_directories(catalog.parent_path());
    }

    ByteWriter head;
    ByteWriter layouts;
    // Knowing the size of all entry records up front lets layout offsets be final while both
    // buffers still grow. It holds only while each entry appends exactly kCatalogRecordSize bytes
    // to head.
    const std::size_t headSize = kCatalogRecordSize * plans.size();
    // An entry must come after the one it shares; otherwise it reads -1 here and the range check
    // below throws.
    std::vector<int> offsets(plans.size(), -1);
    std::map<int, PictureData> pictures;  // of entries whose picture others reuse

    for (std::size_t i = 0; i < plans.size(); ++i) {
        const EntryPlan& plan = plans[i];
        int offset = -1;
        if (plan.sameAs >= 0) {
            offset = offsets[static_cast<std::size_t>(plan.sameAs)];
        } else {
            const int source = plan.recolourOf >= 0 ? plan.recolourOf : static_cast<int>(i);
            if (pictures.find(source) == pictures.end()) {
                const Scene scene = MakeScene(plan.tilesWide, plan.tilesHigh,
                                              static_cast<int>(plan.slots.size()), plan.seed);
                pictures.emplace(source, PaintPicture(scene, plan.slots));
            }
            const PictureData& picture = pictures.at(source);
            // A recoloured entry carries its source's seed, so mixing in the index gives the two
            // files different seeds.
            const std::vector<std::uint8_t> file = CharacterFile(
                picture, BuildPalette(plan.theme), plan.baseTiles, MixSeed(plan.seed, i));
            WriteFile(folder / plan.file, file);
            ++summary.characterFiles;
            summary.bytes += file.size();

            if (plan.recolourOf >= 0) {
                offset = offsets[static_cast<std::size_t>(plan.recolourOf)];
            } else {
                offset = static_cast<int>(headSize + layouts.Size());
                layouts.Bytes(LayoutRecord(picture, plan.baseTiles));
            }
        }
        if (offset < 0 || offset > 0xFFFF) {
            throw std::logic_error("layout record of entry " + std::to_string(i) +
                                   " does not start within 16-bit reach");
        }
        offsets[i] = offset;
        head.Text(plan.file, kFileNameField);
        head.Text(plan.name, kDisplayNameField);
        head.Le16(offset);
    }

    head.Bytes(layouts.Data());
    // The catalog is written last, so an exception in the loop leaves an existing catalog
    // untouched, though some character files may already be replaced.
    WriteFile(catalog, head.Data());
    summary.bytes += head.Size();
    return summary;
}

}  // namespace gendemo
