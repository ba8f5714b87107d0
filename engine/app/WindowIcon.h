#pragma once

namespace orbix {

// "icon.ico" from the working folder as the window icon. Call it before the engine starts: the
// engine makes the executable's folder the current one. False when there is none or it is unreadable.
bool ShowWorkingFolderIcon();
// The icon the media generator ships ("icon.png" in the media folder), once the engine's folders exist.
bool ShowShippedIcon();

} // namespace orbix
