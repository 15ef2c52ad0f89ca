// The comparison of the snippet-list sorts: case-insensitive and locale-aware
// in the user's default locale, over the Latin-1 keys. The window and zup both
// use it, so they order a list alike.
#pragma once

#include "core/list_ops.h"

namespace zup {

KeyCompare LocaleCompare();

}  // namespace zup
