#pragma once
// Memory freed by a bulk delete stays with the allocator, scattered between blocks still in
// use, so a long session that loads and unloads levels would keep the largest footprint it ever
// had. A bulk delete notes itself; after that frame is presented, the free pages go back to the
// system.
namespace orbix {

// A DeleteAll command (or a reset) has just freed much of what the program held.
void NoteBulkRelease();
// Once a frame, after presenting: hands free pages back when a bulk release was noted since the
// last call. True when it did.
bool ReturnReleasedMemory();

} // namespace orbix
