// ResizeForm: the places of TForm1's controls for its client area, run at
// creation and on every resize. No minimum size is enforced.
#include <QEvent>
#include <QFrame>

#include "ui/main_form.h"
#include "ui/panes/code_view_pane.h"
#include "ui/panes/packet_list_pane.h"
#include "ui/panes/snippet_list_pane.h"
#include "ui/widgets/tab_control.h"

namespace zup {

namespace {

constexpr int kTabTop = 5;
constexpr int kListLeft = 3;
constexpr int kListTop = kTabTop + 90;
constexpr int kStatusHeight = 19;

QRect Rect(int left, int top, int width, int height) {
  return QRect(left, top, qMax(0, width), qMax(0, height));
}

}  // namespace

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) ResizeForm();
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::ResizeForm() {
  const int cw = client_->width();
  const int ch = client_->height();

  // The three views share the list's rectangle; the tool panels stand in the
  // tab control above it.
  const QRect list = Rect(kListLeft, kListTop, cw - 6, ch - 115);
  const QRect bar = Rect(0, ch - kStatusHeight, cw, kStatusHeight);
  TabControl1->setGeometry(Rect(0, kTabTop, cw + 1, ch - 15));
  packets_->Layout(list, bar);
  snippets_->Layout(list, list.translated(0, -kTabTop), bar);
  code_->Layout(list, bar);
  LinePanel->setGeometry(Rect(1, 0, width() - 2, 2));
}

}  // namespace zup
