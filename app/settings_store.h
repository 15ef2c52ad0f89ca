// The settings store shared by the window program and zup: the registry key
// "\software\zup95" on Windows, zup95/zup95.conf in the XDG config folder
// elsewhere.
#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace zup {

std::unique_ptr<QSettings> OpenSettings();

// The maintainer's contact address that messages end with.
QString ContactAddress(const QSettings& settings);
inline constexpr const char* kContactKey = "Contact";

// The author credit in the footer of the HTML catalogue.
QString AuthorCredit(const QSettings& settings);
inline constexpr const char* kCreditKey = "AuthorCredit";
inline constexpr const char* kDefaultCredit = "the ZUP Reader team";

}  // namespace zup
