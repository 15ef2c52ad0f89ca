#include "ui/common/list_prefetch.h"

#include <utility>

#include "ui/common/font_preload.h"

namespace zup {

ListPrefetch::~ListPrefetch() = default;

bool ListPrefetch::Matches(const std::string& source, const LoadOptions& options,
                           const LoadContext& context) const {
  return started_ && source_ == source && options_.extras == options.extras &&
         options_.recase == options.recase && options_.showAll == options.showAll &&
         context_.homeDir == context.homeDir && context_.currentFolder == context.currentFolder;
}

void ListPrefetch::Start(const std::string& source, const LoadOptions& options,
                         const LoadContext& context) {
  if (Matches(source, options, context) && result_.valid()) return;
  if (result_.valid()) stale_.push_back(std::move(result_));
  started_ = true;
  source_ = source;
  options_ = options;
  context_ = context;
  result_ = std::async(std::launch::async, [source, options, context] {
    // After the fonts: on two cores the read would slow down their loading,
    // which every control of the window waits for.
    AwaitFontPreload();
    return LoadSnippetList(source, options, context);
  });
}

std::optional<LoadResult> ListPrefetch::Take(const std::string& source, const LoadOptions& options,
                                             const LoadContext& context) {
  if (!Matches(source, options, context) || !result_.valid()) return std::nullopt;
  started_ = false;
  LoadResult result = result_.get();
  if (result.failure) return std::nullopt;
  return result;
}

}  // namespace zup
