// The readable table of search hits. Rows lead with what `zup show PACKET
// NUMBER` takes. Its cells are fields of the hit records, one column a
// byte, so the widths come from one look at the records, and the rows of
// each packet can be composed apart, by several threads.
#pragma once

#include <string>
#include <vector>

#include "cli/table.h"
#include "ops/search/group_search.h"

namespace zup::cli {

const std::vector<TableColumn>& HitColumns();

// The table of the outcome's pieces, numbered by the indexes in `folder`,
// within `width` columns (0: no limit), by `jobs` threads (0: one a core).
// Written to `out`, or to stdout when it is nullptr.
void WriteHitTable(const SearchOutcome& found, const std::string& folder, unsigned jobs,
                   std::size_t width, std::string* out = nullptr);

}  // namespace zup::cli
