// A snippet list read on a thread of its own while the window is made: the
// packet named on the command line is read from the start of the window's
// construction, before its controls, which wait for the fonts.
#pragma once

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "core/snippet_list.h"

namespace zup {

class ListPrefetch {
 public:
  ListPrefetch() = default;
  ListPrefetch(const ListPrefetch&) = delete;
  ListPrefetch& operator=(const ListPrefetch&) = delete;
  // Waits for every read it started.
  ~ListPrefetch();

  // Starts reading `source` as LoadSnippetList(source, options, context)
  // would; nothing when the read under way is for the same (the contact
  // aside). A read started before for others is left to end on its own.
  void Start(const std::string& source, const LoadOptions& options, const LoadContext& context);

  // What the read for exactly these found, once: none when no read was
  // started for them, or when it failed (the failure's message names the
  // contact of the load that reports it, so that load is made again).
  std::optional<LoadResult> Take(const std::string& source, const LoadOptions& options,
                                 const LoadContext& context);

 private:
  bool Matches(const std::string& source, const LoadOptions& options,
               const LoadContext& context) const;

  bool started_ = false;
  std::string source_;
  LoadOptions options_;
  LoadContext context_;
  std::future<LoadResult> result_;
  std::vector<std::future<LoadResult>> stale_;
};

}  // namespace zup
