#include "qb_listing.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace qbfixture {

namespace {

using zup::qb::Version;

std::set<std::uint16_t>& Used() {
  static std::set<std::uint16_t> used;
  return used;
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "qb listing: %s\n", what.c_str());
  std::abort();
}

void Put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, std::uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}
void Put64(std::string& s, std::uint64_t v) {
  Put32(s, static_cast<std::uint32_t>(v));
  Put32(s, static_cast<std::uint32_t>(v >> 32));
}
void PutStr(std::string& s, const std::string& text) {
  Put16(s, static_cast<unsigned>(text.size()));
  s += text;
  if (text.size() & 1) s += '"';
}

// The identifier table: entries laid out from the base, found by name.
class Identifiers {
 public:
  unsigned Ref(const std::string& name, bool lineNumber) {
    const std::string key = (lineNumber ? "#" : "") + name;
    auto it = at_.find(key);
    if (it != at_.end()) return it->second;
    // Offsets of 0-7 would read as built-in type codes.
    if (table.empty()) table.assign(8, '\0');
    const unsigned at = static_cast<unsigned>(table.size());
    Put16(table, 0);
    if (lineNumber) {
      table += '\x02';
      table += '\x02';
      Put16(table, static_cast<unsigned>(std::stoul(name)));
    } else {
      table += '\0';
      table += static_cast<char>(name.size());
      table += name;
    }
    at_[key] = at;
    return at;
  }
  std::string table;

 private:
  std::map<std::string, unsigned> at_;
};

std::string Stream(Version v, const std::string& listing, Identifiers& ids, bool terminate) {
  std::string s;
  std::size_t i = 0;
  bool expectStr = false;  // the opcode just written takes a string operand
  while (i < listing.size()) {
    if (listing[i] == ' ' || listing[i] == '\n') {
      ++i;
      continue;
    }
    std::size_t j = i;
    if (listing[i] == '"' || listing.compare(i, 2, "c=") == 0) {
      const std::size_t open = listing.find('"', i);
      const std::size_t close = listing.find('"', open + 1);
      if (close == std::string::npos) Fail("unterminated string in " + listing);
      std::string text;
      for (std::size_t k = open + 1; k < close; ++k) {
        if (listing[k] == '\\' && k + 3 < close && listing[k + 1] == 'x') {
          text += static_cast<char>(std::stoul(listing.substr(k + 2, 2), nullptr, 16));
          k += 3;
        } else {
          text += listing[k];
        }
      }
      if (listing[i] == 'c') {
        Put16(s, zup::qb::EncodeOp(v, 0x0097));
        Used().insert(0x0097);
        std::string body;
        Put16(body, static_cast<unsigned>(std::stoul(listing.substr(i + 2, open - i - 2))));
        PutStr(s, body + text);
      } else if (expectStr) {
        PutStr(s, text);
      } else {
        Put16(s, zup::qb::EncodeOp(v, 0x016D));
        Used().insert(0x016D);
        PutStr(s, text);
      }
      expectStr = false;
      i = close + 1;
      continue;
    }
    while (j < listing.size() && listing[j] != ' ' && listing[j] != '\n') ++j;
    const std::string tok = listing.substr(i, j - i);
    i = j;
    const std::string arg = tok.size() > 2 ? tok.substr(2) : std::string();
    if (tok[0] == 'L') {
      const unsigned indent = tok.size() > 1 ? static_cast<unsigned>(std::stoul(tok.substr(1))) : 0;
      Put16(s, zup::qb::EncodeOp(v, 0x0000, indent));
      Used().insert(0x0000);
    } else if (tok.compare(0, 2, "w=") == 0) {
      Put16(s, static_cast<unsigned>(std::stoul(arg, nullptr, 16)));
    } else if (tok.compare(0, 2, "d=") == 0) {
      Put32(s, static_cast<std::uint32_t>(std::stoul(arg)));
    } else if (tok.compare(0, 2, "q=") == 0) {
      Put64(s, static_cast<std::uint64_t>(std::stoll(arg)));
    } else if (tok.compare(0, 2, "f=") == 0) {
      const float f = std::stof(arg);
      std::uint32_t raw;
      std::memcpy(&raw, &f, sizeof raw);
      Put32(s, raw);
    } else if (tok.compare(0, 2, "g=") == 0) {
      const double d = std::stod(arg);
      std::uint64_t raw;
      std::memcpy(&raw, &d, sizeof raw);
      Put64(s, raw);
    } else if (tok.compare(0, 2, "n=") == 0) {
      Put16(s, ids.Ref(arg, false));
    } else if (tok.compare(0, 2, "#=") == 0) {
      Put16(s, ids.Ref(arg, true));
    } else {
      const std::size_t slash = tok.find('/');
      const unsigned id = static_cast<unsigned>(std::stoul(tok.substr(0, slash), nullptr, 16));
      const unsigned param =
          slash == std::string::npos ? 0 : static_cast<unsigned>(std::stoul(tok.substr(slash + 1)));
      const std::uint16_t word = zup::qb::EncodeOp(v, static_cast<std::uint16_t>(id), param);
      if (word == 0xFFFF) Fail("opcode " + tok + " not in this version");
      Put16(s, word);
      Used().insert(static_cast<std::uint16_t>(id));
      expectStr =
          std::strchr(zup::qb::FindOp(static_cast<std::uint16_t>(id))->operands, 's') != nullptr;
    }
  }
  if (terminate) {
    Put16(s, 0x0009);
    Put16(s, 0x0008);
  }
  std::string out;
  Put16(out, static_cast<unsigned>(s.size()));
  return out + s;
}

}  // namespace

std::string Assemble(const Save& save) {
  Identifiers ids;
  std::string body = Stream(save.version, save.module, ids, save.terminate) + std::string(16, '\0');
  for (const Procedure& p : save.procedures) {
    body += '\0';
    Put16(body, static_cast<unsigned>(p.name.size()));
    body += p.name;
    Put16(body, 0);
    body += static_cast<char>(p.isStatic ? 0x80 : 0x00);
    body += Stream(save.version, p.listing, ids, save.terminate) + std::string(16, '\0');
  }
  std::string header;
  switch (save.version) {
    case Version::QB40:
      header = std::string("\xFC\x13\x00", 3) + std::string(9, '\0');
      break;
    case Version::QB45:
      header = std::string("\xFC\x00\x01", 3) + std::string(23, '\0');
      break;
    case Version::QB70:
      header = std::string("\xFC\x01\x01", 3) + std::string(24, '\0');
      break;
    case Version::QB71:
      header = std::string("\xFC\x02\x01", 3) + std::string(24, '\0');
      break;
    case Version::VBDOS:
      header = std::string("\xFC\x08\x01", 3) + std::string(27, '\0');
      break;
  }
  Put16(header, static_cast<unsigned>(ids.table.size()));
  return header + ids.table + body;
}

const std::set<std::uint16_t>& OpcodesUsed() {
  return Used();
}

}  // namespace qbfixture
