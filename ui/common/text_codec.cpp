#include "ui/common/text_codec.h"

#include <QLineEdit>
#include <QValidator>
#include <algorithm>
#include <array>
#include <utility>

#include "app/bytes.h"
#include "app/text_table.h"

namespace zup {

namespace {

// The table sorted by character, for the way back.
struct Reverse {
  std::array<std::pair<char16_t, unsigned char>, 256> entries{};
  Reverse() {
    for (int b = 0; b < 256; ++b)
      entries[static_cast<std::size_t>(b)] = {kDosTable[static_cast<std::size_t>(b)],
                                              static_cast<unsigned char>(b)};
    std::sort(entries.begin(), entries.end());
  }
  int Find(char16_t c) const {
    const auto it = std::lower_bound(entries.begin(), entries.end(),
                                     std::pair(c, static_cast<unsigned char>(0)));
    return it != entries.end() && it->first == c ? it->second : -1;
  }
};

const Reverse& DosReverse() {
  static const Reverse reverse;
  return reverse;
}

TextTable g_table = TextTable::Dos;

class ByteValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return FromDisplay(input) ? Acceptable : Invalid;
  }
};

}  // namespace

TextTable DisplayTable() {
  return g_table;
}

void SetDisplayTable(TextTable table) {
  g_table = table;
}

QChar CharOf(unsigned char byte, TextTable table) {
  return QChar(TableChar(byte, table));
}

int ByteOf(QChar c, TextTable table) {
  if (table == TextTable::Latin1) return c.unicode() < 256 ? c.unicode() : -1;
  // Printable ASCII is the same in both tables.
  if (c.unicode() >= 32 && c.unicode() < 127) return c.unicode();
  return DosReverse().Find(c.unicode());
}

QString ToDisplay(std::string_view bytes) {
  return ToDisplay(bytes, g_table);
}

QString ToDisplay(std::string_view bytes, TextTable table) {
  if (table == TextTable::Latin1) return Latin1(bytes);
  QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char b : bytes) *out++ = QChar(kDosTable[static_cast<unsigned char>(b)]);
  return text;
}

std::optional<std::string> FromDisplay(const QString& text) {
  return FromDisplay(text, g_table);
}

std::optional<std::string> FromDisplay(const QString& text, TextTable table) {
  std::string bytes(static_cast<std::size_t>(text.size()), '\0');
  std::size_t i = 0;
  for (const QChar c : text) {
    const int b = ByteOf(c, table);
    if (b < 0) return std::nullopt;
    bytes[i++] = static_cast<char>(b);
  }
  return bytes;
}

void AcceptOnlyBytes(QLineEdit* edit) {
  edit->setValidator(new ByteValidator(edit));
}

}  // namespace zup
