#include "cli/suggest.h"

#include <algorithm>
#include <vector>

namespace zup::cli {

namespace {

// Edits between two words, a swap of neighbours counting as one.
qsizetype Distance(const QString& a, const QString& b) {
  const qsizetype n = a.size(), m = b.size();
  std::vector<std::vector<qsizetype>> d(static_cast<std::size_t>(n + 1),
                                        std::vector<qsizetype>(static_cast<std::size_t>(m + 1)));
  auto at = [&](qsizetype i, qsizetype j) -> qsizetype& {
    return d[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
  };
  for (qsizetype i = 0; i <= n; ++i) at(i, 0) = i;
  for (qsizetype j = 0; j <= m; ++j) at(0, j) = j;
  for (qsizetype i = 1; i <= n; ++i) {
    for (qsizetype j = 1; j <= m; ++j) {
      const qsizetype cost = a[i - 1] == b[j - 1] ? 0 : 1;
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
    }
  }
  return at(n, m);
}

}  // namespace

QString Nearest(const QString& typed, const QStringList& candidates) {
  if (typed.isEmpty()) return {};
  const QString t = typed.toLower();
  QStringList starting;
  for (const QString& c : candidates)
    if (c.startsWith(t)) starting << c;
  if (starting.size() == 1) return starting.first();
  QString best;
  qsizetype bestDistance = 0;
  bool tie = false;
  for (const QString& c : candidates) {
    const qsizetype dist = Distance(t, c);
    if (best.isEmpty() || dist < bestDistance) {
      best = c;
      bestDistance = dist;
      tie = false;
    } else if (dist == bestDistance) {
      tie = true;
    }
  }
  // Near enough: a third of the word may be wrong, at least one letter.
  const qsizetype allowed = std::max<qsizetype>(1, std::min(typed.size(), best.size()) / 3);
  if (best.isEmpty() || tie || bestDistance > allowed) return {};
  return best;
}

QString DidYouMean(const QString& typed, const QStringList& candidates, const QString& prefix) {
  const QString n = Nearest(typed, candidates);
  return n.isEmpty() ? QString() : "; did you mean '" + prefix + n + "'?";
}

}  // namespace zup::cli
