#include "ui/widgets/basic_highlighter.h"

#include <QPalette>
#include <QTextDocument>
#include <string_view>

#include "ui/common/readable_colors.h"

namespace zup {

namespace {

// A coloured block's state; an uncoloured block keeps the document's -1.
constexpr int kHighlighted = 1;

}  // namespace

bool IsBasicKeyword(QStringView word) {
  return IsBasicKeyword(std::u16string_view(reinterpret_cast<const char16_t*>(word.utf16()),
                                            static_cast<std::size_t>(word.size())));
}

std::vector<BasicSpan> ScanBasicLine(const QString& line) {
  return ScanBasicLine(std::u16string_view(reinterpret_cast<const char16_t*>(line.utf16()),
                                           static_cast<std::size_t>(line.size())));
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
