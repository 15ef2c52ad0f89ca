// The text of the code view: the lines of the shown snippet as bytes, and
// the text the view's document holds, with the positions between the two.
//
// A line longer than kFoldLength characters is shown folded into pieces of
// that length, each a line of the document: laying out one line of many
// megabytes would take the view half a minute and gigabytes, while pieces
// are laid out only as they come into sight. Everything that speaks of the
// snippet's lines (find, the caret's line and column, copy, print) works on
// the lines as they are; only the document has the extra breaks.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/snippet_view.h"
#include "core/text_lines.h"

namespace zup {

class ViewText {
 public:
  static constexpr qsizetype kFoldLength = 16384;

  // Appends one line (its bytes, without its line end).
  void AddLine(std::string_view line);

  const std::vector<std::string>& lines() const { return lines_; }
  // The characters of the text: the lines joined by one line break each.
  qsizetype length() const;
  bool folded() const { return !folds_.empty(); }

  // What the document holds, the bytes shown through the table in use.
  QString DocumentText() const;
  // The bytes of characters [from, to) of the text.
  std::string Slice(qsizetype from, qsizetype to) const;

  // Between a document position and a position of the text.
  qsizetype ToText(qsizetype documentPos) const;
  qsizetype ToDocument(qsizetype textPos) const;
  // The 0-based line and column of a position of the text.
  std::pair<std::size_t, qsizetype> LineAndColumn(qsizetype textPos) const;
  // The position of a line's first character.
  qsizetype LineStart(std::size_t line) const { return starts_.at(line); }
  // The text positions before which the document has a break of its own.
  const std::vector<qsizetype>& folds() const { return folds_; }
  // The document's blocks, ascending, that go on with the line before them.
  std::vector<int> ContinuationBlocks() const;

 private:
  std::vector<std::string> lines_;
  std::vector<qsizetype> starts_;  // each line's first character in the text
  // The text positions before which the document has a break of its own.
  std::vector<qsizetype> folds_;
};

// A sink that passes the view text on to `target` (the temporary view file)
// and collects its lines into `text`.
class ViewTextSink : public TextSink {
 public:
  ViewTextSink(std::unique_ptr<TextSink> target, ViewText& text);
  bool Open() override;
  void Write(std::string_view bytes) override;
  bool Close() override;
  std::string Name() const override;

 private:
  std::unique_ptr<TextSink> target_;
  ViewText& text_;
  LineSplitter splitter_;
};

}  // namespace zup
