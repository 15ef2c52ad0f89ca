/*
 * Shows messages over the shared window through the prompter, turning a failure's kind into the
 * box's icon.
 */
#include "ui/window_context.h"

#include "app/bytes.h"
#include "core/failure.h"

namespace zup {

void WindowContext::Report(const Failure& failure) const {
  // Starting with Warning gives a kind outside the three cases an icon too.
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
