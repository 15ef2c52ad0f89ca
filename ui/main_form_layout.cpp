// ResizeForm: the places of TForm1's controls for its client area, run at
// creation and on every resize. No minimum size is enforced.
#include <QEvent>
#include <QFrame>
#include <QPlainTextEdit>
#include <QToolButton>

#include "ui/flat_button.h"
#include "ui/item_list_view.h"
#include "ui/main_form.h"
#include "ui/status_bar.h"
#include "ui/tab_control.h"

namespace zup {

namespace {

constexpr int kTabTop = 5;
constexpr int kListLeft = 3;
constexpr int kListTop = kTabTop + 90;
constexpr int kStatusHeight = 19;
constexpr int kHeaderHeight = 10;
// Widths of the column header buttons from "Index" to "PB"; "Packet" takes
// the rest. They stand over the columns the snippet list draws.
constexpr int kHeaderWidths[] = {40, 210, 188, 45, 22, 22, 22};

QRect Rect(int left, int top, int width, int height) {
  return QRect(left, top, qMax(0, width), qMax(0, height));
}

}  // namespace

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) {
    ResizeForm();
  } else if (watched == DriveButton1 && event->type() == QEvent::MouseMove) {
    // DrvButtonShowHint.
    StatusBar1->setPanelText(1, QStringLiteral("Select a Drive to change"));
  } else if (watched == RichEdit1 && event->type() == QEvent::KeyPress) {
    RichKeyDown();
  } else if (watched == RichEdit1 && event->type() == QEvent::KeyRelease) {
    RichKeyUp();
  } else if (RichEdit1 && watched == RichEdit1->viewport() && event->type() == QEvent::MouseMove) {
    RichMouseMove();
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::ResizeForm() {
  const int cw = client_->width();
  const int ch = client_->height();

  const QRect list = Rect(kListLeft, kListTop, cw - 6, ch - 115);
  ListBox1->setGeometry(list);
  ListBox2->setGeometry(list);
  RichEdit1->setGeometry(list);
  TabControl1->setGeometry(Rect(0, kTabTop, cw + 1, ch - 15));

  // Inside the tab control.
  Panel1->setGeometry(Rect(3, 30, list.width(), 48));
  Panel2->setGeometry(Rect(3, 30, list.width(), 48));
  Panel3->setGeometry(Rect(3, 30, list.width(), 58));

  LinePanel->setGeometry(Rect(1, 0, width() - 2, 2));

  // The list's top in the tab control's coordinates.
  const int listTop = kListTop - kTabTop;
  int left = kListLeft;
  for (int i = 0; i < headerButtons_.size(); ++i) {
    const int w = i < 7 ? kHeaderWidths[i] : (list.right() + 1 + 3) - left;
    headerButtons_[i]->setGeometry(Rect(left, listTop - kHeaderHeight, w, kHeaderHeight));
    left += w + 1;
  }

  for (StatusBar* bar : {StatusBar1, StatusBar2, StatusBar3})
    bar->setGeometry(Rect(0, ch - kStatusHeight, cw, kStatusHeight));
}

}  // namespace zup
