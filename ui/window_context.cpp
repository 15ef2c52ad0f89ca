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
  Prompter::Icon icon = Prompter::Icon::Warning;
  switch (failure.kind) {
    case MessageKind::Warning:
      icon = Prompter::Icon::Warning;
      break;
    case MessageKind::Plain:
      icon = Prompter::Icon::Plain;
      break;
    case MessageKind::Error:
      icon = Prompter::Icon::Error;
      break;
  }
  prompter.Message(window, icon, Latin1(failure.message));
}

void WindowContext::Message(Prompter::Icon icon, const QString& text) const {
  prompter.Message(window, icon, text);
}

}  // namespace zup
