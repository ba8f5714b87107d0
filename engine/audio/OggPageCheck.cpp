#include "OggPageCheck.h"

#include <ogg/ogg.h>

#include <cstdio>
#include <memory>
#include <set>

namespace orbix {

namespace {

constexpr long kReadBytes = 65536;

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// Follows the chain: the beginning-of-stream pages at the head of a link name its streams.
class LinkTracker {
  public:
    bool Accept(ogg_page& page) {
        const int serial = ogg_page_serialno(&page);
        if (ogg_page_bos(&page)) {
            if (!inHeader_) streams_.clear(); // a new link of a chained file
            inHeader_ = true;
            streams_.insert(serial);
            return true;
        }
        inHeader_ = false;
        return streams_.count(serial) != 0;
    }

  private:
    std::set<int> streams_;
    bool inHeader_ = false;
};

} // namespace

OggPageCheck CheckOggPages(const std::string& absolutePath) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(absolutePath.c_str(), "rb"));
    if (!file) return {};
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    LinkTracker links;
    std::set<int> unended; // streams begun and not yet ended
    OggPageCheck check{.pagesBelongToTheirLinks = true, .damaged = false};
    for (bool more = true; more;) {
        char* buffer = ogg_sync_buffer(&sync, kReadBytes);
        const size_t got = std::fread(buffer, 1, kReadBytes, file.get());
        ogg_sync_wrote(&sync, static_cast<long>(got));
        more = got > 0;
        ogg_page page;
        // pageout skips bytes that do not form a page with a good checksum (-1), then goes on.
        for (int result; (result = ogg_sync_pageout(&sync, &page)) != 0;) {
            if (result < 0) {
                check.damaged = true;
                continue;
            }
            if (!links.Accept(page)) check.pagesBelongToTheirLinks = false;
            const int serial = ogg_page_serialno(&page);
            if (ogg_page_bos(&page)) unended.insert(serial);
            if (ogg_page_eos(&page)) unended.erase(serial);
        }
    }
    // Bytes left over at the end are the start of a page the file no longer holds.
    if (sync.fill > sync.returned || !unended.empty()) check.damaged = true;
    ogg_sync_clear(&sync);
    return check;
}

} // namespace orbix
