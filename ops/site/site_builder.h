// The archive as a static website: an index page of the packets, a page per
// packet with a table of its snippets, a page per snippet with its code
// coloured and its downloads, and a search page over an index split by
// packet. Every link is relative and stays inside the site's folder, so the
// site works from a disk and from any static host.
//
// A build keeps what it needs to know of the last one in .zup-site: a
// packet whose files have the size and time they had then keeps its pages,
// so a rebuild after one packet changed rewrites only that packet's pages
// and the index pages. The output depends only on the packets, the title
// and the date given, so two builds of the same input are byte-identical.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/progress.h"

namespace zup::site {

inline constexpr std::string_view kStateFileName = ".zup-site";

struct SiteRequest {
  std::string folder;                // where the packets are
  std::vector<std::string> packets;  // packet file names, in the order listed
  std::string outputFolder;          // the site's folder, made when missing
  std::string title;                 // UTF-8
  std::string date;                  // the index page's build date, as shown
  std::string contact;
  unsigned jobs = 1;  // workers over a packet's snippets
};

struct SiteReport {
  std::string indexPath;             // outputFolder/index.html
  std::uint64_t packetsWritten = 0;  // packets whose pages were written
  std::uint64_t packetsKept = 0;     // packets whose pages were as wanted already
  std::uint64_t snippets = 0;
  std::uint64_t unreadable = 0;  // snippets whose page says why they cannot be shown
};

Result<SiteReport> BuildSite(const SiteRequest& request, const Progress& progress);

}  // namespace zup::site
