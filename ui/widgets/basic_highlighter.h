// The colours of BASIC source in the code view, by the token rule of
// core/basic_tokens.h (the website colours by it too). A line is coloured on
// its own, with nothing carried over from the line before, so the view can
// colour only the lines it shows: lines are coloured when asked for (HighlightBlocks), never all at
// once, which keeps a snippet of many megabytes opening as fast as without
// colours.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <string_view>
#include <vector>

#include "core/basic_tokens.h"

class QPalette;

namespace zup {

// The coloured stretches of one line, in order; the rest is plain text.
std::vector<BasicSpan> ScanBasicLine(const QString& line);

// True for a reserved word, in any case, with its type suffix ("chr$").
bool IsBasicKeyword(QStringView word);

class BasicHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  explicit BasicHighlighter(QTextDocument* document);

  // Colours from the palette, each readable on its base colour.
  void SetPalette(const QPalette& palette);
  const QTextCharFormat& FormatOf(BasicToken token) const;

  // Colours the blocks first..last (block numbers, inclusive) that are not
  // coloured yet.
  void HighlightBlocks(int first, int last);
  // Takes the colours off every coloured block.
  void ClearBlocks();
  // Whether a block has its colours.
  static bool IsHighlighted(const QTextBlock& block);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  QTextCharFormat formats_[5];
  // The blocks being coloured at the moment; the document's own passes over
  // its blocks (on loading, on a change of format) leave every other block
  // as it is.
  int first_ = -1;
  int last_ = -2;
  bool clearing_ = false;
};

}  // namespace zup
