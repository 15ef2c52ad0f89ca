#include "app/locale_compare.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <memory>

#include "app/bytes.h"

namespace zup {

KeyCompare LocaleCompare() {
  auto collator = std::make_shared<QCollator>(QLocale());
  collator->setCaseSensitivity(Qt::CaseInsensitive);
  return [collator](std::string_view a, std::string_view b) {
    return collator->compare(Latin1(a), Latin1(b));
  };
}

}  // namespace zup
