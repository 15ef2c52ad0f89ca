// The date a generated page shows.
#pragma once

#include <string>

namespace zup::cli {

// MM/DD/YYYY: the UTC day of SOURCE_DATE_EPOCH when it is set (a page that
// can be reproduced), today otherwise.
std::string PageDate();

}  // namespace zup::cli
