/*
 * Opens the program's settings and reads two texts from them, each giving way to a built-in
 * default when the store has nothing usable.
 */
#include "app/settings_store.h"

#include "app/bytes.h"
#include "core/messages.h"

namespace zup {

std::unique_ptr<QSettings> OpenSettings() {
#ifdef Q_OS_WIN
  return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\software\\zup95"),
                                     QSettings::NativeFormat);
#else
  // The native format here is an INI file: $XDG_CONFIG_HOME/zup95/zup95.conf.
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                     QStringLiteral("zup95"), QStringLiteral("zup95"));
#endif
}

QString ContactAddress(const QSettings& settings) {
  const QVariant v = settings.value(QLatin1String(kContactKey));
  // An entry stored as an empty text counts as unset, so blanking it brings the default back and
  // messages do not end without an address.
  if (v.isValid() && !v.toString().isEmpty()) return v.toString();
  return Latin1(kDefaultContact);
}

QString AuthorCredit(const QSettings& settings) {
  const QVariant v = settings.value(QLatin1String(kCreditKey));
  if (v.isValid() && !v.toString().isEmpty()) return v.toString();
  return QLatin1String(kDefaultCredit);
}

}  // namespace zup
