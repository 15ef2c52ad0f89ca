// The one place where the packet library's bytes meet Qt's text.
//
// Texts (file contents, list items, messages, and zup's arguments, which zup
// reads as Latin-1) convert with Latin-1 both ways, so that every byte
// round-trips: Latin1() and Bytes().
//
// Paths that Qt hands over or is given (file dialogs, the settings, the
// window's command line, folder names shown as such) convert with the file
// system's own encoding: PathText() and PathBytes(). There is no other
// conversion between the two in the window or in zup.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <string>
#include <string_view>

namespace zup {

inline QString Latin1(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
inline QString Latin1(const QByteArray& bytes) {
  return QString::fromLatin1(bytes);
}
inline std::string Bytes(const QString& text) {
  return text.toLatin1().toStdString();
}
inline QByteArray ByteArray(const QString& text) {
  return text.toLatin1();
}

inline QString PathText(std::string_view path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}
inline std::string PathBytes(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

}  // namespace zup
