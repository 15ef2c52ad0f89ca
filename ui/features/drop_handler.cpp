#include "ui/features/drop_handler.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "app/bytes.h"
#include "core/list_ops.h"
#include "core/messages.h"
#include "ui/features/drag_drop.h"
#include "ui/main_menus.h"
#include "ui/panes/snippet_list_pane.h"
#include "ui/reader_window.h"
#include "ui/window_commands.h"
#include "ui/window_context.h"

namespace zup {

DropHandler::DropHandler(ReaderWindow& window) : QObject(window.context().window), window_(window) {
  setObjectName(QStringLiteral("DropHandler"));
  windowWidget_ = window_.context().window;
  windowWidget_->setAcceptDrops(true);
  windowWidget_->installEventFilter(this);
  window_.snippetPane().SetDragSource([this](int row) { return SnippetDragData(row); });
}

DropHandler::~DropHandler() = default;

QMimeData* DropHandler::SnippetDragData(int row) {
  SnippetListPane& list = window_.snippetPane();
  if (row < 0 || row >= list.count()) return nullptr;
  const ListItem& item = list.item(row);
  const WindowContext& ctx = window_.context();
  const NumberConversion& pos = item.headerPos;
  if (!pos.ok) {
    ctx.Message(Prompter::Icon::Warning,
                Latin1(msg::CorruptIndex(ctx.reading.contact, pos.failPosition)));
    return nullptr;
  }
  if (!dragFolder_) dragFolder_ = std::make_unique<QTemporaryDir>();
  // Each drag its own folder, so that a file still being copied from an
  // earlier drag is never overwritten.
  const QString folder = dragFolder_->filePath(QString::number(++drags_));
  QDir().mkpath(folder);
  ViewRequest request;
  request.packet = item.packet.empty() ? ctx.reading.currentPacket : item.packet;
  request.headerPos = pos.value - 1;
  request.currentFolder = ctx.reading.folder();
  request.detectPostit = window_.menus().DetectPostit1->isChecked();
  request.contact = ctx.reading.contact;
  const Result<QString> file = WriteDragFile(request, folder);
  if (!file) {
    ctx.Report(file.failure());
    return nullptr;
  }
  auto* mime = new QMimeData;
  mime->setUrls({QUrl::fromLocalFile(*file)});
  return mime;
}

bool DropHandler::AcceptsDrop(const QMimeData* mime) const {
  switch (ClassifyDrop(mime).kind) {
    case DropKind::Folder:
    case DropKind::Packet:
      return true;
    case DropKind::Bundle:
      return static_cast<bool>(window_.commands().InstallCDE);
    case DropKind::Source:
      return static_cast<bool>(window_.commands().AddFileClick);
    case DropKind::None:
      break;
  }
  return false;
}

void DropHandler::Drop(const QMimeData* mime) {
  if (!AcceptsDrop(mime)) return;
  const DropTarget target = ClassifyDrop(mime);
  const std::string path = PathBytes(target.path);
  switch (target.kind) {
    case DropKind::Folder:
      if (!window_.OpenFolder(path)) return;
      window_.SelectTab(kSelectPacket);
      window_.TabChange();
      break;
    case DropKind::Packet:
      window_.OpenPacketFile(path);
      break;
    case DropKind::Bundle:
      window_.commands().InstallCDE(path);
      break;
    case DropKind::Source:
      window_.commands().AddFileClick(target.path);
      break;
    case DropKind::None:
      break;
  }
}

bool DropHandler::eventFilter(QObject* watched, QEvent* event) {
  if (!windowWidget_ || watched != windowWidget_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* e = static_cast<QDragMoveEvent*>(event);
      if (AcceptsDrop(e->mimeData())) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
      } else {
        e->ignore();
      }
      return true;
    }
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(event);
      if (!AcceptsDrop(e->mimeData())) {
        e->ignore();
        return true;
      }
      e->setDropAction(Qt::CopyAction);
      e->accept();
      // After the drop is over, so that the place the drag came from is not
      // kept waiting by what the drop starts (a load, a dialog).
      auto* copy = new QMimeData;
      copy->setUrls(e->mimeData()->urls());
      QTimer::singleShot(0, this, [this, copy] {
        Drop(copy);
        delete copy;
      });
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void InstallDropHandler(ReaderWindow& window) {
  new DropHandler(window);
}

}  // namespace zup
