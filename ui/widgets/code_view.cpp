#include "ui/widgets/code_view.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "ui/common/readable_colors.h"
#include "ui/widgets/basic_highlighter.h"

namespace zup {

class CodeGutter : public QWidget {
 public:
  explicit CodeGutter(CodeView* view) : QWidget(view), view_(view) {
    setObjectName(QStringLiteral("CodeGutter"));
    // The numbers are not part of the text: a screen reader reads the view.
    setAccessibleName(QStringLiteral("Line numbers"));
  }
  QSize sizeHint() const override { return {view_->gutterWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override { view_->paintGutter(event); }

 private:
  CodeView* view_;
};

CodeView::CodeView(QWidget* parent) : QPlainTextEdit(parent) {
  highlighter_ = new BasicHighlighter(document());
  gutter_ = new CodeGutter(this);
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { updateGutterWidth(); });
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    if (!highlighting_) return;
    if (dy != 0) {
      gutter_->scroll(0, dy);
    } else {
      gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    }
    scheduleHighlight();
  });
  applyPalette();
  updateGutterWidth();
}

CodeView::~CodeView() = default;

void CodeView::setHighlighting(bool on) {
  if (on == highlighting_) return;
  highlighting_ = on;
  if (!on) highlighter_->ClearBlocks();
  gutter_->setVisible(on);
  updateGutterWidth();
  if (on) scheduleHighlight();
}

const std::vector<int>& CodeView::continuations() const {
  static const std::vector<int> none;
  return document()->blockCount() == continuationsFor_ ? continuations_ : none;
}

void CodeView::showText(const QString& text, std::vector<int> continuations) {
  // A new text would make the highlighter visit every one of its lines at
  // once, which for a snippet of many megabytes costs more than showing it;
  // the lines are coloured as they come into view instead. Where the
  // highlighter's slot is not found by that name, the text is still shown
  // right, only more slowly.
  const bool detached = QObject::disconnect(document(), SIGNAL(contentsChange(int, int, int)),
                                            highlighter_, SLOT(_q_reformatBlocks(int, int, int)));
  setPlainText(text);
  continuations_ = std::move(continuations);
  continuationsFor_ = continuations_.empty() ? -1 : document()->blockCount();
  updateGutterWidth();
  if (detached) {
    QObject::connect(document(), SIGNAL(contentsChange(int, int, int)), highlighter_,
                     SLOT(_q_reformatBlocks(int, int, int)));
  }
  scheduleHighlight();
}

QFont CodeView::shownFont() const {
  QFont f = font();
  if (zoom_ != 0) {
    const qreal base = f.pointSizeF() > 0 ? f.pointSizeF() : 10;
    f.setPointSizeF(std::max<qreal>(4, base + zoom_));
  }
  return f;
}

void CodeView::setZoom(int steps) {
  steps = std::clamp(steps, kMinZoom, kMaxZoom);
  if (steps == zoom_) return;
  zoom_ = steps;
  applyShownFont();
  emit zoomChanged(zoom_);
}

void CodeView::applyShownFont() {
  // The view lays its text out in the document's font; the widget's font is
  // the chosen one.
  document()->setDefaultFont(shownFont());
  gutter_->setFont(shownFont());
  updateGutterWidth();
  scheduleHighlight();
}

void CodeView::setChosenTextColor(const QColor& color) {
  chosen_ = color;
  applyPalette();
}

void CodeView::applyPalette() {
  if (applyingPalette_) return;
  applyingPalette_ = true;
  // The text colour and the unfocused selection are the view's own roles;
  // every other colour follows the window's palette, also when that changes
  // later, or what was set on the view itself.
  QPalette own = palette();
  const QPalette inherited =
      parentWidget() ? parentWidget()->palette() : QApplication::palette(this);
  const QColor base = own.color(QPalette::Base);
  const QColor text =
      ChosenTextColor(chosen_, base, ReadableOn(inherited.color(QPalette::Text), base));
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
    own.setColor(g, QPalette::Text, text);
  // The selection stays visible while the view has no focus.
  own.setColor(QPalette::Inactive, QPalette::Highlight,
               own.color(QPalette::Active, QPalette::Highlight));
  own.setColor(QPalette::Inactive, QPalette::HighlightedText,
               own.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(own);
  highlighter_->SetPalette(palette());
  gutter_->update();
  applyingPalette_ = false;
}

void CodeView::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) applyShownFont();
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange ||
      event->type() == QEvent::ApplicationPaletteChange)
    applyPalette();
}

void CodeView::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    const int delta = event->angleDelta().y();
    if (delta != 0) zoomBy(delta > 0 ? 1 : -1);
    event->accept();
    return;
  }
  QPlainTextEdit::wheelEvent(event);
}

void CodeView::setCommentLines(int lines) {
  commentLines_ = lines;
  updateGutterWidth();
  gutter_->update();
}

int CodeView::gutterWidth() const {
  if (!highlighting_) return 0;
  const int last =
      std::max(1, blockCount() - commentLines_ - static_cast<int>(continuations().size()));
  int digits = 1;
  for (int n = last; n >= 10; n /= 10) ++digits;
  digits = std::max(digits, 3);
  const QFontMetrics fm(shownFont());
  return 6 + fm.horizontalAdvance(QLatin1Char('9')) * digits + 6;
}

void CodeView::updateGutterWidth() {
  const int w = gutterWidth();
  setViewportMargins(w, 0, 0, 0);
  const QRect r = contentsRect();
  gutter_->setGeometry(r.left(), r.top(), w, r.height());
}

void CodeView::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  updateGutterWidth();
  scheduleHighlight();
}

void CodeView::paintGutter(QPaintEvent* event) {
  QPainter painter(gutter_);
  const QPalette& pal = palette();
  const QColor background = pal.color(QPalette::Window);
  painter.fillRect(event->rect(), background);
  painter.setPen(pal.color(QPalette::Mid));
  painter.drawLine(gutter_->width() - 1, event->rect().top(), gutter_->width() - 1,
                   event->rect().bottom());
  // Softer than the text, and still readable.
  painter.setPen(ReadableOn(pal.color(QPalette::PlaceholderText), background));
  painter.setFont(shownFont());
  const int right = gutter_->width() - 6;
  const int height = QFontMetrics(shownFont()).height();
  const std::vector<int>& folds = continuations();
  QTextBlock block = firstVisibleBlock();
  qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
  while (block.isValid() && top <= event->rect().bottom()) {
    const qreal bottom = top + blockBoundingRect(block).height();
    const int number = LineNumberOf(block.blockNumber(), folds, commentLines_);
    if (block.isVisible() && bottom >= event->rect().top() && number > 0) {
      painter.drawText(0, static_cast<int>(top), right, height, Qt::AlignRight,
                       QString::number(number));
    }
    block = block.next();
    top = bottom;
  }
}

void CodeView::scheduleHighlight() {
  if (!highlighting_ || highlightPending_) return;
  highlightPending_ = true;
  // After the event that scrolled or changed the view: colouring a line lays
  // it out again, which must not happen while the view paints.
  QTimer::singleShot(0, this, [this] {
    highlightPending_ = false;
    highlightShown();
  });
}

void CodeView::highlightShown() {
  if (!highlighting_) return;
  const QTextBlock first = firstVisibleBlock();
  if (!first.isValid()) return;
  // The lines from the first shown to the last that fits, and one screen
  // more below, so that paging down finds its lines coloured.
  const qreal line = std::max(1, QFontMetrics(shownFont()).lineSpacing());
  const int shown = static_cast<int>(viewport()->height() / line) + 1;
  highlighter_->HighlightBlocks(first.blockNumber(), first.blockNumber() + 2 * shown);
}

}  // namespace zup
