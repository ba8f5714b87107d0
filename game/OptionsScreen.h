#pragma once
// The options screen over the title or the pause menu: music and effects volume, mouse
// sensitivity, invert mouse, full screen or windowed, the 3D render scale and the frame-rate
// counter. Each change takes effect at once; leaving the screen saves them when any changed.
// Mouse: click a row's arrows to step its value, the row itself to step it onward. Keys and
// controller: up and down choose a row, left and right step its value, Enter or A steps it
// onward (or leaves on BACK), Escape or B leaves.
#include <cstdint>
#include <vector>

#include "Settings.h"

namespace zindral {

struct Game;

struct OptionsScreen {
    uint32_t titleButton = 0; // OPTIONS on the title
    // While open: the panel, its heading, and per row a label, a value and the two arrows.
    uint32_t panel = 0, heading = 0;
    std::vector<uint32_t> labels, values, lessArrows, moreArrows;
    int focus = 0;
    int returnState = 0;
    Settings atOpen; // saved on leaving only when they differ
};

// The title's OPTIONS button; Begin adds it with the title, the run's start deletes it.
void AddTitleOptionsButton(OptionsScreen& options);
void RemoveTitleOptionsButton(OptionsScreen& options);
// Whether this frame's click is on the title's OPTIONS button.
bool TitleOptionsClicked(const Game& g);
// Shows the screen over the current one; leaving it returns to `returnState`.
void OpenOptions(Game& g, int returnState);
void RunOptionsFrame(Game& g);

} // namespace zindral
