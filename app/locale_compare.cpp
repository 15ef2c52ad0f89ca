#include "app/locale_compare.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QString>
#include <memory>
#include <vector>

#include "app/bytes.h"

namespace zup {

namespace {

QCollator ListCollator() {
  QCollator collator{QLocale()};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator;
}

// A locale's collation keys, made once per key. The C locale's collator
// compares code points and its keys ignore the case setting, so there the
// keys are the case-folded texts, which compare as the collator does.
class SortKeyCollation final : public KeyCollation {
 public:
  void Prepare(const std::vector<std::string>& keys) override {
    sortKeys_.clear();
    folded_.clear();
    if (plain_) {
      folded_.reserve(keys.size());
      for (const std::string& k : keys) folded_.push_back(Latin1(k).toCaseFolded());
    } else {
      sortKeys_.reserve(keys.size());
      for (const std::string& k : keys) sortKeys_.push_back(collator_.sortKey(Latin1(k)));
    }
  }
  int Compare(std::size_t a, std::size_t b) const override {
    if (plain_) return folded_[a].compare(folded_[b]);
    return sortKeys_[a].compare(sortKeys_[b]);
  }

 private:
  QCollator collator_ = ListCollator();
  bool plain_ = collator_.locale().language() == QLocale::C;
  std::vector<QCollatorSortKey> sortKeys_;
  std::vector<QString> folded_;
};

}  // namespace

KeyCompare LocaleCompare() {
  auto collator = std::make_shared<QCollator>(ListCollator());
  return [collator](std::string_view a, std::string_view b) {
    return collator->compare(Latin1(a), Latin1(b));
  };
}

std::unique_ptr<KeyCollation> LocaleCollation() {
  return std::make_unique<SortKeyCollation>();
}

}  // namespace zup
