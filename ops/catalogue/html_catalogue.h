// The HTML catalogue of packets, "preview.html": a table of every snippet's
// dialect, subject and author per packet, then totals and statistics.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/progress.h"

namespace zup {

inline constexpr std::string_view kCatalogueFileName = "preview.html";

struct CatalogueRequest {
  std::string folder;                // where the packets are
  std::vector<std::string> packets;  // the ticked packet file names, in order
  std::string outputFolder;          // where preview.html goes
  std::string date;                  // the date line's date, as shown
  std::string credit;                // the author credit of the footer
  std::string contact;               // for the damaged-index message
};

struct CatalogueCounts {
  std::uint64_t packets = 0, snippets = 0, kilobytes = 0, postit = 0;
  std::uint64_t qb = 0, pb = 0, asic = 0, other = 0;
};

// Which counter an entry's CodeOf goes to: QB/QBasic/PDS, PB, ASIC or Other,
// tested in that order on the upper-cased field.
enum class DialectGroup { QB, PB, Asic, Other };
DialectGroup DialectGroupOf(std::string_view codeOf);

// &, <, > and " as character references; other bytes as they are.
std::string EscapeHtml(std::string_view text);

// The page's bytes, CR LF line ends.
Result<std::string> ComposeCatalogue(const CatalogueRequest& request, const Progress& progress,
                                     CatalogueCounts* counts = nullptr);

// Composes the page and writes it as a new file renamed over
// outputFolder/preview.html; the page's path.
Result<std::string> WriteCatalogue(const CatalogueRequest& request, const Progress& progress);

}  // namespace zup
