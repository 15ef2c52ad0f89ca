#include "app/locale_compare.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <memory>

namespace zup {

KeyCompare LocaleCompare() {
  auto collator = std::make_shared<QCollator>(QLocale());
  collator->setCaseSensitivity(Qt::CaseInsensitive);
  return [collator](std::string_view a, std::string_view b) {
    return collator->compare(QString::fromLatin1(a.data(), static_cast<qsizetype>(a.size())),
                             QString::fromLatin1(b.data(), static_cast<qsizetype>(b.size())));
  };
}

}  // namespace zup
