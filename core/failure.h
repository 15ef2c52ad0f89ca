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

struct Failure {
  MessageKind kind = MessageKind::Warning;
  std::string message;  // the system's text; line breaks as '\n'
  std::string detail;   // evidence for diagnostics: file, record, field, value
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
