#include "core/basic_tokens.h"

#include <algorithm>
#include <span>
#include <string>

namespace zup {

namespace {

// The reserved words of QuickBASIC 4.5, QBasic 1.1, BASIC PDS and
// PowerBASIC 3, upper case and sorted.
// Spelled as an array of pointers: deducing a std::array of this many
// elements goes past some compilers' template nesting limits.
constexpr const char16_t* kKeywordList[] = {
    u"$DYNAMIC", u"$INCLUDE", u"$STATIC",   u"ABS",      u"ABSOLUTE", u"ACCESS",   u"ALIAS",
    u"AND",      u"ANY",      u"APPEND",    u"ARRAY",    u"AS",       u"ASC",      u"ASCEND",
    u"ASM",      u"ATN",      u"BASE",      u"BEEP",     u"BIN$",     u"BINARY",   u"BIT",
    u"BLOAD",    u"BSAVE",    u"BYTE",      u"BYVAL",    u"CALL",     u"CALLS",    u"CASE",
    u"CBCD",     u"CBYT",     u"CDBL",      u"CDECL",    u"CEIL",     u"CEXT",     u"CFIX",
    u"CHAIN",    u"CHDIR",    u"CHDRIVE",   u"CHR$",     u"CINT",     u"CIRCLE",   u"CLEAR",
    u"CLNG",     u"CLOSE",    u"CLS",       u"CODEPTR",  u"COLOR",    u"COM",      u"COMMAND$",
    u"COMMON",   u"CONST",    u"COS",       u"CQUD",     u"CSNG",     u"CSRLIN",   u"CURDIR$",
    u"CURRENCY", u"CVB",      u"CVD",       u"CVDMBF",   u"CVE",      u"CVF",      u"CVI",
    u"CVL",      u"CVQ",      u"CVS",       u"CVSMBF",   u"CWRD",     u"DATA",     u"DATE$",
    u"DECLARE",  u"DECR",     u"DEF",       u"DEFBCD",   u"DEFDBL",   u"DEFEXT",   u"DEFFIX",
    u"DEFFLX",   u"DEFINT",   u"DEFLNG",    u"DEFQUD",   u"DEFSNG",   u"DEFSTR",   u"DELAY",
    u"DESCEND",  u"DIM",      u"DIR$",      u"DO",       u"DOUBLE",   u"DRAW",     u"DWORD",
    u"ELSE",     u"ELSEIF",   u"END",       u"ENDIF",    u"ENVIRON",  u"ENVIRON$", u"EOF",
    u"EQV",      u"ERASE",    u"ERDEV",     u"ERDEV$",   u"ERL",      u"ERR",      u"ERROR",
    u"ERRTEST",  u"EXIT",     u"EXP",       u"EXTENDED", u"EXTRACT$", u"FIELD",    u"FILEATTR",
    u"FILES",    u"FIX",      u"FIXDIGITS", u"FLEX",     u"FLEXCHR$", u"FLUSH",    u"FOR",
    u"FRAC",     u"FRE",      u"FREEFILE",  u"FUNCTION", u"GET",      u"GET$",     u"GLOBAL",
    u"GOSUB",    u"GOTO",     u"HEX$",      u"IF",       u"IMP",      u"INCR",     u"INKEY$",
    u"INLINE",   u"INP",      u"INPUT",     u"INPUT$",   u"INSTAT",   u"INSTR",    u"INT",
    u"INTEGER",  u"IOCTL",    u"IOCTL$",    u"IS",       u"ISFALSE",  u"ISTRUE",   u"ITERATE",
    u"KEY",      u"KILL",     u"LBOUND",    u"LCASE$",   u"LEFT$",    u"LEN",      u"LET",
    u"LINE",     u"LIST",     u"LOC",       u"LOCAL",    u"LOCATE",   u"LOCK",     u"LOF",
    u"LOG",      u"LOG10",    u"LOG2",      u"LONG",     u"LOOP",     u"LPOS",     u"LPRINT",
    u"LSET",     u"LTRIM$",   u"MAP",       u"MAX",      u"MAX$",     u"MEMPACK",  u"MEMSET",
    u"MID$",     u"MIN",      u"MIN$",      u"MKB$",     u"MKD$",     u"MKDIR",    u"MKDMBF$",
    u"MKE$",     u"MKF$",     u"MKI$",      u"MKL$",     u"MKQ$",     u"MKS$",     u"MKSMBF$",
    u"MOD",      u"MTIMER",   u"NAME",      u"NEXT",     u"NOT",      u"OCT$",     u"OFF",
    u"ON",       u"OPEN",     u"OPTION",    u"OPTIONAL", u"OR",       u"OUT",      u"OUTPUT",
    u"PAINT",    u"PALETTE",  u"PCOPY",     u"PEEK",     u"PEEK$",    u"PEN",      u"PLAY",
    u"PMAP",     u"POINT",    u"POKE",      u"POKE$",    u"POPUP",    u"POS",      u"PRESET",
    u"PRINT",    u"PRIVATE",  u"PSET",      u"PTR",      u"PUBLIC",   u"PUT",      u"PUT$",
    u"QUAD",     u"RANDOM",   u"RANDOMIZE", u"READ",     u"REDIM",    u"REG",      u"REM",
    u"REMOVE$",  u"REPEAT$",  u"REPLACE",   u"RESET",    u"RESTORE",  u"RESUME",   u"RETURN",
    u"RIGHT$",   u"RMDIR",    u"RND",       u"ROTATE",   u"RSET",     u"RTRIM$",   u"RUN",
    u"SADD",     u"SCAN",     u"SCREEN",    u"SEEK",     u"SEG",      u"SELECT",   u"SETMEM",
    u"SGN",      u"SHARED",   u"SHELL",     u"SHIFT",    u"SIGNAL",   u"SIN",      u"SINGLE",
    u"SIZEOF",   u"SLEEP",    u"SORT",      u"SOUND",    u"SPACE$",   u"SPC",      u"SQR",
    u"SSEG",     u"STATIC",   u"STEP",      u"STICK",    u"STOP",     u"STR$",     u"STRIG",
    u"STRING",   u"STRING$",  u"STRPTR",    u"STRSEG",   u"SUB",      u"SWAP",     u"SYSTEM",
    u"TAB",      u"TALLY",    u"TAN",       u"THEN",     u"TIME$",    u"TIMER",    u"TO",
    u"TROFF",    u"TRON",     u"TYPE",      u"UBOUND",   u"UCASE$",   u"UEVENT",   u"UNION",
    u"UNLOCK",   u"UNTIL",    u"USING",     u"VAL",      u"VARPTR",   u"VARPTR$",  u"VARSEG",
    u"VERIFY",   u"VIEW",     u"WAIT",      u"WEND",     u"WHILE",    u"WIDTH",    u"WINDOW",
    u"WORD",     u"WRITE",    u"XOR",
};
constexpr std::span<const char16_t* const> kKeywords{kKeywordList};
static_assert(std::is_sorted(kKeywords.begin(), kKeywords.end(),
                             [](const char16_t* a, const char16_t* b) {
                               return std::u16string_view(a) < std::u16string_view(b);
                             }),
              "the keyword search needs the table sorted");

// Characters as their code units: a byte read as unsigned, or a UTF-16 unit.
template <typename Char>
char32_t Unit(Char c) {
  if constexpr (sizeof(Char) == 1)
    return static_cast<unsigned char>(c);
  else
    return static_cast<char32_t>(c);
}

bool IsLetter(char32_t u) {
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}
bool IsDigit(char32_t u) {
  return u >= '0' && u <= '9';
}
bool IsNameChar(char32_t u) {
  return IsLetter(u) || IsDigit(u) || u == '_' || u == '.';
}
bool IsSuffix(char32_t u) {
  return u == '$' || u == '%' || u == '&' || u == '!' || u == '#';
}
bool IsBlank(char32_t u) {
  return u == ' ' || u == '\t';
}

char32_t UpperAZ(char32_t u) {
  return u >= 'a' && u <= 'z' ? u - 'a' + 'A' : u;
}

// Compares a word with an upper-case keyword, changing only a to z.
template <typename Char>
int CompareUpper(std::basic_string_view<Char> word, std::u16string_view keyword) {
  const std::size_t n = std::min(word.size(), keyword.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t a = UpperAZ(Unit(word[i]));
    const char32_t b = keyword[i];
    if (a != b) return a < b ? -1 : 1;
  }
  if (word.size() == keyword.size()) return 0;
  return word.size() < keyword.size() ? -1 : 1;
}

template <typename Char>
bool IsKeyword(std::basic_string_view<Char> word) {
  const auto it = std::lower_bound(
      kKeywords.begin(), kKeywords.end(), word,
      [](const char16_t* k, std::basic_string_view<Char> w) { return CompareUpper(w, k) > 0; });
  return it != kKeywords.end() && CompareUpper(word, *it) == 0;
}

template <typename Char>
int HexDigits(std::basic_string_view<Char> line, int i, int base) {
  const int size = static_cast<int>(line.size());
  int n = 0;
  for (; i + n < size; ++n) {
    const char32_t u = UpperAZ(Unit(line[static_cast<std::size_t>(i + n)]));
    const bool ok = base == 16  ? ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F'))
                    : base == 8 ? (u >= '0' && u <= '7')
                                : (u == '0' || u == '1');
    if (!ok) break;
  }
  return n;
}

template <typename Char>
std::vector<BasicSpan> Scan(std::basic_string_view<Char> text) {
  std::vector<BasicSpan> spans;
  const int n = static_cast<int>(text.size());
  const auto at = [&](int k) { return Unit(text[static_cast<std::size_t>(k)]); };
  const auto word = [&](int from, int to) {
    return text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
  };
  int i = 0;
  while (i < n && IsBlank(at(i))) ++i;
  // A line number or a label ("Retry:") at the start of the line.
  if (i < n && IsDigit(at(i))) {
    int j = i;
    while (j < n && IsDigit(at(j))) ++j;
    spans.push_back({BasicToken::Label, i, j - i});
    i = j;
  } else if (i < n && IsLetter(at(i))) {
    int j = i;
    while (j < n && IsNameChar(at(j))) ++j;
    if (j < n && at(j) == ':' && !IsKeyword(word(i, j))) {
      spans.push_back({BasicToken::Label, i, j - i + 1});
      i = j + 1;
    }
  }
  while (i < n) {
    const char32_t c = at(i);
    if (c == '"') {
      // BASIC has no escapes: a string ends at the next quote or the line's end.
      int j = i + 1;
      while (j < n && at(j) != '"') ++j;
      if (j < n) ++j;
      spans.push_back({BasicToken::String, i, j - i});
      i = j;
    } else if (c == '\'') {
      spans.push_back({BasicToken::Comment, i, n - i});
      break;
    } else if (IsLetter(c)) {
      int j = i;
      while (j < n && IsNameChar(at(j))) ++j;
      if (j < n && IsSuffix(at(j))) {
        // A suffix belongs to the word when it makes a reserved word of it
        // ("CHR$") or stands on a name ("count%").
        ++j;
      }
      const auto w = word(i, j);
      if (IsKeyword(w) || (IsSuffix(at(j - 1)) && IsKeyword(w.substr(0, w.size() - 1)))) {
        if (CompareUpper(w, u"REM") == 0) {
          spans.push_back({BasicToken::Comment, i, n - i});
          break;
        }
        spans.push_back({BasicToken::Keyword, i, j - i});
      }
      i = j;
    } else if (IsDigit(c) || (c == '.' && i + 1 < n && IsDigit(at(i + 1)))) {
      int j = i;
      while (j < n && IsDigit(at(j))) ++j;
      if (j < n && at(j) == '.') {
        ++j;
        while (j < n && IsDigit(at(j))) ++j;
      }
      if (j + 1 < n && (UpperAZ(at(j)) == 'E' || UpperAZ(at(j)) == 'D')) {
        int k = j + 1;
        if (k < n && (at(k) == '+' || at(k) == '-')) ++k;
        if (k < n && IsDigit(at(k))) {
          while (k < n && IsDigit(at(k))) ++k;
          j = k;
        }
      }
      if (j < n && IsSuffix(at(j)) && at(j) != '$') ++j;
      spans.push_back({BasicToken::Number, i, j - i});
      i = j;
    } else if (c == '&' && i + 1 < n) {
      const char32_t kind = UpperAZ(at(i + 1));
      const int base = kind == 'H' ? 16 : kind == 'O' ? 8 : kind == 'B' ? 2 : 0;
      const int digits = base ? HexDigits(text, i + 2, base) : 0;
      if (digits > 0) {
        int j = i + 2 + digits;
        if (j < n && (at(j) == '&' || at(j) == '%')) ++j;
        spans.push_back({BasicToken::Number, i, j - i});
        i = j;
      } else {
        ++i;
      }
    } else {
      ++i;
    }
  }
  return spans;
}

}  // namespace

std::vector<BasicSpan> ScanBasicLine(std::string_view line) {
  return Scan(line);
}
std::vector<BasicSpan> ScanBasicLine(std::u16string_view line) {
  return Scan(line);
}
bool IsBasicKeyword(std::string_view word) {
  return IsKeyword(word);
}
bool IsBasicKeyword(std::u16string_view word) {
  return IsKeyword(word);
}

}  // namespace zup
