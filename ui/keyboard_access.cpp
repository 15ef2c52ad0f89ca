#include "ui/keyboard_access.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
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

bool TakesTab(const QWidget* w) {
  return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// The direct children of `parent`, in reading order.
QList<QWidget*> SortedChildren(QWidget* parent) {
  QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  children.removeIf([](const QWidget* w) { return w->isWindow(); });
  std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
    const QRect ra = a->geometry();
    const QRect rb = b->geometry();
    if (std::abs(ra.top() - rb.top()) >= kRowTolerance) return ra.top() < rb.top();
    return ra.left() < rb.left();
  });
  return children;
}

void Collect(QWidget* parent, QList<QWidget*>& out) {
  for (QWidget* w : SortedChildren(parent)) {
    if (TakesTab(w) && w->focusProxy() == nullptr) out << w;
    // A control's own parts (a spin box's line edit, a list's viewport) are
    // the control's business.
    if (!IsControl(w) || qobject_cast<QTabBar*>(w) || qobject_cast<QGroupBox*>(w)) Collect(w, out);
  }
}

void NameControls(QWidget* root) {
  QList<QWidget*> all = root->findChildren<QWidget*>();
  all.prepend(root);
  for (QWidget* w : all) {
    if (!IsControl(w)) continue;
    // Glyph and flat buttons take Tab like any other button.
    if (qobject_cast<QAbstractButton*>(w) && w->focusPolicy() == Qt::NoFocus)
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

class DialogPreparer : public QObject {
 public:
  using QObject::QObject;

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
  for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void PrepareDialogsWhenShown() {
  static QPointer<DialogPreparer> preparer;
  if (preparer || !qApp) return;
  preparer = new DialogPreparer(qApp);
  qApp->installEventFilter(preparer);
}

}  // namespace zup
