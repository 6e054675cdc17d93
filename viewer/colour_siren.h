#pragma once
// The COLOR dialog, which steps the display colour with Up and Down, and the SOUND siren.

#include "viewer/viewer_state.h"

namespace lantern {

inline constexpr int kSirenHighest_hz = 3000;
inline constexpr int kSirenLowest_hz = 750;
inline constexpr uint16_t kSirenStep_ms = 3;
inline constexpr int kSirenBurstTones = 7100;
inline constexpr uint16_t kSirenBurstBound_hz = 4000;

void colourDialog(Viewer& viewer);
void playSiren(Viewer& viewer);

}  // namespace lantern
