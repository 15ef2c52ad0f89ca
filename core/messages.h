// The system's message texts that more than one operation shows. Line breaks
// are '\n'; `contact` is the maintainer's contact address setting.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace zup {

inline constexpr std::string_view kDefaultContact = "zup-reader@users.invalid";

// The contact address that the messages of failures name: the address
// itself, or a way to read it that is followed the first time a message
// needs it. Reading the settings takes longer than a whole short command
// otherwise would, and most runs need no message. One that reads later is
// for one thread.
class Contact {
 public:
  Contact() = default;
  Contact(std::string address) : address_(std::move(address)) {}
  Contact(const char* address) : address_(address) {}
  static Contact ReadWhenNeeded(std::function<std::string()> read) {
    Contact c;
    c.read_ = std::move(read);
    return c;
  }
  const std::string& address() const {
    if (read_) address_ = std::exchange(read_, nullptr)();
    return address_;
  }
  operator std::string_view() const { return address(); }

 private:
  mutable std::string address_;
  mutable std::function<std::string()> read_;
};

namespace msg {
// "An error has occurred which could be / the result of an inaccessible file, or /
// a file that does not exist. / Please report error to: " + contact
std::string InaccessibleFile(std::string_view contact);
// The same naming the file: "... or / NAME does not exist. / Please report errors to: "
std::string MissingFile(std::string_view fileName, std::string_view contact);
// "The index file may be corrupt or invalid." / "Please report all errors to: " / "Error in N"
std::string CorruptIndex(std::string_view contact, int position);
// "This ZUP Packet/Snippet may be corrupt or invalid." ... "Error in N"
std::string CorruptSnippet(std::string_view contact, int position);
// "Could not create "PATH"" ... (the temporary view file)
std::string CouldNotCreate(std::string_view path);
// "An unknown error has occurred." ... (the folder listing)
std::string UnknownListingError(std::string_view contact);
// "Error: N" (a header position that does not convert while loading)
std::string LoadPositionError(int position);
// "N total snippets, in M packets."
std::string Totals(long long snippets, long long packets);
// '"TEXT" not found.'
std::string NotFound(std::string_view typed);
}  // namespace msg

}  // namespace zup
