#include "ui/widgets/basic_highlighter.h"

#include <QPalette>
#include <QTextDocument>
#include <algorithm>
#include <span>
#include <string_view>

#include "ui/common/readable_colors.h"

namespace zup {

namespace {

// A coloured block's state; an uncoloured block keeps the document's -1.
constexpr int kHighlighted = 1;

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

bool IsLetter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}
bool IsDigit(QChar c) {
  return c.unicode() >= '0' && c.unicode() <= '9';
}
bool IsNameChar(QChar c) {
  return IsLetter(c) || IsDigit(c) || c == u'_' || c == u'.';
}
bool IsSuffix(QChar c) {
  return c == u'$' || c == u'%' || c == u'&' || c == u'!' || c == u'#';
}
bool IsBlank(QChar c) {
  return c == u' ' || c == u'\t';
}

char16_t UpperAZ(char16_t u) {
  return u >= 'a' && u <= 'z' ? static_cast<char16_t>(u - 'a' + 'A') : u;
}

// Compares a word with an upper-case keyword, changing only a to z.
int CompareUpper(QStringView word, std::u16string_view keyword) {
  const qsizetype n = std::min<qsizetype>(word.size(), static_cast<qsizetype>(keyword.size()));
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t a = UpperAZ(word[i].unicode());
    const char16_t b = keyword[static_cast<std::size_t>(i)];
    if (a != b) return a < b ? -1 : 1;
  }
  if (word.size() == static_cast<qsizetype>(keyword.size())) return 0;
  return word.size() < static_cast<qsizetype>(keyword.size()) ? -1 : 1;
}

int HexDigits(const QString& line, int i, int base) {
  int n = 0;
  for (; i + n < line.size(); ++n) {
    const char16_t u = UpperAZ(line[i + n].unicode());
    const bool ok = base == 16  ? ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F'))
                    : base == 8 ? (u >= '0' && u <= '7')
                                : (u == '0' || u == '1');
    if (!ok) break;
  }
  return n;
}

}  // namespace

bool IsBasicKeyword(QStringView word) {
  const auto it =
      std::lower_bound(kKeywords.begin(), kKeywords.end(), word,
                       [](const char16_t* k, QStringView w) { return CompareUpper(w, k) > 0; });
  return it != kKeywords.end() && CompareUpper(word, *it) == 0;
}

std::vector<BasicSpan> ScanBasicLine(const QString& line) {
  std::vector<BasicSpan> spans;
  const int n = static_cast<int>(line.size());
  int i = 0;
  while (i < n && IsBlank(line[i])) ++i;
  // A line number or a label ("Retry:") at the start of the line.
  if (i < n && IsDigit(line[i])) {
    int j = i;
    while (j < n && IsDigit(line[j])) ++j;
    spans.push_back({BasicToken::Label, i, j - i});
    i = j;
  } else if (i < n && IsLetter(line[i])) {
    int j = i;
    while (j < n && IsNameChar(line[j])) ++j;
    if (j < n && line[j] == u':' && !IsBasicKeyword(QStringView(line).mid(i, j - i))) {
      spans.push_back({BasicToken::Label, i, j - i + 1});
      i = j + 1;
    }
  }
  while (i < n) {
    const QChar c = line[i];
    if (c == u'"') {
      // BASIC has no escapes: a string ends at the next quote or the line's end.
      int j = i + 1;
      while (j < n && line[j] != u'"') ++j;
      if (j < n) ++j;
      spans.push_back({BasicToken::String, i, j - i});
      i = j;
    } else if (c == u'\'') {
      spans.push_back({BasicToken::Comment, i, n - i});
      break;
    } else if (IsLetter(c)) {
      int j = i;
      while (j < n && IsNameChar(line[j])) ++j;
      if (j < n && IsSuffix(line[j])) {
        // A suffix belongs to the word when it makes a reserved word of it
        // ("CHR$") or stands on a name ("count%").
        ++j;
      }
      const QStringView word = QStringView(line).mid(i, j - i);
      if (IsBasicKeyword(word) ||
          (IsSuffix(line[j - 1]) && IsBasicKeyword(word.first(word.size() - 1)))) {
        if (CompareUpper(word, u"REM") == 0) {
          spans.push_back({BasicToken::Comment, i, n - i});
          break;
        }
        spans.push_back({BasicToken::Keyword, i, j - i});
      }
      i = j;
    } else if (IsDigit(c) || (c == u'.' && i + 1 < n && IsDigit(line[i + 1]))) {
      int j = i;
      while (j < n && IsDigit(line[j])) ++j;
      if (j < n && line[j] == u'.') {
        ++j;
        while (j < n && IsDigit(line[j])) ++j;
      }
      if (j + 1 < n && (UpperAZ(line[j].unicode()) == 'E' || UpperAZ(line[j].unicode()) == 'D')) {
        int k = j + 1;
        if (k < n && (line[k] == u'+' || line[k] == u'-')) ++k;
        if (k < n && IsDigit(line[k])) {
          while (k < n && IsDigit(line[k])) ++k;
          j = k;
        }
      }
      if (j < n && IsSuffix(line[j]) && line[j] != u'$') ++j;
      spans.push_back({BasicToken::Number, i, j - i});
      i = j;
    } else if (c == u'&' && i + 1 < n) {
      const char16_t kind = UpperAZ(line[i + 1].unicode());
      const int base = kind == 'H' ? 16 : kind == 'O' ? 8 : kind == 'B' ? 2 : 0;
      const int digits = base ? HexDigits(line, i + 2, base) : 0;
      if (digits > 0) {
        int j = i + 2 + digits;
        if (j < n && (line[j] == u'&' || line[j] == u'%')) ++j;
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

BasicHighlighter::BasicHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
  SetPalette(QPalette());
}

void BasicHighlighter::SetPalette(const QPalette& palette) {
  const QColor base = palette.color(QPalette::Base);
  const QColor text = palette.color(QPalette::Text);
  const bool dark = IsDark(base);
  auto format = [&](const QColor& wanted) {
    QTextCharFormat f;
    f.setForeground(ReadableOn(wanted, base));
    return f;
  };
  // The hues of the classic editors, brighter on a dark background.
  formats_[static_cast<int>(BasicToken::Keyword)] =
      format(dark ? QColor(0x6c, 0xb6, 0xff) : QColor(0x00, 0x00, 0xa0));
  formats_[static_cast<int>(BasicToken::String)] =
      format(dark ? QColor(0xf0, 0xa0, 0x60) : QColor(0xa0, 0x30, 0x00));
  formats_[static_cast<int>(BasicToken::Comment)] =
      format(dark ? QColor(0x80, 0xc8, 0x80) : QColor(0x00, 0x70, 0x00));
  formats_[static_cast<int>(BasicToken::Number)] =
      format(dark ? QColor(0xe0, 0x90, 0xe0) : QColor(0x80, 0x00, 0x80));
  QTextCharFormat label = format(text);
  label.setFontWeight(QFont::Bold);
  formats_[static_cast<int>(BasicToken::Label)] = label;
  // The colours of the blocks already done change with the palette.
  if (document()) {
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
      if (!IsHighlighted(b)) continue;
      first_ = last_ = b.blockNumber();
      rehighlightBlock(b);
    }
    first_ = -1;
    last_ = -2;
  }
}

const QTextCharFormat& BasicHighlighter::FormatOf(BasicToken token) const {
  return formats_[static_cast<int>(token)];
}

bool BasicHighlighter::IsHighlighted(const QTextBlock& block) {
  return block.userState() == kHighlighted;
}

void BasicHighlighter::HighlightBlocks(int first, int last) {
  if (!document()) return;
  QTextBlock b = document()->findBlockByNumber(first);
  for (; b.isValid() && b.blockNumber() <= last; b = b.next()) {
    if (IsHighlighted(b)) continue;
    first_ = last_ = b.blockNumber();
    rehighlightBlock(b);
  }
  first_ = -1;
  last_ = -2;
}

void BasicHighlighter::ClearBlocks() {
  if (!document()) return;
  clearing_ = true;
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
    if (!IsHighlighted(b)) continue;
    first_ = last_ = b.blockNumber();
    rehighlightBlock(b);
  }
  clearing_ = false;
  first_ = -1;
  last_ = -2;
}

void BasicHighlighter::highlightBlock(const QString& text) {
  const int number = currentBlock().blockNumber();
  if (number < first_ || number > last_) {
    // Keep what the block has: its colours, if any, and its state, so the
    // document's pass goes on without colouring it.
    if (IsHighlighted(currentBlock())) {
      for (const BasicSpan& s : ScanBasicLine(text))
        setFormat(s.start, s.length, FormatOf(s.token));
    }
    return;
  }
  if (clearing_) {
    setCurrentBlockState(-1);
    return;
  }
  for (const BasicSpan& s : ScanBasicLine(text)) setFormat(s.start, s.length, FormatOf(s.token));
  setCurrentBlockState(kHighlighted);
}

}  // namespace zup
