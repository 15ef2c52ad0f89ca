#include "app/bytes.h"
#include "cli/command.h"

#include "app/settings_store.h"
#include "cli/output.h"

namespace zup::cli {

Invocation::Invocation(const CommandSpec& spec, const QCommandLineParser& parser, QStringList args,
                       std::string folder)
    : spec_(spec), parser_(parser), args_(std::move(args)), folder_(std::move(folder)) {}

const std::string& Invocation::contact() {
  // The flag, not an empty contact_, marks it as read, so an empty address is not looked up again.
  if (!contactRead_) {
    contact_ = Bytes(ContactAddress(*OpenSettings()));
    contactRead_ = true;
  }
  return contact_;
}

int Invocation::UsageError(const QString& text) const {
  return CommandUsageError(spec_, text);
}

int CommandUsageError(const CommandSpec& spec, const QString& text) {
  Say(Bytes(spec.name) + ": " + Bytes(text));
  WriteErr("Try 'zup help " + Bytes(spec.name) + "'.\n");
  return kExitUsage;
}

}  // namespace zup::cli
