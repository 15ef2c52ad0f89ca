// The name a mistyped command or option was probably meant to be.
#pragma once

#include <QString>
#include <QStringList>

namespace zup::cli {

// The candidate nearest to `typed` (letters swapped, one added, dropped or
// changed, or a unique start of it), or empty when none is near enough.
QString Nearest(const QString& typed, const QStringList& candidates);

// "; did you mean 'NAME'?" for a near candidate (with `prefix` before the
// name, such as "--"), or empty.
QString DidYouMean(const QString& typed, const QStringList& candidates, const QString& prefix = {});

}  // namespace zup::cli
