#pragma once
// The autopilot: it flies the tunnel's centre line from the segment records, passes the hazards
// on it and fires at those in front of it (tests, benchmarks and the attract mode of
// `zindral --autopilot`).
#include "Hazards.h"
#include "Ship.h"
#include "Tunnel.h"

namespace zindral {

// With `firesAlways` it holds fire all the time and keeps to the line of fire.
ShipControls AutopilotControls(const Tunnel& tunnel, const Hazards& hazards, const Ship& ship,
                               bool firesAlways);

} // namespace zindral
