#pragma once
// A structural check of an Ogg file's pages, made when music opens it: whether libvorbisfile's
// bisecting seek can be trusted with the file, and whether the file is damaged or cut short.
#include <string>

namespace orbix {

struct OggPageCheck {
    // Every intact page belongs to a logical stream that a beginning-of-stream page of the
    // current chain link announced. A page of an unannounced stream in the middle of a link
    // (pages spliced in from another file) sends the bisecting seek into a corrupt copy inside
    // libogg, so such files seek by decoding forward instead.
    bool pagesBelongToTheirLinks = false;
    // Bytes that form no intact page (a failed checksum, a page cut off at the end) or a stream
    // without its end-of-stream page: the decoder skips the damage, or stops early.
    bool damaged = false;
};

// A file that cannot be read is neither trusted nor found damaged (the decoder reports it).
OggPageCheck CheckOggPages(const std::string& absolutePath);

} // namespace orbix
