// Binary save files assembled from a compact listing, for the decoder's
// tests and fuzz seeds. A listing is the opcode stream written out word by
// word, opcodes by their 4.5 number (mapped to the chosen version):
//   L  L4          line start, with 4 spaces of indentation
//   0164/3         opcode 0164 with parameter 3 (4.0: the 4th of its run)
//   w=00FF         a raw word          d=70000  q=-5   32/64-bit integers
//   f=1.5  g=1.5   single and double   n=name   identifier reference
//   #=100          binary line number
//   "text"         the string operand of the opcode before it, else a string
//                  literal (016D); \x0D in a string is a byte
//   c=12"text"     an apostrophe comment at column 12 (0097 and its string)
// Tokens are separated by blanks; a string token runs to its closing quote.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ops/qb/opcodes.h"

namespace qbfixture {

struct Procedure {
  std::string name;
  bool isStatic = false;
  std::string listing;
};

struct Save {
  Save(zup::qb::Version v, std::string m, std::vector<Procedure> p = {}, bool t = true)
      : version(v), module(std::move(m)), procedures(std::move(p)), terminate(t) {}
  zup::qb::Version version = zup::qb::Version::QB45;
  std::string module;
  std::vector<Procedure> procedures;
  bool terminate = true;  // end each stream with 0009 0008
};

// The file's bytes. Aborts on a listing it cannot read (a test fault).
std::string Assemble(const Save& save);

// Opcode ids (4.5 numbering) met by every Assemble so far.
const std::set<std::uint16_t>& OpcodesUsed();

}  // namespace qbfixture
