// One character of a demo picture: how it looks, its facial expressions, and
// what it shows at one moment (its pose).
#pragma once

#include "Canvas.h"

namespace gendemo {

enum class HairStyle { Bob, Long, TwinTails, Ponytail, Short };
enum class Collar { Sailor, Blazer, RoundNeck, Turtleneck };
enum class Accessory { None, Ribbon, Hairpin, Headband };

struct Look {
    double cx = 0, cy = 0;    // centre of the head, pixels
    double rx = 10, ry = 11;  // head radii, pixels
    int skin = 0, hair = 0, iris = 0, cloth = 0, accent = 1;
    HairStyle hairStyle = HairStyle::Bob;
    Collar collar = Collar::Sailor;
    Accessory accessory = Accessory::None;
    bool mirrored = false;  // side of the hair parting and of the accessory
};

enum class MouthShape { Neutral, Smile, Grin, Frown, Round, Wavy, Pout };

// What one face (expression) changes in the eye area and at the mouth.
struct FaceStyle {
    double browTilt = 0;  // inner brow ends down (+, cross) or up (−, worried), head radii
    double browLift = 0;  // whole brows up, head radii
    int blush = 0;        // 0 none, 1 soft, 2 strong
    bool tear = false;
    bool sparkle = false;
    bool altIris = false;  // other eye colour
    double irisScale = 1.0;
    MouthShape mouth = MouthShape::Smile;
};

FaceStyle FaceStyleOf(int face);

// What a character shows: the eye part of one face at some openness and the
// mouth part of one face at some openness. Face 0, open eyes, closed mouth is
// what the base picture shows.
struct Pose {
    int eyeFace = 0;
    double eyeOpen = 1.0;  // 1 open … 0 closed
    int mouthFace = 0;
    double mouthOpen = 0.0;  // 0 closed … 1 wide open
};

// Openness of eye frame k of n: open, then closing step by step.
double EyeOpenness(int frame, int count);
// Openness of mouth frame k of n: closed, then opening step by step.
double MouthOpenness(int frame, int count);

// Where the features of a face lie, in pixels.
struct FaceGeometry {
    double eyeDx, eyeY, eyeRx, eyeRy;  // eyes at cx ± eyeDx
    double browY;
    double noseY;
    double mouthY, mouthRx;  // top of the mouth, half-width of a plain mouth
    double blushDx, blushY, blushRx, blushRy;
};

FaceGeometry GeometryOf(const Look& look);

// Every pixel that any face or eye frame can change: brows, eyes, blush, tears.
Box EyeArea(const Look& look);
// Just the two open eyes.
Box EyesCore(const Look& look);
// Every pixel that any mouth can change.
Box MouthArea(const Look& look);
// The top middle of the mouth, a pixel.
Box MouthAnchor(const Look& look);

bool InHead(const Look& look, double px, double py);
double BangLine(const Look& look, double px);

// Painters, in back-to-front order.
void DrawBackHair(Canvas& canvas, const Look& look);
void DrawBody(Canvas& canvas, const Look& look);
void DrawHairOverBody(Canvas& canvas, const Look& look);
void DrawHead(Canvas& canvas, const Look& look);
void DrawFace(Canvas& canvas, const Look& look, const Pose& pose);
void DrawFrontHair(Canvas& canvas, const Look& look);
void DrawAccessory(Canvas& canvas, const Look& look);

// The face is the only layer that depends on the pose.
inline void DrawBelowFace(Canvas& canvas, const Look& look) {
    DrawBackHair(canvas, look);
    DrawBody(canvas, look);
    DrawHairOverBody(canvas, look);
    DrawHead(canvas, look);
}

inline void DrawFaceAndAbove(Canvas& canvas, const Look& look, const Pose& pose) {
    DrawFace(canvas, look, pose);
    DrawFrontHair(canvas, look);
    DrawAccessory(canvas, look);
}

inline void DrawCharacter(Canvas& canvas, const Look& look, const Pose& pose) {
    DrawBelowFace(canvas, look);
    DrawFaceAndAbove(canvas, look, pose);
}

}  // namespace gendemo
