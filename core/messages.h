// The system's message texts that more than one operation shows. Line breaks
// are '\n'; `contact` is the maintainer's contact address setting.
#pragma once

#include <string>
#include <string_view>

namespace zup {

inline constexpr std::string_view kDefaultContact = "zup-reader@users.invalid";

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
