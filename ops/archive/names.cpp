#include "ops/archive/names.h"

namespace zup::archive {

namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string Trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

// The name cut to `width` keeping its extension: "LONGNAME.BAS" stays,
// "AVERYLONGNAME.BAS" becomes "AVERYLON.BAS".
std::string FitWidth(const std::string& name, std::size_t width) {
  if (width == 0 || name.size() <= width) return name;
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0 || name.size() - dot > 4) return name.substr(0, width);
  const std::string ext = name.substr(dot);
  return name.substr(0, width - ext.size()) + ext;
}

}  // namespace

std::string ExtractNameFor(std::string_view fileName) {
  std::string name;
  for (char ch : fileName) {
    const auto c = static_cast<unsigned char>(ch);
    name.push_back(c < 32 || c == '"' || c == 127 || c == 227 || c == '/' || c == '\\' ? '_' : ch);
  }
  name = Trimmed(FitWidth(Trimmed(name), kExtractNameWidth));
  return name.empty() ? "_" : name;
}

std::string PacketNameFor(std::string_view folderName) {
  std::string name;
  for (char c : Upper(folderName))
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-') name.push_back(c);
  if (name.size() > kPacketNameWidth) name.resize(kPacketNameWidth);
  return name.empty() ? "PACKET" : name;
}

std::string FileNameFor(std::string_view name) {
  std::string out;
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    out.push_back(c < 32 || c == 127 || c == '/' || c == '\\' ? '_' : ch);
  }
  if (out.empty() || out == "." || out == "..") return "_";
  return out;
}

bool UniqueNames::Taken(const std::string& name) const {
  return taken_.count(Upper(name)) > 0;
}

void UniqueNames::Reserve(const std::string& name) {
  taken_.insert(Upper(name));
}

std::string UniqueNames::Take(const std::string& name) {
  std::string candidate = FitWidth(name, width_);
  if (!Taken(candidate)) {
    Reserve(candidate);
    return candidate;
  }
  std::size_t dot = candidate.rfind('.');
  if (dot == std::string::npos || dot == 0) dot = candidate.size();
  const std::string stem = candidate.substr(0, dot);
  const std::string ext = candidate.substr(dot);
  for (unsigned n = 2;; ++n) {
    const std::string suffix = "~" + std::to_string(n);
    std::string base = stem;
    if (width_ != 0 && base.size() + suffix.size() + ext.size() > width_)
      base.resize(width_ > suffix.size() + ext.size() ? width_ - suffix.size() - ext.size() : 0);
    candidate = base + suffix + ext;
    if (width_ != 0 && candidate.size() > width_) candidate = base + suffix;
    if (!Taken(candidate)) {
      Reserve(candidate);
      return candidate;
    }
  }
}

}  // namespace zup::archive
