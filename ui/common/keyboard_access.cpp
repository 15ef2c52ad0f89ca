#include "ui/common/keyboard_access.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFocusFrame>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>

namespace zup {

namespace {

// Widgets whose tops differ by less than this stand in one row.
constexpr int kRowTolerance = 8;

QString StripAccelerator(QString text) {
  // "&&" is a literal ampersand; a single "&" marks the accelerator.
  text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text.trimmed();
}

bool IsControl(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTabBar*>(w) ||
         qobject_cast<const QGroupBox*>(w);
}

// The label whose buddy `w` is, among its siblings.
const QLabel* LabelOf(const QWidget* w) {
  if (!w->parentWidget()) return nullptr;
  for (const QLabel* label : w->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (label->buddy() == w) return label;
  return nullptr;
}

// Also the controls that take the focus only by a click now (the header
// boxes while no header is edited), so they stand in their place once they
// take Tab.
bool TakesFocus(const QWidget* w) {
  return w->focusPolicy() != Qt::NoFocus;
}

// Children placed by hand, in reading order: by rows, then from the left.
void SortByPlace(QList<QWidget*>& widgets) {
  std::stable_sort(widgets.begin(), widgets.end(), [](const QWidget* a, const QWidget* b) {
    const QRect ra = a->geometry();
    const QRect rb = b->geometry();
    if (std::abs(ra.top() - rb.top()) >= kRowTolerance) return ra.top() < rb.top();
    return ra.left() < rb.left();
  });
}

void Collect(QWidget* parent, QList<QWidget*>& out);

void Take(QWidget* w, QList<QWidget*>& out) {
  if (w->isWindow() || out.contains(w)) return;
  if (TakesFocus(w) && w->focusProxy() == nullptr) out << w;
  // A control's own parts (a spin box's line edit, a list's viewport) are
  // the control's business; panels, group boxes and tab bars hold controls.
  if (!IsControl(w) || qobject_cast<QTabBar*>(w) || qobject_cast<QGroupBox*>(w)) Collect(w, out);
}

// The widgets of a layout in the order the layout reads: a box in its
// direction, a grid or form by rows and then columns.
void CollectLayout(QLayout* layout, QList<QWidget*>& out) {
  struct Placed {
    int row, column, index;
    QLayoutItem* item;
  };
  QList<Placed> items;
  auto* grid = qobject_cast<QGridLayout*>(layout);
  auto* form = qobject_cast<QFormLayout*>(layout);
  for (int i = 0; i < layout->count(); ++i) {
    int row = 0, column = i;
    if (grid) {
      int rs = 0, cs = 0;
      grid->getItemPosition(i, &row, &column, &rs, &cs);
    } else if (form) {
      QFormLayout::ItemRole role{};
      form->getItemPosition(i, &row, &role);
      column = role == QFormLayout::LabelRole ? 0 : 1;
    }
    items << Placed{row, column, i, layout->itemAt(i)};
  }
  std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
    if (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop)
      std::reverse(items.begin(), items.end());
  }
  for (const Placed& p : items) {
    if (QWidget* w = p.item->widget()) {
      Take(w, out);
    } else if (QLayout* sub = p.item->layout()) {
      CollectLayout(sub, out);
    }
  }
}

void Collect(QWidget* parent, QList<QWidget*>& out) {
  if (QLayout* layout = parent->layout()) CollectLayout(layout, out);
  // What the layout does not place, by its place.
  QList<QWidget*> loose;
  for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!w->isWindow() && !out.contains(w)) loose << w;
  SortByPlace(loose);
  for (QWidget* w : loose) Take(w, out);
}

void NameControls(QWidget* root) {
  QList<QWidget*> all = root->findChildren<QWidget*>();
  all.prepend(root);
  for (QWidget* w : all) {
    if (!IsControl(w)) continue;
    // Glyph and flat buttons take Tab like any other button; a button that
    // shows nothing and says nothing (a hidden click area of a picture)
    // stays out of the way.
    if (auto* button = qobject_cast<QAbstractButton*>(w);
        button && button->focusPolicy() == Qt::NoFocus &&
        !(button->text().isEmpty() && button->icon().isNull() && button->toolTip().isEmpty() &&
          button->statusTip().isEmpty()))
      w->setFocusPolicy(Qt::TabFocus);
    if (w->accessibleName().isEmpty()) {
      const QString name = AccessibleNameFor(w);
      if (!name.isEmpty()) w->setAccessibleName(name);
    }
    // The hint, where it says more than the name.
    const QString hint = w->statusTip().isEmpty() ? w->toolTip() : w->statusTip();
    if (w->accessibleDescription().isEmpty() && !hint.isEmpty() && hint != w->accessibleName())
      w->setAccessibleDescription(hint);
  }
}

// Flat buttons draw no focus of their own in most styles, and styles that
// do draw it only after a Tab; a frame follows the focus onto them.
bool ShowsNoFocus(const QWidget* w) {
  if (const auto* tool = qobject_cast<const QToolButton*>(w)) return tool->autoRaise();
  return w && w->inherits("zup::FlatButton");
}

class DialogPreparer : public QObject {
 public:
  explicit DialogPreparer(QObject* parent) : QObject(parent) {
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { FrameFocus(now); });
  }

  void FrameFocus(QWidget* now) {
    if (frame_) frame_->setWidget(nullptr);
    if (!now || !ShowsNoFocus(now)) return;
    QWidget* window = now->window();
    if (!frame_ || frame_->parentWidget() != window) {
      delete frame_;
      frame_ = new QFocusFrame(window);
      frame_->setObjectName(QStringLiteral("FocusFrame"));
    }
    frame_->setWidget(now);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* dialog = qobject_cast<QDialog*>(watched)) {
        if (!dialog->property(kPrepared).toBool()) {
          dialog->setProperty(kPrepared, true);
          PrepareForKeyboard(dialog);
        }
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  static constexpr const char* kPrepared = "zupPreparedForKeyboard";
  QPointer<QFocusFrame> frame_;
};

}  // namespace

QString AccessibleNameFor(const QWidget* control) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
    const QString caption = StripAccelerator(button->text());
    if (!caption.isEmpty()) return caption;
  }
  if (const auto* box = qobject_cast<const QGroupBox*>(control)) {
    const QString caption = StripAccelerator(box->title());
    if (!caption.isEmpty()) return caption;
  }
  if (const QLabel* label = LabelOf(control)) {
    QString caption = StripAccelerator(label->text());
    if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
    if (!caption.isEmpty()) return caption;
  }
  if (!control->toolTip().isEmpty()) return control->toolTip();
  if (!control->statusTip().isEmpty()) return control->statusTip();
  if (!control->windowTitle().isEmpty()) return control->windowTitle();
  return {};
}

QList<QWidget*> ReadingOrder(QWidget* root) {
  QList<QWidget*> order;
  Collect(root, order);
  return order;
}

void PrepareForKeyboard(QWidget* root) {
  NameControls(root);
  const QList<QWidget*> order = ReadingOrder(root);
  // A control with neither caption, hint nor label of its own, in a grid,
  // goes by what heads its column (a font dialog's "Size" over the box and
  // the list of sizes).
  for (QWidget* w : order) {
    if (!w->accessibleName().isEmpty() || !w->parentWidget()) continue;
    auto* grid = qobject_cast<QGridLayout*>(w->parentWidget()->layout());
    if (!grid) continue;
    const int index = grid->indexOf(w);
    if (index < 0) continue;
    int row = 0, column = 0, rs = 0, cs = 0;
    grid->getItemPosition(index, &row, &column, &rs, &cs);
    for (int r = row - 1; r >= 0; --r) {
      QLayoutItem* above = grid->itemAtPosition(r, column);
      QWidget* head = above ? above->widget() : nullptr;
      if (!head) continue;
      QString name = head->accessibleName();
      if (const auto* label = qobject_cast<const QLabel*>(head)) {
        name = StripAccelerator(label->text());
        if (name.endsWith(QLatin1Char(':'))) name.chop(1);
      }
      if (!name.isEmpty()) {
        w->setAccessibleName(name);
        break;
      }
    }
  }
  // Qt's own dialogs (fonts, files) come with their order made; they only
  // get names.
  if (IsQtsOwnDialog(root)) return;
  for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

bool IsQtsOwnDialog(const QWidget* window) {
  return qobject_cast<const QDialog*>(window) &&
         QByteArray(window->metaObject()->className()).startsWith('Q');
}

void PrepareDialogsWhenShown() {
  static QPointer<DialogPreparer> preparer;
  if (preparer || !qApp) return;
  preparer = new DialogPreparer(qApp);
  qApp->installEventFilter(preparer);
}

}  // namespace zup
