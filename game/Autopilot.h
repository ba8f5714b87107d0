#pragma once
// The ship's controls for one frame, and the autopilot that flies the tunnel's centre line
// from the segment records and fires at hazards in front of it (tests, benchmarks and the
// attract mode of `zindral --autopilot`).
namespace zindral {

struct ShipControls {
    float dx = 0, dy = 0;  // steering, in mouse units: the ship turns by a sixth of a degree per unit
    bool fire = false, boost = false, brake = false, backOff = false;
};

ShipControls AutopilotControls();

}  // namespace zindral
