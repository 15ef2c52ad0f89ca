// The scratch folder of a fuzz process, where each run writes the files its
// input describes. The readers under test open paths, so the fuzzed bytes
// go through the same opening and reading as a user's files.
#pragma once

#include <string>
#include <string_view>

namespace zupfuzz {

// A folder of this process (in /dev/shm where there is one), made empty.
// `name` tells apart the folders of one process.
const std::string& ScratchFolder(std::string_view name = "run");

// Empties `folder`, keeping the folder itself.
void Clear(const std::string& folder);

// Writes `bytes` to `folder` + "/" + `name`.
void Put(const std::string& folder, std::string_view name, std::string_view bytes);

}  // namespace zupfuzz
