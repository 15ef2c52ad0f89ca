#include "ui/widgets/field_rows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace zup {

QLineEdit* MakeFieldBox(QWidget* parent, const char* name, int maxLength) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  if (maxLength > 0) e->setMaxLength(maxLength);
  e->setMinimumWidth(240);
  return e;
}

void FieldRows::Add(const char* caption, QWidget* field, QWidget* after) {
  auto* label = new QLabel(QLatin1String(caption), field->parentWidget());
  label->setBuddy(field);
  grid_.addWidget(label, row_, 0, Qt::AlignRight);
  auto* line = new QHBoxLayout;
  line->addWidget(field);
  if (after) line->addWidget(after);
  line->addStretch();
  grid_.addLayout(line, row_, 1);
  ++row_;
}

}  // namespace zup
