#include "ops/qb/decode.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

namespace zup::qb {

namespace {

// A line longer than this is not the interpreter's (it keeps 255 columns);
// the caps keep hostile streams from growing text quadratically.
constexpr std::size_t kMaxLine = 4096;
constexpr std::size_t kMaxExpr = 4096;
constexpr std::size_t kTrailer = 16;
// Words tried after an unknown opcode while looking for the next line.
constexpr int kResyncProbe = 64;

struct Unreadable {
  std::string what;
};

enum class Tag : std::uint8_t { Normal, Absent, Optional, NoLower, Missing3, Missing2, Decl };

struct Expr {
  std::string text;
  Tag tag = Tag::Normal;
  std::string bounds;  // array reference as a declaration: "a(1 TO 10)"
  std::string asText;  // a type element met before it
  int asCol = -1;
};

struct Part {
  Part(std::string t = {}, std::string a = {}, int c = -1)
      : text(std::move(t)), asText(std::move(a)), asCol(c) {}
  std::string text;
  std::string asText;
  int asCol;
};

enum class Pend { None, Print, List, Decl, Const, Input, FileInput, Dim40 };

struct Pending {
  Pend kind = Pend::None;
  std::string head;
  std::string sep = ", ";
  std::string tag;  // which list: "CASE", "NEXT", "READ", "REDIM", ...
  std::string file, use;
  std::vector<Part> parts;
};

struct TypeElement {
  std::string text;
  int col = -1;
};

std::uint16_t Word(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    (static_cast<unsigned char>(b[at + 1]) << 8));
}

std::string Hex4(unsigned v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04X", v & 0xFFFF);
  return buf;
}

// Shortest text that reads back as the same value in the literal's own
// precision, laid out as the interpreter lays out numbers: no 0 before the
// point, E (single) or D (double) for the exponent, the suffix only where
// the text does not already say the type.
template <typename F>
std::string FloatText(F value, char exponentLetter, char suffix) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  std::string s(buf, r.ptr);
  if (s == "inf" || s == "-inf" || s == "nan" || s == "-nan") return s + suffix;
  bool typed = false;
  const std::size_t e = s.find('e');
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e), exp = s.substr(e + 1);
    char sign = '+';
    if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
      sign = exp[0];
      exp.erase(0, 1);
    }
    while (exp.size() > 2 && exp[0] == '0') exp.erase(0, 1);
    if (exp.size() < 2) exp.insert(0, 2 - exp.size(), '0');
    s = mant + exponentLetter + sign + exp;
    typed = true;
  }
  if (s.compare(0, 2, "0.") == 0) s.erase(0, 1);
  if (s.compare(0, 3, "-0.") == 0) s.erase(1, 1);
  if (exponentLetter == 'E' && s.find('.') != std::string::npos) typed = true;
  if (!typed) s += suffix;
  return s;
}

std::string CurrencyText(std::uint64_t raw) {
  const auto v = static_cast<std::int64_t>(raw);
  const bool neg = v < 0;
  const std::uint64_t mag = neg ? (~raw + 1) : raw;
  std::string s = std::to_string(mag / 10000);
  std::string frac = std::to_string(mag % 10000);
  frac.insert(0, 4 - frac.size(), '0');
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  if (!frac.empty()) s += "." + frac;
  if (s.compare(0, 2, "0.") == 0) s.erase(0, 1);
  return (neg ? "-" : "") + s + "@";
}

std::string Radix(std::uint32_t v, int base) {
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, base);
  std::string s(buf, r.ptr);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Runs of one character are stored as 0D, count, character.
std::string Unpack(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\x0D' && i + 2 < s.size()) {
      out.append(static_cast<unsigned char>(s[i + 1]), s[i + 2]);
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

class Decoder {
 public:
  Decoder(std::string_view file, Version v, std::size_t base) : b_(file), v_(v), base_(base) {}

  // Decodes the stream whose length word is at `at`; returns the offset just
  // past it (its trailer not included), or nothing when even its length word
  // is not there.
  std::optional<std::size_t> Stream(std::size_t at, bool procStatic) {
    if (at > b_.size() || b_.size() - at < 2) {
      Marker("stream at byte " + std::to_string(at) + " past the end");
      EndLine();
      return std::nullopt;
    }
    const std::size_t length = Word(b_, at);
    start_ = at + 2;
    end_ = start_ + length;
    bool cut = false;
    if (end_ > b_.size()) {
      end_ = b_.size();
      cut = true;
    }
    pos_ = start_;
    procStatic_ = procStatic;
    procKind_ = 0;
    defOpen_ = false;
    ResetLine();
    lineOpen_ = false;
    bool ended = false;
    while (pos_ + 2 <= end_) {
      const std::size_t opAt = pos_;
      const std::uint16_t word = Word(b_, pos_);
      const DecodedOp op = DecodeOp(v_, word);
      try {
        pos_ += 2;
        if (!op.info)
          throw Unreadable{"opcode 0x" + Hex4(Number(word)) + " at byte " + std::to_string(opAt)};
        if (op.info->id == 0x0009) {
          Skip(2);
          ended = true;
          break;
        }
        Execute(*op.info, op.param, opAt, word);
      } catch (const Unreadable& u) {
        Marker(u.what);
        EndLine();
        if (!Resync(opAt + 2)) {
          pos_ = end_;
          ended = true;
          break;
        }
      }
    }
    if (!ended && pos_ < end_) {
      Marker("opcode at byte " + std::to_string(pos_) + " past the end");
    } else if (!ended && cut) {
      Marker("stream at byte " + std::to_string(at) + " cut short");
    }
    EndLine();
    return cut ? b_.size() : start_ + length;
  }

  std::vector<std::string> lines;
  int unreadable = 0;
  std::string problem;

 private:
  // ---- reading -------------------------------------------------------------

  unsigned Number(std::uint16_t word) const {
    return v_ == Version::QB40 ? (word & 0x01FF) : (word & 0x03FF);
  }

  void Need(std::size_t n) {
    if (end_ - pos_ < n)
      throw Unreadable{"opcode 0x" + Hex4(Number(Word(b_, op_))) + " at byte " +
                       std::to_string(op_) + " runs past the end"};
  }
  std::uint16_t U16() {
    Need(2);
    const std::uint16_t w = Word(b_, pos_);
    pos_ += 2;
    return w;
  }
  void Skip(std::size_t n) {
    Need(n);
    pos_ += n;
  }
  std::uint32_t U32() {
    const std::uint32_t lo = U16();
    return lo | (std::uint32_t(U16()) << 16);
  }
  std::uint64_t U64() {
    const std::uint64_t lo = U32();
    return lo | (std::uint64_t(U32()) << 32);
  }
  std::string Str() {
    const std::size_t n = U16();
    Need(n + (n & 1));
    std::string s(b_.substr(pos_, n));
    pos_ += n + (n & 1);
    return s;
  }
  [[noreturn]] void Bad(const std::string& why) {
    throw Unreadable{"opcode 0x" + Hex4(Number(Word(b_, op_))) + " at byte " + std::to_string(op_) +
                     ", " + why};
  }

  struct Ident {
    std::string text;
    bool number = false;
  };
  Ident Identifier(std::uint16_t idn) {
    const std::size_t at = base_ + idn;
    if (at + 4 > b_.size()) Bad("no identifier at " + std::to_string(idn));
    const unsigned flags = static_cast<unsigned char>(b_[at + 2]);
    const std::size_t len = static_cast<unsigned char>(b_[at + 3]);
    if (at + 4 + len > b_.size()) Bad("no identifier at " + std::to_string(idn));
    if ((flags & 0x02) && len == 2) return {std::to_string(Word(b_, at + 4)), true};
    Ident id{std::string(b_.substr(at + 4, len)), false};
    id.number = !id.text.empty() && std::all_of(id.text.begin(), id.text.end(),
                                                [](char c) { return c >= '0' && c <= '9'; });
    return id;
  }
  std::string Name() { return Identifier(U16()).text; }
  std::string Label() { return Identifier(U16()).text; }

  // ---- suffixes and types --------------------------------------------------

  const char* Suffix(unsigned code) const {
    switch (code) {
      case 0:
        return "";
      case 1:
        return "%";
      case 2:
        return "&";
      case 3:
        return "!";
      case 4:
        return "#";
      case 5:
        return (v_ == Version::QB40 || v_ == Version::QB45) ? "$" : "@";
      case 6:
        return v_ == Version::VBDOS ? "#"
                                    : ((v_ == Version::QB70 || v_ == Version::QB71) ? "$" : "");
      case 7:
        return v_ == Version::VBDOS ? "$" : "";
      default:
        return "";
    }
  }
  // Suffix of a built-in type code (parameters typed by their suffix).
  const char* TypeSuffix(unsigned code) const {
    if (code == 6 && v_ != Version::QB40 && v_ != Version::QB45) return "$";
    if (code == 7 && v_ == Version::VBDOS) return "$";
    return code <= 5 ? Suffix(code) : "";
  }
  std::string BuiltinType(unsigned code) {
    const bool four = v_ == Version::QB40 || v_ == Version::QB45;
    switch (code) {
      case 0:
        return "ANY";
      case 1:
        return "INTEGER";
      case 2:
        return "LONG";
      case 3:
        return "SINGLE";
      case 4:
        return "DOUBLE";
      case 5:
        return four ? "STRING" : "CURRENCY";
      case 6:
      case 7:
        if (!four) return "STRING";
        break;
      default:
        break;
    }
    if (v_ == Version::QB40 && (code & 0x8000)) return "STRING * " + std::to_string(code & 0x7FFF);
    Bad("type " + std::to_string(code));
  }
  // A type word of a parameter: a built-in code or a TYPE name's identifier.
  std::string TypeWord(unsigned code) {
    if (code <= 7 || (v_ == Version::QB40 && (code & 0x8000))) return BuiltinType(code);
    return Identifier(static_cast<std::uint16_t>(code)).text;
  }
  TypeElement ReadTypeElement(unsigned id) {
    TypeElement t;
    if (id == 0x0015) {
      t.text = "AS " + Name();
      t.col = U16();
    } else if (id == 0x0016) {
      t.text = "AS " + BuiltinType(U16());
      t.col = U16();
    } else {
      U16();
      t.text = "AS STRING * " + std::to_string(U16());
      t.col = U16();
    }
    return t;
  }
  TypeElement InlineTypeElement() {
    const std::uint16_t w = U16();
    const DecodedOp d = DecodeOp(v_, w);
    if (!d.info || (d.info->id != 0x0015 && d.info->id != 0x0016 && d.info->id != 0x017C))
      Bad("no type element");
    return ReadTypeElement(d.info->id);
  }

  // ---- the expression stack ------------------------------------------------

  void Push(std::string text, Tag tag = Tag::Normal) {
    if (text.size() > kMaxExpr) Bad("expression too long");
    Expr e;
    e.text = std::move(text);
    e.tag = tag;
    stack_.push_back(std::move(e));
  }
  Expr PopOne() {
    if (stack_.empty()) {
      if (probing_) Bad("nothing to take");
      return {};
    }
    Expr e = std::move(stack_.back());
    stack_.pop_back();
    return e;
  }
  // The top `n` items in push order; missing ones are empty.
  std::vector<Expr> Pop(std::size_t n) {
    // A count far past what is stacked is no count of this stream.
    if (n > stack_.size() + 4) Bad("count " + std::to_string(n));
    std::vector<Expr> out(n);
    for (std::size_t i = n; i-- > 0;) out[i] = PopOne();
    return out;
  }
  std::vector<Expr> PopAtMost(std::size_t n) { return Pop(std::min(n, stack_.size())); }
  std::string Join(const std::vector<Expr>& items, std::size_t from = 0,
                   std::size_t to = SIZE_MAX) {
    std::string s;
    to = std::min(to, items.size());
    for (std::size_t i = from; i < to; ++i) {
      if (i > from) s += ", ";
      s += items[i].text;
      if (s.size() > kMaxExpr) Bad("expression too long");
    }
    return s;
  }
  static std::string JoinPositions(std::vector<std::string> pos) {
    while (!pos.empty() && pos.back().empty()) pos.pop_back();
    std::string s;
    for (std::size_t i = 0; i < pos.size(); ++i) {
      if (i) s += ", ";
      s += pos[i];
    }
    return s;
  }

  // ---- lines ---------------------------------------------------------------

  void ResetLine() {
    out_.clear();
    content_ = false;
    ifDepth_ = 0;
    joinSpace_ = false;
    labelGap_ = false;
    trailingColon_ = false;
    let_ = false;
    shared_ = false;
    pending_ = Pending{};
    stack_.clear();
    from_.clear();
    to_.clear();
    angle_[0].clear();
    angle_[1].clear();
    angle_[2].clear();
    type_ = TypeElement{};
  }
  void BeginLine() {
    EndLine();
    lineOpen_ = true;
  }
  void EndLine() {
    if (!lineOpen_) return;
    try {
      FlushPending();
    } catch (const Unreadable& u) {
      out_ += " ' [unreadable: " + u.what + "]";
      Count(u.what);
    }
    if (!content_ || trailingColon_)
      while (!out_.empty() && out_.back() == ' ') out_.pop_back();
    lines.push_back(std::move(out_));
    lineOpen_ = false;
    ResetLine();
  }
  void Count(const std::string& what) {
    if (!unreadable++) problem = what;
  }
  void Marker(const std::string& what) {
    Count(what);
    if (!lineOpen_) lineOpen_ = true;
    try {
      FlushPending();
    } catch (const Unreadable&) {
      pending_ = Pending{};
    }
    if (!out_.empty() && out_.back() != ' ') out_ += ' ';
    out_ += "' [unreadable: " + what + "]";
    content_ = true;
  }
  void Check() {
    if (out_.size() <= kMaxLine) return;
    out_.resize(kMaxLine);
    pending_ = Pending{};
    Bad("line too long");
  }
  void PadTo(int col) {
    if (col > static_cast<int>(out_.size()) && col <= static_cast<int>(kMaxLine))
      out_.append(col - out_.size(), ' ');
    else if (!out_.empty() && out_.back() != ' ')
      out_ += ' ';
  }
  void Lead() {
    if (!lineOpen_) lineOpen_ = true;
    trailingColon_ = false;
    if (labelGap_) {
      if (out_.empty() || out_.back() != ' ') out_ += ' ';
      labelGap_ = false;
    }
    if (joinSpace_) {
      out_ += ' ';
      joinSpace_ = false;
    }
  }
  void Emit(const std::string& text) {
    FlushPending();
    Lead();
    if (let_) {
      out_ += "LET ";
      let_ = false;
    }
    out_ += text;
    content_ = true;
    Check();
  }
  void Open(Pend kind, std::string head, std::string tag = {}, std::string sep = ", ") {
    FlushPending();
    Lead();
    pending_.kind = kind;
    pending_.head = std::move(head);
    pending_.tag = std::move(tag);
    pending_.sep = std::move(sep);
    content_ = true;
  }
  void AddPart(Part p) {
    if (pending_.parts.size() * 2 > kMaxLine) Bad("line too long");
    pending_.parts.push_back(std::move(p));
  }
  void FlushPending() {
    if (pending_.kind == Pend::None) return;
    Pending p = std::move(pending_);
    pending_ = Pending{};
    out_ += p.head;
    if (p.kind == Pend::Print) {
      if (!p.file.empty()) out_ += " " + p.file + ",";
      if (!p.use.empty()) out_ += " USING " + p.use + ";";
    }
    for (std::size_t i = 0; i < p.parts.size(); ++i) {
      out_ += i == 0 ? std::string(" ") : p.sep;
      out_ += p.parts[i].text;
      if (!p.parts[i].asText.empty()) {
        PadTo(p.parts[i].asCol);
        out_ += p.parts[i].asText;
      }
      Check();
    }
    content_ = true;
  }
  // A list statement made of items (CASE, NEXT, READ, ...): opened by its
  // first item, continued by the next of the same kind.
  void ListItem(const char* tag, const char* head, std::string text) {
    if (pending_.kind != Pend::List || pending_.tag != tag) Open(Pend::List, head, tag);
    AddPart({std::move(text)});
  }
  void PrintItem(std::string text) {
    if (pending_.kind != Pend::Print) Open(Pend::Print, "PRINT", {}, " ");
    AddPart({std::move(text)});
  }
  void PrintEnd() {
    if (pending_.kind != Pend::Print) Open(Pend::Print, "PRINT", {}, " ");
    FlushPending();
  }

  std::string SlotCoords(bool second) {
    std::string s = from_;
    if (second) s += "-" + to_;
    from_.clear();
    to_.clear();
    return s;
  }

  // ---- statements with parameter lists -------------------------------------

  std::string Params(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
      std::string name = Name();
      const unsigned mode = U16();
      const unsigned type = U16();
      if (v_ == Version::QB71 || v_ == Version::VBDOS) U16();
      if (i) s += ", ";
      if (mode & 0x0200) name += TypeSuffix(type);
      if (mode & 0x0400) name += "()";
      if (mode & 0x2000) name += " AS " + TypeWord(type);
      s += name;
      if (s.size() > kMaxLine) Bad("line too long");
    }
    return s;
  }

  void Procedure(unsigned id) {
    U16();
    const std::string name = Name();
    const unsigned flags = U16();
    const unsigned n = U16();
    std::string s;
    if (id == 0x0044) {
      s = (flags & 0x0200) && !(flags & 0x0100) ? "DECLARE FUNCTION " : "DECLARE SUB ";
      s += name;
      if (flags & 0x0080) s += Suffix(flags & 0x07);
      if (flags & 0x8000) s += " CDECL";
      std::string params;
      if (n != 0xFFFF) params = Params(n);
      const std::size_t alias = (flags >> 10) & 0x1F;
      if (alias) {
        Need(alias + (alias & 1));
        s += " ALIAS \"" + std::string(b_.substr(pos_, alias)) + "\"";
        pos_ += alias + (alias & 1);
      }
      if (n != 0xFFFF) s += " (" + params + ")";
      Emit(s);
      return;
    }
    const bool function = id == 0x0058;
    procKind_ = function ? 2 : 1;
    s = function ? "FUNCTION " : "SUB ";
    s += name;
    if (flags & 0x0080) s += Suffix(flags & 0x07);
    if (n) s += " (" + Params(n) + ")";
    if (procStatic_) s += " STATIC";
    Emit(s);
  }

  void DefFn() {
    U16();
    U16();
    std::string s = "DEF " + Name();
    const unsigned flags = U16();
    const unsigned n = U16();
    if (flags & 0x0080) s += Suffix(flags & 0x0F);
    if (n) s += " (" + Params(n) + ")";
    Emit(s);
    defOpen_ = true;
  }

  // ---- declarations --------------------------------------------------------

  void Decl(std::string text, TypeElement t) {
    if (pending_.kind == Pend::Decl) {
      AddPart({std::move(text), std::move(t.text), t.col});
      return;
    }
    // 4.0 DIM entries stand alone and are closed by 0042/0044.
    Expr e;
    e.text = std::move(text);
    e.tag = Tag::Decl;
    e.asText = std::move(t.text);
    e.asCol = t.col;
    stack_.push_back(std::move(e));
  }
  std::string Bounds(const std::vector<Expr>& items) {
    std::string s;
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
      if (i) s += ", ";
      if (items[i].tag != Tag::NoLower) s += items[i].text + " TO ";
      s += items[i + 1].text;
      if (s.size() > kMaxExpr) Bad("expression too long");
    }
    return s;
  }
  TypeElement TakeType() {
    TypeElement t = std::move(type_);
    type_ = TypeElement{};
    return t;
  }
  void ArrayRef(unsigned count, const std::string& name, bool declContext) {
    if (count & 0x8000) {
      Push(name);
      return;
    }
    const std::vector<Expr> items = Pop(count);
    if (declContext && pending_.kind == Pend::Decl) {
      Decl(name + "(" + Bounds(items) + ")", TakeType());
      return;
    }
    Expr e;
    e.text = name + "(" + Join(items) + ")";
    if (count % 2 == 0) e.bounds = name + "(" + Bounds(items) + ")";
    if (e.text.size() > kMaxExpr || e.bounds.size() > kMaxExpr) Bad("expression too long");
    TypeElement t = TakeType();
    e.asText = std::move(t.text);
    e.asCol = t.col;
    stack_.push_back(std::move(e));
  }
  void RedimItem(bool preserve) {
    Expr e = PopOne();
    const char* tag = preserve ? "REDIM PRESERVE" : "REDIM";
    if (pending_.kind != Pend::List || pending_.tag != tag) {
      std::string head = tag;
      if (shared_) head = preserve ? "REDIM PRESERVE SHARED" : "REDIM SHARED";
      shared_ = false;
      Open(Pend::List, head, tag);
    }
    AddPart({e.bounds.empty() ? e.text : e.bounds, e.asText, e.asCol});
  }
  void DeclHead(const std::string& keyword) {
    std::string head = keyword;
    if (shared_) head += " SHARED";
    shared_ = false;
    Open(Pend::Decl, head);
  }
  void DefType() {
    U16();
    const std::uint32_t data = U32();
    static const char* const kFour[] = {"DEF?", "DEFINT", "DEFLNG", "DEFSNG", "DEFDBL", "DEFSTR"};
    const unsigned code = data & 0x3F;
    std::string s;
    const bool four = v_ == Version::QB40 || v_ == Version::QB45;
    if (code >= 1 && code <= 4)
      s = kFour[code];
    else if (code == 5)
      s = four ? "DEFSTR" : "DEFCUR";
    else if ((code == 6 && !four) || (code == 7 && v_ == Version::VBDOS))
      s = "DEFSTR";
    else
      Bad("type " + std::to_string(code));
    std::string ranges;
    for (int x = 0; x < 26;) {
      if (!(data & (1u << (31 - x)))) {
        ++x;
        continue;
      }
      int y = x;
      while (y + 1 < 26 && (data & (1u << (31 - (y + 1))))) ++y;
      if (!ranges.empty()) ranges += ", ";
      ranges += static_cast<char>('A' + x);
      if (y > x) {
        ranges += '-';
        ranges += static_cast<char>('A' + y);
      }
      x = y + 1;
    }
    Emit(s + " " + ranges);
  }

  // ---- the opcodes ---------------------------------------------------------

  std::string Template(const OpInfo& op, const std::vector<Expr>& args, const std::string& name,
                       const std::string& label) {
    std::string s;
    for (const char* t = op.text; *t; ++t) {
      if (*t != '{') {
        s += *t;
        continue;
      }
      const char* close = std::strchr(t, '}');
      if (!close) break;
      const std::string_view key(t + 1, close - t - 1);
      if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
        const std::size_t k = key[0] - '0';
        if (k < args.size()) s += args[k].text;
      } else if (key == "name") {
        s += name;
      } else if (key == "label") {
        s += label;
      }
      t = close;
    }
    return s;
  }

  void Execute(const OpInfo& op, unsigned param, std::size_t opAt, std::uint16_t word) {
    op_ = opAt;
    (void)word;
    const unsigned id = op.id;
    switch (id) {
      case 0x0000:
        BeginLine();
        out_.assign(param, ' ');
        return;
      case 0x0001: {
        const unsigned spaces = U16();
        if (spaces > kMaxLine) Bad("indentation " + std::to_string(spaces));
        BeginLine();
        out_.assign(spaces, ' ');
        return;
      }
      case 0x0004:
      case 0x0005: {
        U16();
        const Ident label = Identifier(U16());
        const unsigned spaces = id == 0x0005 ? U16() : 0;
        if (spaces > kMaxLine) Bad("label gap " + std::to_string(spaces));
        BeginLine();
        out_ = label.text + (label.number ? "" : ":");
        labelGap_ = true;
        if (spaces) out_.append(spaces + 1, ' ');
        Check();
        return;
      }
      case 0x0006:
        FlushPending();
        // Right after a label: its space, then the colon as stored.
        if (labelGap_ && out_.back() != ' ') out_ += ' ';
        labelGap_ = false;
        out_ += ": ";
        trailingColon_ = true;
        joinSpace_ = false;
        Check();
        return;
      case 0x0007:
        FlushPending();
        out_ += ":";
        PadTo(U16());
        joinSpace_ = false;
        return;
      case 0x000A: {
        const std::string s = Str();
        Emit(s.size() >= 2 ? s.substr(2) : std::string());
        return;
      }
      case 0x000B:
        Push(Name() + Suffix(param));
        return;
      case 0x000C: {
        const std::string n = Name() + Suffix(param);
        const Expr value = PopOne();
        if (pending_.kind == Pend::Const) {
          AddPart({n + " = " + value.text});
          return;
        }
        Emit(n + " = " + value.text);
        return;
      }
      case 0x000D: {
        const std::string n = Name() + Suffix(param);
        Decl(n, TakeType());
        return;
      }
      case 0x000E: {
        const unsigned count = U16();
        const std::string n = Name() + Suffix(param);
        ArrayRef(count, n, false);
        return;
      }
      case 0x000F: {
        const unsigned count = U16();
        const std::string n = Name() + Suffix(param);
        // The value comes first, as for every other assignment.
        const std::vector<Expr> items = Pop(count + 1);
        Emit(n + "(" + Join(items, 1) + ") = " + items[0].text);
        return;
      }
      case 0x0010: {
        const unsigned count = U16();
        const std::string n = Name() + Suffix(param);
        if (v_ == Version::QB40) {
          ArrayRef(count, n, true);
          return;
        }
        const std::vector<Expr> items = Pop(count);
        Decl(n + "(" + Bounds(items) + ")", TakeType());
        return;
      }
      case 0x0011: {
        const std::string n = Name() + Suffix(param);
        Push(PopOne().text + "." + n);
        return;
      }
      case 0x0012: {
        const std::string n = Name() + Suffix(param);
        const std::vector<Expr> items = Pop(2);
        Emit(items[1].text + "." + n + " = " + items[0].text);
        return;
      }
      case 0x0013: {
        const unsigned count = U16();
        const std::string n = Name() + Suffix(param);
        const std::vector<Expr> items = Pop(count + 1);
        Push(items[count].text + "." + n + "(" + Join(items, 0, count) + ")");
        return;
      }
      case 0x0014: {
        const unsigned count = U16();
        const std::string n = Name() + Suffix(param);
        const std::vector<Expr> items = Pop(count + 2);
        Emit(items[count + 1].text + "." + n + "(" + Join(items, 1, count + 1) +
             ") = " + items[0].text);
        return;
      }
      case 0x0015:
      case 0x0016:
      case 0x017C:
        type_ = ReadTypeElement(id);
        return;
      case 0x0017:
        return;
      case 0x0018:
        Push({}, Tag::NoLower);
        return;
      case 0x0019:
      case 0x017E: {
        const unsigned count = id == 0x017E ? U16() : 0;
        std::string n = Name();
        const std::vector<Expr> items = Pop(count);
        if (id == 0x017E) n += "(" + Bounds(items) + ")";
        const TypeElement t = InlineTypeElement();
        Emit(n);
        PadTo(t.col);
        out_ += t.text;
        return;
      }
      case 0x001A:
        shared_ = true;
        return;
      case 0x001B:
        DefType();
        return;
      case 0x001C:
        RedimItem(false);
        return;
      case 0x01A8:
        RedimItem(true);
        return;
      case 0x001D:
        U16();
        Emit("END TYPE");
        return;
      case 0x001E:
        U16();
        DeclHead("SHARED");
        return;
      case 0x001F:
        U16();
        DeclHead("STATIC");
        return;
      case 0x017D:
        U16();
        DeclHead("DIM");
        return;
      case 0x00A5: {
        U16();
        const std::uint16_t block = U16();
        DeclHead("COMMON");
        if (block != 0xFFFF) pending_.head += " /" + Identifier(block).text + "/";
        return;
      }
      case 0x1042:
      case 0x1044: {
        Expr e = PopOne();
        if (pending_.kind != Pend::Dim40) {
          std::string head = "DIM";
          if (shared_) head += " SHARED";
          shared_ = false;
          Open(Pend::Dim40, head);
        }
        if (id == 0x1044 && e.tag != Tag::Decl) {
          AddPart({e.bounds.empty() ? e.text : e.bounds, e.asText, e.asCol});
        } else {
          AddPart({e.text, e.asText, e.asCol});
        }
        return;
      }
      case 0x0020:
        U16();
        Emit("TYPE " + Name());
        return;
      case 0x0021:
      case 0x0022:
        U16();
        out_ += id == 0x0021 ? "$STATIC" : "$DYNAMIC";
        content_ = true;
        return;
      case 0x0099: {
        std::string name = Str();
        if (!name.empty()) name.pop_back();
        out_ += "$INCLUDE: '" + name + "'";
        content_ = true;
        Check();
        return;
      }
      case 0x01C2:
        U16();
        out_ += "$FORM " + Name();
        content_ = true;
        return;
      case 0x0023:
        Open(Pend::Const, "CONST");
        return;
      case 0x0026:
        U16();
        U16();
        FlushPending();
        out_ += " = " + PopOne().text;
        defOpen_ = false;
        Check();
        return;
      case 0x004F:
        U16();
        U16();
        defOpen_ = false;
        Emit("END DEF");
        return;
      case 0x0037:
      case 0x0038:
      case 0x0039: {
        const unsigned count = U16();
        const std::string n = Name();
        const std::vector<Expr> items = Pop(count);
        if (id == 0x0038)
          Emit(count ? n + " " + Join(items) : n);
        else
          Emit(std::string(id == 0x0037 ? "CALL " : "CALLS ") + n +
               (count ? "(" + Join(items) + ")" : ""));
        return;
      }
      case 0x003B:
        ListItem("CASE", "CASE", PopOne().text);
        return;
      case 0x003C: {
        const std::vector<Expr> items = Pop(2);
        ListItem("CASE", "CASE", items[0].text + " TO " + items[1].text);
        return;
      }
      case 0x003D:
        ListItem("CASE", "CASE", "IS = " + PopOne().text);
        return;
      case 0x003E:
        ListItem("CASE", "CASE", "IS < " + PopOne().text);
        return;
      case 0x003F:
        ListItem("CASE", "CASE", "IS > " + PopOne().text);
        return;
      case 0x0040:
        ListItem("CASE", "CASE", "IS <= " + PopOne().text);
        return;
      case 0x0041:
        ListItem("CASE", "CASE", "IS >= " + PopOne().text);
        return;
      case 0x0042:
        ListItem("CASE", "CASE", "IS <> " + PopOne().text);
        return;
      case 0x0066:
        U16();
        U16();
        ListItem("NEXT", "NEXT", PopOne().text);
        return;
      case 0x00E2:
        ListItem("READ", "READ", PopOne().text);
        return;
      case 0x0044:
      case 0x0058:
      case 0x0076:
        Procedure(id);
        return;
      case 0x0045:
        DefFn();
        return;
      case 0x0049:
        U16();
        if (ifDepth_ > 0) {
          FlushPending();
          if (out_.empty() || out_.back() != ' ') out_ += ' ';
          out_ += "ELSE";
          trailingColon_ = false;
          joinSpace_ = true;
        } else {
          Emit("ELSE");
        }
        return;
      case 0x004C:
        U16();
        FlushPending();
        Lead();
        if (!out_.empty() && out_.back() != ' ') out_ += ' ';
        out_ += "ELSE " + Label();
        content_ = true;
        trailingColon_ = false;
        Check();
        return;
      case 0x0051:
        Emit(procKind_ == 2 ? "END FUNCTION" : "END SUB");
        return;
      case 0x0055:
        U16();
        Emit(defOpen_ ? "EXIT DEF" : (procKind_ == 2 ? "EXIT FUNCTION" : "EXIT SUB"));
        return;
      case 0x005D:
        U16();
        Emit("IF " + PopOne().text + " THEN");
        ++ifDepth_;
        joinSpace_ = true;
        return;
      case 0x005E: {
        const std::string label = Label();
        Emit("IF " + PopOne().text + " THEN " + label);
        ++ifDepth_;
        return;
      }
      case 0x0067:
      case 0x0199: {
        const std::uint16_t l = U16();
        const std::string head = id == 0x0067 ? "ON ERROR " : "ON LOCAL ERROR ";
        if (l == 0xFFFF)
          Emit(head + "GOTO 0");
        else if (l == 0xFFFE)
          Emit(head + "RESUME NEXT");
        else
          Emit(head + "GOTO " + Identifier(l).text);
        return;
      }
      case 0x006D: {
        const std::uint16_t l = U16();
        Emit(l == 0xFFFF ? std::string("RESUME 0") : "RESUME " + Identifier(l).text);
        return;
      }
      case 0x0068:
      case 0x0069: {
        const unsigned n = U16() / 2;
        Need(std::size_t(n) * 2);
        std::string labels;
        for (unsigned i = 0; i < n; ++i) {
          if (i) labels += ", ";
          labels += Label();
          if (labels.size() > kMaxLine) Bad("line too long");
        }
        Emit("ON " + PopOne().text + (id == 0x0068 ? " GOSUB " : " GOTO ") + labels);
        return;
      }
      case 0x007D: {
        const std::string f = PopOne().text;
        if (pending_.kind != Pend::Print) Open(Pend::Print, "PRINT", {}, " ");
        pending_.file = f;
        return;
      }
      case 0x00FF: {
        const std::string f = PopOne().text;
        if (pending_.kind != Pend::Print) Open(Pend::Print, "PRINT", {}, " ");
        pending_.use = f;
        return;
      }
      case 0x00C3:
        Open(Pend::Print, "LPRINT", {}, " ");
        return;
      case 0x00FE:
        Open(Pend::Print, "WRITE", {}, " ");
        return;
      case 0x008F:
        PrintItem("SPC(" + PopOne().text + ");");
        return;
      case 0x0090:
        PrintItem("TAB(" + PopOne().text + ");");
        return;
      case 0x0091:
        PrintItem(",");
        return;
      case 0x0092:
        PrintItem(";");
        return;
      case 0x0094:
        PrintItem(PopOne().text + ",");
        return;
      case 0x0095:
        PrintItem(PopOne().text + ";");
        return;
      case 0x0096:
        PrintItem(PopOne().text);
        FlushPending();
        return;
      case 0x0093:
        PrintEnd();
        return;
      case 0x007E:
        angle_[2] = PopOne().text;
        return;
      case 0x007F:
        angle_[1] = PopOne().text;
        return;
      case 0x0080:
        angle_[0] = PopOne().text;
        return;
      case 0x0081:
      case 0x0082:
      case 0x0083:
      case 0x0084: {
        const std::vector<Expr> items = Pop(2);
        std::string s = (id == 0x0082 || id == 0x0084 ? "STEP(" : "(") + items[0].text + ", " +
                        items[1].text + ")";
        (id <= 0x0082 ? from_ : to_) = std::move(s);
        return;
      }
      case 0x0085:
        Open(Pend::List, "FIELD " + PopOne().text + ",", "FIELD");
        return;
      case 0x0086: {
        const std::vector<Expr> items = Pop(2);
        ListItem("FIELD", "FIELD", items[0].text + " AS " + items[1].text);
        return;
      }
      case 0x0087:
        Open(Pend::FileInput, "INPUT " + PopOne().text + ",");
        return;
      case 0x0089: {
        const unsigned n1 = U16();
        const unsigned flags = U16();
        if (n1 > 2) U16();
        std::string head = "INPUT";
        if (flags & 0x0002) head += " ;";
        if (flags & 0x0004) head += " " + PopOne().text + ((flags & 0x0001) ? "," : ";");
        Open(Pend::Input, head);
        return;
      }
      case 0x00B6:
        if (pending_.kind != Pend::Input && pending_.kind != Pend::FileInput)
          Open(Pend::Input, "INPUT");
        AddPart({PopOne().text});
        return;
      case 0x0088:
        if (pending_.kind != Pend::Input && pending_.kind != Pend::FileInput)
          Open(Pend::Input, "INPUT");
        FlushPending();
        return;
      case 0x00C0: {
        const unsigned flags = U16();
        if (pending_.kind == Pend::FileInput) {
          const std::string head = pending_.head;  // "INPUT #n,"
          pending_ = Pending{};
          Emit("LINE " + head + " " + PopOne().text);
          return;
        }
        const std::string var = PopOne().text;
        std::string s = "LINE INPUT";
        if (flags & 0x0002) s += " ;";
        if (flags & 0x0004) s += " " + PopOne().text + ";";
        Emit(s + " " + var);
        return;
      }
      case 0x0097: {
        const std::string s = Str();
        const int col = s.size() >= 2 ? Word(s, 0) : 0;
        FlushPending();
        if (!lineOpen_) lineOpen_ = true;
        if (col > static_cast<int>(out_.size()) && col <= static_cast<int>(kMaxLine))
          out_.append(col - out_.size(), ' ');
        else if (!out_.empty() && out_.back() != ' ')
          out_ += ' ';
        out_ += "'" + Unpack(s.size() >= 2 ? std::string_view(s).substr(2) : std::string_view());
        content_ = true;
        trailingColon_ = false;
        labelGap_ = false;
        joinSpace_ = false;
        Check();
        return;
      }
      case 0x00E3:
        Emit("REM" + Unpack(Str()));
        return;
      case 0x00A6: {
        const std::string s = Str();
        Emit("DATA" + (s.size() >= 3 ? s.substr(2, s.size() - 3) : std::string()));
        return;
      }
      case 0x009F:
      case 0x00A0: {
        std::vector<Expr> items;
        for (std::size_t want = id == 0x009F ? 1 : 2; items.size() < want && !stack_.empty();) {
          Expr e = PopOne();
          if (e.tag != Tag::Absent) items.insert(items.begin(), std::move(e));
        }
        std::vector<std::string> pos{SlotCoords(false)};
        pos.push_back(items.empty() ? std::string() : items[0].text);
        pos.push_back(items.size() > 1 ? items[1].text : std::string());
        for (std::string& a : angle_) pos.push_back(std::move(a));
        for (std::string& a : angle_) a.clear();
        Emit("CIRCLE " + JoinPositions(pos));
        return;
      }
      case 0x00A1:
      case 0x00A4:
      case 0x00C1:
      case 0x00E7: {
        const unsigned n = U16();
        const std::vector<Expr> items = Pop(std::min<std::size_t>(n, stack_.size()));
        std::vector<std::string> pos;
        for (std::size_t i = 0; i < items.size(); ++i) {
          if (items[i].tag == Tag::Absent)
            pos.emplace_back();
          else if (items[i].tag == Tag::Optional) {
            if (i + 1 < items.size())
              pos.push_back(items[++i].text);
            else
              pos.emplace_back();
          } else
            pos.push_back(items[i].text);
        }
        const std::string args = JoinPositions(pos);
        const char* kw = id == 0x00A1   ? "CLEAR"
                         : id == 0x00A4 ? "COLOR"
                         : id == 0x00C1 ? "LOCATE"
                                        : "SCREEN";
        Emit(args.empty() ? std::string(kw) : std::string(kw) + " " + args);
        return;
      }
      case 0x00A2: {
        const unsigned n = U16();
        const std::vector<Expr> items = Pop(n);
        Emit(n ? "CLOSE " + Join(items) : std::string("CLOSE"));
        return;
      }
      case 0x0191: {
        const unsigned n = U16();
        Emit("CREATEINDEX " + Join(Pop(n)));
        return;
      }
      case 0x00A3:
      case 0x00F8:
      case 0x00D0:
      case 0x00D1:
      case 0x00F3:
      case 0x00F7: {
        const std::size_t most = id == 0x00A3                   ? 1
                                 : id == 0x00F8 || id == 0x00D0 ? 2
                                 : id == 0x00D1                 ? 3
                                                                : 6;
        const std::vector<Expr> items = PopAtMost(most);
        std::vector<std::string> pos;
        for (const Expr& e : items)
          pos.push_back(e.tag == Tag::Optional || e.tag == Tag::Absent ? std::string() : e.text);
        if (id == 0x00A3) {
          Emit(pos.empty() || pos[0].empty() ? std::string("CLS") : "CLS " + pos[0]);
        } else if (id == 0x00F8) {
          Emit("WIDTH " + JoinPositions(pos));
        } else if (id == 0x00D0 || id == 0x00D1) {
          pos.insert(pos.begin(), SlotCoords(false));
          Emit("PAINT " + JoinPositions(pos));
        } else {
          pos.resize(std::max<std::size_t>(pos.size(), 4));
          std::vector<std::string> rest{"(" + pos[0] + ", " + pos[1] + ")-(" + pos[2] + ", " +
                                        pos[3] + ")"};
          rest.insert(rest.end(), pos.begin() + 4, pos.end());
          Emit((id == 0x00F3 ? "VIEW " : "VIEW SCREEN ") + JoinPositions(rest));
        }
        return;
      }
      case 0x00AC:
        if (v_ == Version::QB40 || v_ == Version::QB45) {
          const unsigned n = U16();
          Emit("ERASE " + Join(Pop(n)));
        } else {
          ListItem("ERASE", "ERASE", PopOne().text);
        }
        return;
      case 0x00B4: {
        const std::string a = PopOne().text;
        Emit("GET " + SlotCoords(true) + ", " + a);
        return;
      }
      case 0x00B5: {
        const unsigned method = U16();
        static const char* const kMethods[] = {"OR", "AND", "PRESET", "PSET", "XOR"};
        const std::string a = PopOne().text;
        std::string s = "PUT " + SlotCoords(false) + ", " + a;
        if (method < 5)
          s += std::string(", ") + kMethods[method];
        else if (method != 0xFFFF)
          Bad("method " + std::to_string(method));
        Emit(s);
        return;
      }
      case 0x00B8: {
        const unsigned mode = U16();
        if (mode > 2) Bad("mode " + std::to_string(mode));
        static const char* const kKey[] = {"KEY OFF", "KEY ON", "KEY LIST"};
        Emit(kKey[mode]);
        return;
      }
      case 0x00BB:
      case 0x00BC:
      case 0x00BD:
      case 0x00BE: {
        const unsigned flags = U16();
        const std::size_t n = id == 0x00BB ? 0 : id == 0x00BE ? 2 : 1;
        const std::vector<Expr> items = Pop(n);
        std::string coords = from_ + "-" + to_;
        from_.clear();
        to_.clear();
        std::vector<std::string> pos{coords, "", flags == 1 ? "B" : flags == 2 ? "BF" : "", ""};
        if (id == 0x00BC || id == 0x00BE) pos[1] = items[0].text;
        if (id == 0x00BD) pos[3] = items[0].text;
        if (id == 0x00BE) pos[3] = items[1].text;
        Emit("LINE " + JoinPositions(pos));
        return;
      }
      case 0x00BF:
        FlushPending();
        let_ = true;
        return;
      case 0x00C2:
      case 0x00F2: {
        const unsigned flags = U16() & ~1u;
        const char* kw = id == 0x00C2 ? "LOCK " : "UNLOCK ";
        if (flags == 0) {
          Emit(kw + PopOne().text);
        } else if (flags == 0x0002 || flags == 0x4002) {
          const std::vector<Expr> items = Pop(3);
          Emit(kw + items[0].text + ", " + (flags == 0x0002 ? items[1].text + " " : std::string()) +
               "TO " + items[2].text);
        } else if (flags == 0x8002) {
          const std::vector<Expr> items = Pop(2);
          Emit(kw + items[0].text + ", " + items[1].text);
        } else {
          Bad("flags " + Hex4(flags));
        }
        return;
      }
      case 0x00C9:
      case 0x00CA: {
        const unsigned flags = U16();
        const std::vector<Expr> items = Pop(id == 0x00C9 ? 2 : 3);
        std::string s = "OPEN " + items[0].text;
        const char* mode = nullptr;
        switch (flags & 0x3F) {
          case 0x01:
            mode = "INPUT";
            break;
          case 0x02:
            mode = "OUTPUT";
            break;
          case 0x04:
            mode = "RANDOM";
            break;
          case 0x08:
            mode = "APPEND";
            break;
          case 0x20:
            mode = "BINARY";
            break;
          case 0x00:
            break;
          default:
            Bad("flags " + Hex4(flags));
        }
        if (mode) s += std::string(" FOR ") + mode;
        static const char* const kAccess[] = {"", " ACCESS READ", " ACCESS WRITE",
                                              " ACCESS READ WRITE"};
        s += kAccess[(flags >> 8) & 3];
        static const char* const kLock[] = {"", " LOCK READ WRITE", " LOCK WRITE", " LOCK READ"};
        if (flags & 0x4000)
          s += " SHARED";
        else
          s += kLock[(flags >> 12) & 3];
        s += " AS " + items[1].text;
        if (id == 0x00CA) s += " LEN = " + items[2].text;
        Emit(s);
        return;
      }
      case 0x00D8:
      case 0x00D9:
      case 0x00DA:
      case 0x00DB: {
        std::string s = id <= 0x00D9 ? "PRESET " : "PSET ";
        const bool colour = id == 0x00D9 || id == 0x00DB;
        const std::string c = colour ? PopOne().text : std::string();
        s += SlotCoords(false);
        if (colour) s += ", " + c;
        Emit(s);
        return;
      }
      case 0x0108: {
        static const char* const kConv[] = {"C?", "CINT", "CLNG", "CSNG", "CDBL", "CCUR"};
        if (param < 1 || param > 5 || (param == 5 && (v_ == Version::QB40 || v_ == Version::QB45)))
          Bad("conversion " + std::to_string(param));
        Push(std::string(kConv[param]) + "(" + PopOne().text + ")");
        return;
      }
      case 0x0164:
        Push(std::to_string(param));
        return;
      case 0x0165:
        Push(std::to_string(U16()));
        return;
      case 0x0166:
        Push(std::to_string(U32()) + "&");
        return;
      case 0x0167:
        Push("&H" + Radix(U16(), 16));
        return;
      case 0x0168:
        Push("&H" + Radix(U32(), 16) + "&");
        return;
      case 0x0169:
        Push("&O" + Radix(U16(), 8));
        return;
      case 0x016A:
        Push("&O" + Radix(U32(), 8) + "&");
        return;
      case 0x016B: {
        const std::uint32_t raw = U32();
        float f;
        std::memcpy(&f, &raw, sizeof f);
        Push(FloatText(f, 'E', '!'));
        return;
      }
      case 0x016C: {
        const std::uint64_t raw = U64();
        double d;
        std::memcpy(&d, &raw, sizeof d);
        Push(FloatText(d, 'D', '#'));
        return;
      }
      case 0x0185:
        Push(CurrencyText(U64()));
        return;
      case 0x016D:
        Push("\"" + Str() + "\"");
        return;
      case 0x0172:
        Push({}, Tag::Absent);
        return;
      case 0x0173:
        Push({}, Tag::Optional);
        return;
      case 0x01C7:
        Push({}, Tag::Missing3);
        return;
      case 0x01C8:
        Push({}, Tag::Missing2);
        return;
      case 0x0196:
        Emit(param == 0 ? "EVENT OFF" : "EVENT ON");
        return;
      case 0x0198: {
        const unsigned mode = U16();
        static const char* const kMove[] = {"MOVEFIRST ", "MOVELAST ", "MOVENEXT ",
                                            "MOVEPREVIOUS "};
        if (mode & 3 || mode > 12) Bad("mode " + std::to_string(mode));
        Emit(kMove[mode / 4] + PopOne().text);
        return;
      }
      case 0x019F: {
        const unsigned mode = U16();
        const unsigned n = U16();
        static const char* const kSeek[] = {"SEEKEQ ", "SEEKGE ", "SEEKGT "};
        if (mode & 3 || mode > 8) Bad("mode " + std::to_string(mode));
        Emit(kSeek[mode / 4] + Join(Pop(n)));
        return;
      }
      case 0x019A: {
        U16();
        const std::string type = Name();
        const std::vector<Expr> items = Pop(3);
        Emit("OPEN " + items[0].text + " FOR ISAM " + type + " " + items[1].text + " AS " +
             items[2].text);
        return;
      }
      case 0x01AA: {
        const std::string type = Name();
        Push("TYPEOF " + PopOne().text + " IS " + type);
        return;
      }
      case 0x01C3:
      case 0x01C5:
      case 0x01C6: {
        const std::vector<Expr> items = Pop(3);
        std::vector<std::string> pos;
        for (const Expr& e : items)
          pos.push_back(e.tag == Tag::Missing2 || e.tag == Tag::Missing3 ? std::string() : e.text);
        const std::string args = JoinPositions(pos);
        if (id == 0x01C5)
          Emit("MSGBOX " + args);
        else
          Push((id == 0x01C3 ? "INPUTBOX$(" : "MSGBOX$(") + args + ")");
        return;
      }
      case 0x01C9:
      case 0x01CB:
      case 0x01CC:
      case 0x01CD:
      case 0x01CE:
      case 0x01D0:
      case 0x01D1: {
        const unsigned method = U16();
        const std::string m = Method(method);
        const std::size_t n = static_cast<std::size_t>(op.pops);
        const std::vector<Expr> items = Pop(n);
        if (id == 0x01C9 && method == 4) {
          Open(Pend::Print, items[0].text + ".PRINT", {}, " ");
          return;
        }
        if (id == 0x01D0) {
          Push(items[0].text + "." + m + "()");
        } else if (id == 0x01D1) {
          Push(items[0].text + "." + m + "(" + items[1].text + ")");
        } else {
          Emit(items[0].text + "." + m + (n > 1 ? " " + Join(items, 1) : std::string()));
        }
        return;
      }
      default:
        break;
    }
    Generic(op);
  }

  std::string Method(unsigned m) {
    switch (m) {
      case 0x0000:
        return "ADDITEM";
      case 0x0001:
        return "CLS";
      case 0x0002:
        return "HIDE";
      case 0x0003:
        return "MOVE";
      case 0x0004:
        return "PRINT";
      case 0x0005:
        return "PRINTFORM";
      case 0x0006:
        return "REFRESH";
      case 0x0007:
        return "REMOVEITEM";
      case 0x0008:
        return "SETFOCUS";
      case 0x0009:
        return "SHOW";
      case 0x000C:
        return "DRAG";
      case 0x000D:
        return "CLEAR";
      case 0x000E:
        return "ENDDOC";
      case 0x0010:
        return "NEWPAGE";
      case 0x0011:
        return "SETTEXT";
      case 0x010A:
        return "TEXTHEIGHT";
      case 0x010B:
        return "TEXTWIDTH";
      case 0x010F:
        return "GETTEXT";
      default:
        Bad("method " + Hex4(m));
    }
  }

  // Rows whose template names only popped items, an identifier and a label.
  void Generic(const OpInfo& op) {
    std::string name, label;
    for (const char* o = op.operands; *o; ++o) {
      switch (*o) {
        case 'w':
          U16();
          break;
        case 'c':
          U16();
          break;
        case 'i':
          name = Name();
          break;
        case 'l':
          label = Label();
          break;
        case 'd':
          U32();
          break;
        case 'q':
          U64();
          break;
        case 'f':
          U32();
          break;
        case 'g':
          U64();
          break;
        case 's':
          Str();
          break;
        default:
          Bad("operands not understood");
      }
    }
    const std::size_t pops = op.pops > 0 ? static_cast<std::size_t>(op.pops) : 0;
    const std::vector<Expr> args = Pop(pops);
    std::string text = Template(op, args, name, label);
    switch (op.kind) {
      case OpKind::Expr:
        Push(std::move(text));
        return;
      case OpKind::Stmt:
        Emit(text);
        return;
      default:
        Bad("opcode out of place");
    }
  }

  // After an unknown opcode: the next word that starts a line and whose line
  // reads without fault, within a short look ahead, is where decoding goes on.
  bool Resync(std::size_t from) {
    for (std::size_t q = from; q + 2 <= end_; q += 2) {
      const DecodedOp d = DecodeOp(v_, Word(b_, q));
      if (!d.info || (d.info->kind != OpKind::Line || d.info->id >= 0x0006)) continue;
      if (Probe(q)) {
        pos_ = q;
        return true;
      }
    }
    return false;
  }
  bool Probe(std::size_t q) {
    Decoder trial(b_, v_, base_);
    trial.start_ = start_;
    trial.end_ = end_;
    trial.pos_ = q;
    trial.procKind_ = procKind_;
    trial.probing_ = true;
    // A line of at least one statement or expression, read without fault, up
    // to the next line or the end: lone words 0000 among operands are not.
    bool content = false;
    for (int i = 0; i < kResyncProbe && trial.pos_ + 2 <= end_; ++i) {
      const std::size_t at = trial.pos_;
      const DecodedOp d = DecodeOp(v_, Word(b_, at));
      if (!d.info) return false;
      if (i > 0 && ((d.info->kind == OpKind::Line && d.info->id < 0x0006) || d.info->id == 0x0009))
        return content;
      if (d.info->kind != OpKind::Line) content = true;
      try {
        trial.pos_ += 2;
        trial.Execute(*d.info, d.param, at, Word(b_, at));
      } catch (const Unreadable&) {
        return false;
      }
    }
    return content;
  }

  std::string_view b_;
  Version v_;
  std::size_t base_;
  std::size_t start_ = 0, end_ = 0, pos_ = 0, op_ = 0;
  bool procStatic_ = false;
  bool probing_ = false;  // a trial read after a fault: stricter
  int procKind_ = 0;      // 1 SUB, 2 FUNCTION
  bool defOpen_ = false;

  bool lineOpen_ = false;
  std::string out_;
  bool content_ = false;
  int ifDepth_ = 0;
  bool joinSpace_ = false;
  bool labelGap_ = false;       // a label waits for the space before the first statement
  bool trailingColon_ = false;  // the line so far ends in ": "
  bool let_ = false;
  bool shared_ = false;
  Pending pending_;
  std::vector<Expr> stack_;
  std::string from_, to_;
  std::string angle_[3];
  TypeElement type_;
};

std::size_t HeaderSize(Version v, std::string_view b) {
  switch (v) {
    case Version::QB40:
      return 0x0E;
    case Version::QB45:
      return 0x1C;
    case Version::QB70:
    case Version::QB71:
      return 0x1D;
    case Version::VBDOS:
      return b.size() >= 0x16 ? 0x20 + Word(b, 0x14) : 0x20;
  }
  return 0;
}

}  // namespace

std::optional<Version> DetectVersion(std::string_view b) {
  if (b.size() < 3 || static_cast<unsigned char>(b[0]) != 0xFC) return std::nullopt;
  switch (Word(b, 1)) {
    case 0x0013:
      return Version::QB40;
    case 0x0100:
      return Version::QB45;
    case 0x0101:
      return Version::QB70;
    case 0x0102:
      return Version::QB71;
    case 0x0108:
      return Version::VBDOS;
    default:
      return std::nullopt;
  }
}

std::string_view VersionName(Version v) {
  switch (v) {
    case Version::QB40:
      return "QuickBASIC 4.0";
    case Version::QB45:
      return "QuickBASIC 4.5";
    case Version::QB70:
      return "QuickBASIC 7.0";
    case Version::QB71:
      return "QuickBASIC 7.1";
    case Version::VBDOS:
      return "Visual Basic for MS-DOS";
  }
  return {};
}

std::optional<Decoded> Decode(std::string_view b) {
  const std::optional<Version> version = DetectVersion(b);
  if (!version) return std::nullopt;
  Decoded result;
  result.version = *version;
  const std::size_t header = HeaderSize(*version, b);
  Decoder d(b, *version, header);
  if (header > b.size()) {
    d.lines.push_back("' [unreadable: header cut short at byte " + std::to_string(b.size()) + "]");
    result.lines = std::move(d.lines);
    result.unreadable = 1;
    result.problem = "header cut short at byte " + std::to_string(b.size());
    return result;
  }
  const std::size_t module = header + Word(b, header - 2);
  std::optional<std::size_t> at = d.Stream(module, false);
  // Procedures follow the module, each after the previous stream's trailer.
  const auto cut = [&](const std::string& what) {
    d.lines.push_back("' [unreadable: " + what + "]");
    if (!d.unreadable++) d.problem = what;
  };
  while (at) {
    if (b.size() - *at < kTrailer) {
      cut("file cut short at byte " + std::to_string(b.size()));
      break;
    }
    if (b.size() - *at == kTrailer) break;
    const std::size_t procAt = *at + kTrailer;
    std::size_t p = procAt;
    if (b.size() - p >= 3) p += 3 + Word(b, p + 1);
    if (b.size() - procAt < 3 || p > b.size() || b.size() - p < 3) {
      cut("procedure at byte " + std::to_string(procAt) + " cut short");
      break;
    }
    const bool isStatic = static_cast<unsigned char>(b[p + 2]) & 0x80;
    d.lines.emplace_back();
    at = d.Stream(p + 3, isStatic);
  }
  result.lines = std::move(d.lines);
  result.unreadable = d.unreadable;
  result.problem = std::move(d.problem);
  return result;
}

std::string JoinDosLines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& line : lines) s += line + "\r\n";
  return s;
}

}  // namespace zup::qb
