#include "cli/page_date.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <cstdlib>

namespace zup::cli {

std::string PageDate() {
  QDate day = QDate::currentDate();
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
    bool ok = false;
    const qint64 seconds = QByteArray(epoch).toLongLong(&ok);
    if (ok) day = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).date();
  }
  return day.toString(QStringLiteral("MM/dd/yyyy")).toStdString();
}

}  // namespace zup::cli
