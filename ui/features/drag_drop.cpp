#include "ui/features/drag_drop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "app/bytes.h"
#include "core/text.h"

namespace zup {

DropTarget ClassifyDrop(const QMimeData* mime) {
  if (!mime || !mime->hasUrls()) return {};
  const QList<QUrl> urls = mime->urls();
  if (urls.size() != 1 || !urls.first().isLocalFile()) return {};
  const QString path = urls.first().toLocalFile();
  const QFileInfo info(path);
  if (info.isDir()) return {DropKind::Folder, path};
  if (!info.isFile()) return {};
  const QString suffix = info.suffix().toLower();
  if (suffix == QLatin1String("bas") || suffix == QLatin1String("txt"))
    return {DropKind::Source, path};
  if (suffix == QLatin1String("zup")) return {DropKind::Packet, path};
  if (suffix == QLatin1String("cde")) return {DropKind::Bundle, path};
  return {};
}

std::string DragFileName(std::string_view extractName) {
  std::string name(TrimTrailingBlanks(extractName));
  const std::size_t first = name.find_first_not_of(' ');
  name.erase(0, first == std::string::npos ? name.size() : first);
  for (char& c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || u < 32 || u == 127) c = '_';
  }
  if (name.empty() || name == "." || name == "..") return "SNIPPET.BAS";
  return name;
}

Result<QString> WriteDragFile(const ViewRequest& request, const QString& folder) {
  // The name is only known once the header is read; the text goes to a
  // scratch name first and takes its name at the end.
  const std::string scratch = PathBytes(QDir(folder).filePath(QStringLiteral(".drag.tmp")));
  ViewResult view;
  {
    const std::unique_ptr<TextSink> sink = MakeFileSink(scratch, false);
    view = ViewSnippet(request, *sink);
  }
  if (!view.completed) {
    QFile::remove(PathText(scratch));
    if (view.failure) return *view.failure;
    return Failure{MessageKind::Error, "The snippet could not be read.", {}};
  }
  const QString target = QDir(folder).filePath(PathText(DragFileName(view.extractName)));
  QFile::remove(target);
  if (!QFile::rename(PathText(scratch), target)) {
    QFile::remove(PathText(scratch));
    return Failure{MessageKind::Error, "Could not create " + PathBytes(target), {}};
  }
  return target;
}

}  // namespace zup
