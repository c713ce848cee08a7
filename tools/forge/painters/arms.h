// The landing bot's weapons by display index (0-23): one side-view description per weapon,
// drawn as the barrel that turns on the bot, the HUD slot picture, the current-weapon icon, the
// victory picture and the ammunition box, so a weapon looks the same wherever it appears.
#pragma once

#include <string>

#include "core/canvas.h"
#include "painters/machine.h"

namespace forge {

constexpr int kArmCount = 24;

struct ArmPose {
    double recoil = 0.0;  // 0 at rest, 1 fully pulled back just after a shot
    double phase = 0.0;   // animation phase in [0, 1): spinning barrels, flickering flames
    bool mount = false;   // with the turret dome at the pivot (barrels on the bot)
};

// The barrel length in frame units from the pivot to the muzzle.
double ArmLength(int index);
Rgb ArmAccent(int index);
// The short name printed on the weapon's icon.
std::string ArmLabel(int index);

// Draws weapon `index` along the frame, its pivot at the frame's origin.
void DrawArm(Canvas& c, const ArmFrame& f, int index, const ArmPose& pose, uint64_t seed);

// The weapon pointing along `angle` (radians, counter-clockwise, 0 = right), scaled and centred
// to fill the box (x0, y0)-(x1, y1) of a w x h canvas; outlined dark.
Canvas FitArm(int w, int h, double x0, double y0, double x1, double y1, int index, double angle,
              const ArmPose& pose, uint64_t seed);

}  // namespace forge
