#pragma once
// The scene importer's C file interface on top of the engine's file layer, so models it reads
// are found like every other file (read/write folder search, "raw:" paths).
#include <assimp/cfileio.h>

namespace orbix {

// Entry points for aiImportFileEx*. Opening a missing file returns no file without a report;
// the importer then says why the load failed.
aiFileIO ModelFileIO();

} // namespace orbix
