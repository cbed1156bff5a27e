/*
 * Reads each pose from left to right, because the slot sets the range of the face, and the two
 * together set those of the eye and the mouth. A slot named twice keeps the later pose.
 */
#include "cli/Pose.h"

#include <algorithm>

#include "cli/Args.h"

namespace pelmora::cli {

Choice ParsePoses(const std::vector<std::string>& poses, const Portrait& picture) {
    Choice choice{};
    for (const std::string& pose : poses) {
        // For "0:2,1,3" the three positions are 1, 3 and 5, which cut out slot 0, face 2, eye 1
        // and mouth 3.
        const auto colon = pose.find(':');
        const auto c1 = pose.find(',', colon == std::string::npos ? 0 : colon);
        const auto c2 = c1 == std::string::npos ? c1 : pose.find(',', c1 + 1);
        if (colon == std::string::npos || c1 == std::string::npos || c2 == std::string::npos) {
            throw UsageError(Message("cli.usage.pose", {pose}));
        }
        const int slots = picture.layout().Slots();
        if (slots == 0) {
            throw UsageError(Message("cli.usage.no-slots"));
        }
        const int slot = ParseInt(pose.substr(0, colon), 0, slots - 1, Message("cli.what.slot"));
        const int face = ParseInt(pose.substr(colon + 1, c1 - colon - 1), 0,
                                  picture.FaceCount(slot) - 1, Message("cli.what.face", {slot}));
        // At least 1, so a face without eye or mouth frames still accepts 0.
        const int eyes = std::max(1, picture.EyeCount(slot, face));
        const int mouths = std::max(1, picture.MouthCount(slot, face));
        const int eye =
            ParseInt(pose.substr(c1 + 1, c2 - c1 - 1), 0, eyes - 1, Message("cli.what.eye"));
        const int mouth = ParseInt(pose.substr(c2 + 1), 0, mouths - 1, Message("cli.what.mouth"));
        choice[static_cast<size_t>(slot)] = {face, eye, mouth};
    }
    return choice;
}

}  // namespace pelmora::cli
