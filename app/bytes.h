// Conversions between the packet library's bytes and Qt's text: file
// contents and item texts are Latin-1, so that every byte round-trips; paths
// go through the file system's own encoding.
#pragma once

#include <QFile>
#include <QString>
#include <string>
#include <string_view>

namespace zup {

inline QString Latin1(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
inline std::string Bytes(const QString& text) {
  return text.toLatin1().toStdString();
}

inline QString PathText(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}
inline std::string PathBytes(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

}  // namespace zup
