// Large buffers written once from start to end (a search's hit records):
// backed by the system's large pages where it offers them on request, they
// cost one fault a large page instead of one a 4 KB page.
#pragma once

#include <cstddef>

namespace zup {

// Asks for large pages under the part of [data, data + size) that whole
// large pages cover; nothing where the system takes no such request. The
// memory stays the caller's, its contents unchanged.
void PreferLargePages(void* data, std::size_t size);

}  // namespace zup
