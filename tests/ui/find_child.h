// Finds a dialog's control by its object name; a missing control ends the
// test run at once, naming it.
#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace zup::test {

template <typename T>
T* Child(QWidget& w, const char* name) {
  T* child = w.findChild<T*>(QString::fromLatin1(name));
  if (!child) qFatal("no child %s", name);
  return child;
}

}  // namespace zup::test
