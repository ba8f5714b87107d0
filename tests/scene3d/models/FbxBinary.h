#pragma once
// Re-encodes an ASCII FBX file as binary FBX, the form most tools write: records with end
// offsets (32-bit before version 7500, 64-bit from it), typed properties and raw arrays.
// Enough of the format for the files the importer library's exporter writes.
#include <cstdint>
#include <string>

namespace orbix::test {

std::string AsciiFbxToBinary(const std::string& ascii, std::uint32_t version);

} // namespace orbix::test
