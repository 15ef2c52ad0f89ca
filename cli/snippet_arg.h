// The snippet a command names as PACKET NUMBER, or --hits FILE NUMBER.
#pragma once

#include <optional>

#include "cli/command.h"
#include "core/snippet_view.h"

namespace zup::cli {

// The view request of the snippet the arguments name: NUMBER is the record
// number in the packet's index (or the hit's number in the search-result
// file). On failure the message is reported, `status` says the exit status
// and nothing is returned.
std::optional<ViewRequest> SnippetFromArgs(Invocation& inv, int& status);

}  // namespace zup::cli
