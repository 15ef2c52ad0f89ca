// The read-only code view RichEdit1: a plain-text view that can colour BASIC
// (BasicHighlighter), show line numbers in a gutter, counted from the first
// line after the five-line comment block, and zoom. The colours and the
// gutter go together ("&Highlight Code"); the zoom is a number of points
// added to the view's font, so the font the user chose (and the settings
// store) stays as chosen. The text, the caret, the selection, find and copy
// are those of the plain view.
#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <algorithm>
#include <vector>

namespace zup {

class BasicHighlighter;

class CodeView : public QPlainTextEdit {
  Q_OBJECT

 public:
  // The lines of the comment block above a snippet's own lines.
  static constexpr int kCommentLines = 5;
  static constexpr int kMinZoom = -8;
  static constexpr int kMaxZoom = 40;

  explicit CodeView(QWidget* parent = nullptr);
  ~CodeView() override;

  // Shows a new text; the way to load the view (setPlainText works too, but
  // visits every line once more). `continuations` are the blocks, ascending,
  // that go on with the line before them (a long line shown folded): the
  // gutter numbers the line once, at its first block.
  void showText(const QString& text, std::vector<int> continuations = {});
  // The continuation blocks of the text shown, while it is shown.
  const std::vector<int>& continuations() const;

  bool highlighting() const { return highlighting_; }
  void setHighlighting(bool on);

  // Points added to the font's size, kMinZoom..kMaxZoom; the shown size is
  // never below 4 points.
  int zoom() const { return zoom_; }
  void setZoom(int steps);
  void zoomBy(int steps) { setZoom(zoom_ + steps); }
  // The font the text is shown in: font() with the zoom.
  QFont shownFont() const;

  // The number the gutter shows beside a block, or 0 for none: the comment
  // block and the continuations of a folded line have none.
  static int LineNumberOf(int blockNumber, const std::vector<int>& continuations = {},
                          int commentLines = kCommentLines) {
    if (blockNumber < commentLines) return 0;
    const auto after = std::upper_bound(continuations.begin(), continuations.end(), blockNumber);
    if (after != continuations.begin() && *(after - 1) == blockNumber) return 0;
    return blockNumber - commentLines + 1 - static_cast<int>(after - continuations.begin());
  }
  // The lines above the numbered ones: the comment block of a snippet
  // (kCommentLines, the default), 0 for a file shown without one.
  void setCommentLines(int lines);
  int commentLines() const { return commentLines_; }
  int gutterWidth() const;
  QWidget* gutter() const { return gutter_; }
  BasicHighlighter* highlighter() const { return highlighter_; }

  // The text colour the user chose (the stored font colour); it is used
  // while it is readable on the view's background, the palette's text colour
  // otherwise (the design's black on a dark theme). Invalid: the palette's.
  void setChosenTextColor(const QColor& color);
  QColor chosenTextColor() const { return chosen_; }

  // Colours the lines now shown (normally done soon after each scroll or
  // change); tests call it to skip the wait.
  void highlightShown();

 signals:
  void zoomChanged(int steps);

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  friend class CodeGutter;
  void paintGutter(QPaintEvent* event);
  void updateGutterWidth();
  void applyShownFont();
  void applyPalette();
  void scheduleHighlight();

  BasicHighlighter* highlighter_ = nullptr;
  QWidget* gutter_ = nullptr;
  QColor chosen_;
  bool applyingPalette_ = false;
  bool highlighting_ = true;
  // The continuation blocks of the shown text, valid while the document has
  // the block count it had then (a text set otherwise has none).
  std::vector<int> continuations_;
  int continuationsFor_ = -1;
  bool highlightPending_ = false;
  int zoom_ = 0;
  int commentLines_ = kCommentLines;
};

}  // namespace zup
