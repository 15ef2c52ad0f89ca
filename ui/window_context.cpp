#include "ui/window_context.h"

#include <filesystem>

#include "app/bytes.h"
#include "core/failure.h"

namespace zup {

std::error_code ReadingState::ChangeFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::current_path(path, ec);
  if (ec) return ec;
  TakeProcessFolder();
  return {};
}

void ReadingState::TakeProcessFolder() {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::current_path(ec);
  if (!ec) folder_ = p.string();
}

void WindowContext::Report(const Failure& failure) const {
  prompter.Report(window, failure);
}

void WindowContext::Message(Prompter::Icon icon, const QString& text) const {
  prompter.Message(window, icon, text);
}

}  // namespace zup
