#include "ui/common/item_speech.h"

#include <QStringList>

#include "core/packet_list_item.h"
#include "core/records.h"
#include "core/text.h"
#include "ui/common/text_codec.h"

namespace zup {

namespace {

QString Shown(std::string_view bytes) {
  return ToDisplay(TrimTrailingBlanks(bytes)).trimmed();
}

}  // namespace

QString MarkSpeech(Picture picture) {
  switch (picture) {
    case Picture::New:
      return QStringLiteral("new");
    case Picture::Special:
      return QStringLiteral("special");
    default:
      return {};
  }
}

QString PacketItemSpeech(const ListItem& item) {
  const std::string_view text = item.text;
  const int sep = packet_item::kSeparatorColumn;
  switch (item.picture) {
    case Picture::Home:
      return QStringLiteral("%1, home directory").arg(Shown(text));
    case Picture::Sub:
      return QStringLiteral("%1, sub directory").arg(Shown(text));
    case Picture::Cde:
      return QStringLiteral("%1, bundle").arg(Shown(text.substr(0, sep - 1)));
    default:
      break;
  }
  if (IsFileItem(text)) {
    const QString description = Shown(text.substr(sep));
    const QString name = Shown(text.substr(0, sep - 1));
    return description.isEmpty() ? QStringLiteral("%1, packet").arg(name)
                                 : QStringLiteral("%1, packet, %2").arg(name, description);
  }
  return Shown(text);
}

QString SnippetItemSpeech(const ListItem& item, bool extras) {
  const std::string_view text = item.text;
  QStringList parts;
  parts << Shown(GetField(text, list_entry::Sequence));
  const QString subject = Shown(GetField(text, list_entry::Subject));
  if (!subject.isEmpty()) parts << subject;
  const QString author = Shown(GetField(text, list_entry::Author));
  if (!author.isEmpty()) parts << QStringLiteral("by %1").arg(author);
  const QString lines = Shown(GetField(text, list_entry::LineCount));
  if (!lines.isEmpty()) parts << QStringLiteral("%1 lines").arg(lines);
  if (extras) {
    if (GetField(text, list_entry::FlagQB) == "1") parts << QStringLiteral("QuickBASIC");
    if (GetField(text, list_entry::FlagQBasic) == "1") parts << QStringLiteral("QBasic");
    if (GetField(text, list_entry::FlagPB) == "1") parts << QStringLiteral("PowerBASIC");
  }
  const QString packet = Shown(GetField(text, list_entry::PacketName));
  if (!packet.isEmpty()) parts << QStringLiteral("in %1").arg(packet);
  const QString mark = MarkSpeech(item.picture);
  if (!mark.isEmpty()) parts << mark;
  return parts.join(QStringLiteral(", "));
}

}  // namespace zup
