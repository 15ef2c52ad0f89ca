// The style sheet and the script every page of the website shares.
#pragma once

#include <string>
#include <string_view>

namespace zup::site {

extern const std::string_view kSiteCss;
std::string SiteScript();

}  // namespace zup::site
