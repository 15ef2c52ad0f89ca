// How much each header box of the code view holds: the width of the header
// field it shows (and that an edited header is written back into).
#pragma once

#include "core/records.h"

namespace zup {

inline constexpr int kAuthorBoxLength = header::Author.width;
inline constexpr int kSubjectBoxLength = header::Subject.width;
inline constexpr int kOriginBoxLength = header::Origin.width;
inline constexpr int kDateBoxLength = header::Date.width;
inline constexpr int kCodeBoxLength = header::CodeOf.width;
// The Lines box shows the view's line count and the source size
// ("N  (S bytes)"), which is no field of its own: no limit.
inline constexpr int kLinesBoxLength = 0;

}  // namespace zup
