// Runs long packet work (deleting or moving in a big packet) on a worker
// thread while the window keeps painting: a window-modal progress dialog
// shows how far it has gone and blocks input to the window until the work
// is done. The work must not touch widgets; it reports through Progress.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "core/progress.h"

class QWidget;

namespace zup {

// Runs `work` with a Progress whose reports move the dialog's bar; returns
// when it has finished. The dialog appears only when the work takes longer
// than a moment.
void RunWithProgress(QWidget* parent, const QString& label,
                     const std::function<void(const Progress&)>& work);

// The same for work that returns a value.
template <typename T>
T RunWithProgressFor(QWidget* parent, const QString& label,
                     const std::function<T(const Progress&)>& work) {
  std::optional<T> result;
  RunWithProgress(parent, label, [&](const Progress& p) { result.emplace(work(p)); });
  return std::move(*result);
}

}  // namespace zup
