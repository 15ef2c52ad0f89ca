// The comparison of the snippet-list sorts: case-insensitive and locale-aware
// in the user's default locale, over the Latin-1 keys. The window and zup both
// use it, so they order a list alike.
#pragma once

#include <memory>

#include "core/list_ops.h"

namespace zup {

// Compares two key texts (converting both each time).
KeyCompare LocaleCompare();

// The same order with each key converted and turned into a collation key
// once, for sorting a whole list.
std::unique_ptr<KeyCollation> LocaleCollation();

}  // namespace zup
