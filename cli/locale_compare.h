// The comparison the snippet-list sorts use in zup: case-insensitive and
// locale-aware, in the user's locale, over the Latin-1 keys. The window has
// its own with the same meaning.
#pragma once

#include "core/list_ops.h"

namespace zup::cli {

KeyCompare LocaleCompare();

}  // namespace zup::cli
