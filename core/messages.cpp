/*
 * Builds each text by joining fixed wording with the caller's values and returns it as a new
 * string; showing it is left to the caller. The values go in as given, neither escaped nor
 * shortened. Only the text about a file that could not be created asks the system for something,
 * the temporary folder it suggests.
 */
#include "core/messages.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace zup::msg {

namespace {
// The host's folder for temporary files, which is always writable.
std::string TempFolderText() {
  std::error_code ec;
  // With an error code the lookup reports failure through ec instead of throwing, so a missing
  // temporary folder does not interrupt the building of an error message; "/tmp" is named then.
  const auto p = std::filesystem::temp_directory_path(ec);
  return ec ? std::string("/tmp") : p.string();
}
}  // namespace

std::string InaccessibleFile(std::string_view contact) {
  return "An error has occurred which could be\nthe result of an inaccessible file, or\n"
         "a file that does not exist.\nPlease report error to: " +
         std::string(contact);
}

std::string MissingFile(std::string_view fileName, std::string_view contact) {
  return "An error has occurred which could be\nthe result of an inaccessible file, or\n" +
         std::string(fileName) +
         " does not exist.\nPlease report errors to: " + std::string(contact);
}

std::string CorruptIndex(std::string_view contact, int position) {
  return "The index file may be corrupt or invalid.\nPlease report all errors to: " +
         std::string(contact) + "\nError in " + std::to_string(position);
}

std::string CorruptSnippet(std::string_view contact, int position) {
  return "This ZUP Packet/Snippet may be corrupt or invalid.\nPlease report all errors to: " +
         std::string(contact) + "\nError in " + std::to_string(position);
}

std::string CouldNotCreate(std::string_view path) {
  return "Could not create \"" + std::string(path) +
         "\"\nMake sure default drive is not write protected\n"
         "Change working directory to " +
         TempFolderText();
}

std::string UnknownListingError(std::string_view contact) {
  return "An unknown error has occurred.\nPlease restart you version of the ZUP Reader\n"
         "And report errors to: " +
         std::string(contact);
}

std::string LoadPositionError(int position) {
  return "Error: " + std::to_string(position);
}

std::string Totals(long long snippets, long long packets) {
  // Counts go in without digit grouping and the wording stays plural: 1250 and 1 give "1250 total
  // snippets, in 1 packets."
  return std::to_string(snippets) + " total snippets, in " + std::to_string(packets) + " packets.";
}

std::string NotFound(std::string_view typed) {
  return "\"" + std::string(typed) + "\" not found.";
}

}  // namespace zup::msg
