// What an operation reports when it stops short: the system's own message
// text (what the window shows in a box and `zup` prints on stderr) kept apart
// from the diagnostic evidence.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace zup {

// How the window presents a message: a warning box with OK, a plain message,
// or an error box.
enum class MessageKind { Warning, Plain, Error };

// What stopped an operation, for callers that act on it (wait and try again,
// show the list again) instead of only showing the message. Branch on this,
// never on the text.
enum class FailureCause {
  Other,
  InUse,             // another program was changing the packet; nothing was written
  ChangedElsewhere,  // the packet no longer holds what the caller showed; nothing was written
  Leftover,          // a file beside the packet that no change of it wrote; nothing was written
  NotOpened,         // a file could not be opened; nothing was written
};

struct Failure {
  Failure() = default;
  Failure(MessageKind k, std::string m, std::string d = {}, FailureCause c = FailureCause::Other,
          std::string f = {})
      : kind(k), message(std::move(m)), detail(std::move(d)), cause(c), file(std::move(f)) {}

  MessageKind kind = MessageKind::Warning;
  std::string message;  // the system's text; line breaks as '\n'
  std::string detail;   // evidence for diagnostics: file, record, field, value
  FailureCause cause = FailureCause::Other;
  std::string file;  // the file the failure concerns, where there is one
  // The system's words for the cause ("No such file or directory"), where it
  // gave them: for callers that compose a message of their own.
  std::string reason;
};

// A value or the failure that prevented it.
template <typename T>
class Result {
 public:
  Result(T value) : v_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  Result(Failure f) : v_(std::move(f)) {}    // NOLINT(google-explicit-constructor)
  bool ok() const { return std::holds_alternative<T>(v_); }
  explicit operator bool() const { return ok(); }
  const T& value() const { return std::get<T>(v_); }
  T& value() { return std::get<T>(v_); }
  const T& operator*() const { return value(); }
  T& operator*() { return value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }
  const Failure& failure() const { return std::get<Failure>(v_); }

 private:
  std::variant<T, Failure> v_;
};

struct Done {};
using Status = Result<Done>;
inline Status Ok() {
  return Done{};
}

}  // namespace zup
