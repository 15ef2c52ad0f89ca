#include "app/locale_compare.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "app/bytes.h"

namespace zup {

namespace {

QCollator ListCollator() {
  QCollator collator{QLocale()};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  return collator;
}

// The case folding of a Latin-1 byte as a UTF-16 code unit: what
// QString::toCaseFolded gives for it (A to Z and the accented capitals but the
// multiplication sign gain 32; the micro sign folds to the Greek mu).
char16_t FoldLatin1(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
    return static_cast<char16_t>(c + 32);
  if (c == 0xB5) return u'\u03BC';
  return c;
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
      for (const std::string& k : keys) {
        std::u16string f(k.size(), u' ');
        for (std::size_t i = 0; i < k.size(); ++i)
          f[i] = FoldLatin1(static_cast<unsigned char>(k[i]));
        folded_.push_back(std::move(f));
      }
    } else {
      sortKeys_.reserve(keys.size());
      empty_.assign(keys.size(), false);
      for (std::size_t i = 0; i < keys.size(); ++i) {
        sortKeys_.push_back(collator_.sortKey(Latin1(keys[i])));
        empty_[i] = keys[i].empty();
      }
    }
  }
  int Compare(std::size_t a, std::size_t b) const override {
    if (plain_) return folded_[a].compare(folded_[b]);
    // The collator puts an empty text before any other, even one of
    // characters it ignores; their keys would compare equal.
    if (empty_[a] || empty_[b]) return static_cast<int>(empty_[b]) - static_cast<int>(empty_[a]);
    return sortKeys_[a].compare(sortKeys_[b]);
  }

 private:
  QCollator collator_ = ListCollator();
  bool plain_ = collator_.locale().language() == QLocale::C;
  std::vector<QCollatorSortKey> sortKeys_;
  std::vector<std::u16string> folded_;
  std::vector<bool> empty_;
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
