// The style sheet and the script every page of the website shares.
#pragma once

#include <string_view>

namespace zup::site {

extern const std::string_view kSiteCss;
extern const std::string_view kSiteJs;

}  // namespace zup::site
