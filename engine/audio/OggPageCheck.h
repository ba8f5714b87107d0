#pragma once
// A structural check of an Ogg file's pages, made before trusting libvorbisfile's bisecting seek.
#include <string>

namespace orbix {

// True when every intact page belongs to a logical stream that a beginning-of-stream page of
// the current chain link announced. A page of an unannounced stream in the middle of a link
// (pages spliced in from another file) sends the bisecting seek into a corrupt copy inside
// libogg, so such files seek by decoding forward instead.
bool OggPagesBelongToTheirLinks(const std::string& absolutePath);

} // namespace orbix
