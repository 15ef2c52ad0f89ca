#include "ui/features/reading_comfort.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSettings>
#include <QTextCursor>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <system_error>

#include "app/bytes.h"
#include "app/settings_store.h"
#include "core/files.h"
#include "core/list_ops.h"
#include "core/messages.h"
#include "ui/common/current_folder.h"
#include "ui/common/item_speech.h"
#include "ui/common/keyboard_access.h"
#include "ui/common/text_codec.h"
#include "ui/dialogs/add_code_dlg.h"
#include "ui/features/drag_drop.h"
#include "ui/main_menus.h"
#include "ui/panes/code_view_pane.h"
#include "ui/panes/packet_list_pane.h"
#include "ui/panes/snippet_list_pane.h"
#include "ui/reader_window.h"
#include "ui/widgets/code_view.h"
#include "ui/widgets/item_list_model.h"
#include "ui/widgets/item_list_view.h"
#include "ui/widgets/status_bar.h"
#include "ui/widgets/tab_control.h"
#include "ui/window_commands.h"
#include "ui/window_context.h"

namespace zup {

namespace {

// A stored value as an integer; `fallback` when missing or not a number.
int StoredInt(const QSettings& s, const char* key, int fallback) {
  const QVariant v = s.value(QLatin1String(key));
  if (!v.isValid()) return fallback;
  bool ok = false;
  const int n = v.toInt(&ok);
  return ok ? n : fallback;
}

QList<QLineEdit*> BoxesOf(CodeViewPane& pane) {
  return {pane.Author1, pane.Subject1, pane.Origin1, pane.Date1, pane.Code1, pane.Lines1};
}

}  // namespace

ReadingComfort::ReadingComfort(ReaderWindow& window)
    : QObject(window.context().window), window_(window) {
  setObjectName(QStringLiteral("ReadingComfort"));
  BuildMenu();
  Restore();

  CodeViewPane& code = window_.codePane();
  for (QLineEdit* box : BoxesOf(code)) {
    // Header editing takes only characters with a byte in the table in use.
    AcceptOnlyBytes(box);
    // A file dropped on a box goes to the window.
    box->setAcceptDrops(false);
  }

  // The list items speak.
  if (auto* m = qobject_cast<ItemListModel*>(window_.packetPane().ListBox1->model()))
    m->setSpeech(PacketItemSpeech, {});
  if (auto* m = qobject_cast<ItemListModel*>(window_.snippetPane().ListBox2->model())) {
    m->setSpeech(
        [this](const ListItem& item) {
          return SnippetItemSpeech(item, window_.menus().Extras1->isChecked());
        },
        [](const ListItem& item) { return MarkSpeech(item.picture); });
  }

  // Keyboard and screen readers.
  QWidget* w = window_.context().window;
  code.RichEdit1->setAccessibleName(QStringLiteral("View Code"));
  if (auto* tabs = w->findChild<TabControl*>(QStringLiteral("TabControl1")))
    tabs->setAccessibleName(QStringLiteral("Tabs"));
  PrepareForKeyboard(w);
  PrepareDialogsWhenShown();

  // Drag and drop.
  windowWidget_ = w;
  snippetViewport_ = window_.snippetPane().ListBox2->viewport();
  w->setAcceptDrops(true);
  w->installEventFilter(this);
  code.RichEdit1->setAcceptDrops(false);
  snippetViewport_->installEventFilter(this);
}

ReadingComfort::~ReadingComfort() = default;

CodeView* ReadingComfort::View() const {
  return qobject_cast<CodeView*>(window_.codePane().RichEdit1);
}

void ReadingComfort::BuildMenu() {
  QMenu* options = window_.menus().Options1;
  options->addSeparator();
  auto make = [&](const char* name, const QString& caption, const QString& hint) {
    QAction* a = options->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setStatusTip(hint);
    return a;
  };
  DOSCharacters1 = make("DOSCharacters1", QStringLiteral("&DOS Characters"),
                        QStringLiteral("Show the characters of DOS code page 437"));
  HighlightCode1 = make("HighlightCode1", QStringLiteral("&Highlight Code"),
                        QStringLiteral("Colour the BASIC code and number its lines"));
  for (QAction* a : {DOSCharacters1, HighlightCode1}) {
    a->setCheckable(true);
    a->setChecked(true);
  }
  ZoomIn1 = make("ZoomIn1", QStringLiteral("Zoom &In"), QStringLiteral("Larger code"));
  ZoomIn1->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  ZoomOut1 = make("ZoomOut1", QStringLiteral("Zoom &Out"), QStringLiteral("Smaller code"));
  ZoomOut1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  ActualSize1 = make("ActualSize1", QStringLiteral("&Normal Size"),
                     QStringLiteral("Code in the chosen font's size"));
  ActualSize1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));

  connect(DOSCharacters1, &QAction::triggered, this, [this] { DOSCharactersClick(); });
  connect(HighlightCode1, &QAction::triggered, this, [this] { HighlightCodeClick(); });
  connect(ZoomIn1, &QAction::triggered, this, [this] { View()->zoomBy(1); });
  connect(ZoomOut1, &QAction::triggered, this, [this] { View()->zoomBy(-1); });
  connect(ActualSize1, &QAction::triggered, this, [this] { View()->setZoom(0); });
  connect(View(), &CodeView::zoomChanged, this, [this] { Save(); });
}

void ReadingComfort::Restore() {
  const auto s = OpenSettings();
  DOSCharacters1->setChecked(StoredInt(*s, kDosCharactersKey, 1) != 0);
  HighlightCode1->setChecked(StoredInt(*s, kHighlightCodeKey, 1) != 0);
  ShowTable();
  View()->setHighlighting(HighlightCode1->isChecked());
  View()->setZoom(StoredInt(*s, kCodeZoomKey, 0));
}

void ReadingComfort::Save() const {
  auto s = OpenSettings();
  s->setValue(QLatin1String(kDosCharactersKey), DOSCharacters1->isChecked() ? 1 : 0);
  s->setValue(QLatin1String(kHighlightCodeKey), HighlightCode1->isChecked() ? 1 : 0);
  s->setValue(QLatin1String(kCodeZoomKey), View()->zoom());
  s->sync();
}

void ReadingComfort::DOSCharactersClick() {
  ShowTable();
  Save();
}

void ReadingComfort::HighlightCodeClick() {
  View()->setHighlighting(HighlightCode1->isChecked());
  Save();
}

// Shows every text from a packet again through the table the option names:
// what is shown goes back to its bytes through the table it was shown in.
void ReadingComfort::ShowTable() {
  const TextTable from = DisplayTable();
  const TextTable to = DOSCharacters1->isChecked() ? TextTable::Dos : TextTable::Latin1;
  SetDisplayTable(to);
  window_.packetPane().ListBox1->viewport()->update();
  window_.snippetPane().ListBox2->viewport()->update();
  if (from == to) return;
  for (QLineEdit* box : BoxesOf(window_.codePane())) {
    const auto bytes = FromDisplay(box->text(), from);
    if (!bytes) continue;
    const int cursor = box->cursorPosition();
    box->setText(ToDisplay(*bytes, to));
    box->setCursorPosition(cursor);
  }
  CodeView* view = View();
  if (view->document()->isEmpty()) return;
  const auto bytes = FromDisplay(view->toPlainText(), from);
  if (!bytes) return;
  const QTextCursor was = view->textCursor();
  const int anchor = was.anchor();
  const int position = was.position();
  const int v = view->verticalScrollBar()->value();
  const int h = view->horizontalScrollBar()->value();
  view->showText(ToDisplay(*bytes, to), view->continuations());  // the same blocks
  QTextCursor c(view->document());
  c.setPosition(anchor);
  c.setPosition(position, QTextCursor::KeepAnchor);
  view->setTextCursor(c);
  view->verticalScrollBar()->setValue(v);
  view->horizontalScrollBar()->setValue(h);
}

QMimeData* ReadingComfort::SnippetDragData(int row) {
  SnippetListPane& list = window_.snippetPane();
  if (row < 0 || row >= list.count()) return nullptr;
  const std::string& entry = list.item(row).text;
  const WindowContext& ctx = window_.context();
  const NumberConversion pos = EntryHeaderPos(entry);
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
  const std::string hitPacket = EntryPacketName(entry);
  ViewRequest request;
  request.packet = hitPacket.empty() ? ctx.reading.currentPacket : hitPacket;
  request.headerPos = pos.value - 1;
  request.currentFolder = CurrentFolder();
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

bool ReadingComfort::AcceptsDrop(const QMimeData* mime) const {
  switch (ClassifyDrop(mime).kind) {
    case DropKind::Folder:
    case DropKind::Packet:
      return true;
    case DropKind::Bundle:
      return static_cast<bool>(window_.commands().InstallCDE);
    case DropKind::Source:
      return AddCodeFileBox() != nullptr && static_cast<bool>(window_.commands().AddCodeClick);
    case DropKind::None:
      break;
  }
  return false;
}

QLineEdit* ReadingComfort::AddCodeFileBox() const {
  auto* dialog = window_.context().window->findChild<TAddCodeDlg*>();
  return dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("Edit2")) : nullptr;
}

void ReadingComfort::Drop(const QMimeData* mime) {
  if (!AcceptsDrop(mime)) return;
  const DropTarget target = ClassifyDrop(mime);
  const std::string path = PathBytes(target.path);
  WindowContext& ctx = window_.context();
  switch (target.kind) {
    case DropKind::Folder: {
      std::error_code ec;
      std::filesystem::current_path(path, ec);
      if (ec) {
        ctx.Message(Prompter::Icon::Error, Latin1(FileErrorText(path, ec.value())));
        return;
      }
      window_.SelectTab(kSelectPacket);
      window_.TabChange();
      window_.Init_SelectZUP();
      break;
    }
    case DropKind::Packet: {
      // As a packet named on the command line opens.
      SnippetListPane& list = window_.snippetPane();
      ctx.reading.currentPacket = path;
      window_.SelectTab(kSelectSnippet);
      ctx.reading.state.AutoSelect = false;
      window_.TabChange();
      ctx.reading.state.AutoSelect = window_.menus().AutoSelect1->isChecked();
      list.Clear();
      list.LoadSnippetList(path, true);
      list.ShowSnippetCount(path);
      list.StatusBar2->setPanelText(0, Latin1(FileNamePart(path)));
      break;
    }
    case DropKind::Bundle:
      window_.commands().InstallCDE(path);
      break;
    case DropKind::Source:
      // "Add to Packet..." with the file filled in, as its "Browse..." would.
      AddCodeFileBox()->setText(QDir::toNativeSeparators(target.path));
      Run(window_.commands().AddCodeClick);
      break;
    case DropKind::None:
      break;
  }
}

bool ReadingComfort::eventFilter(QObject* watched, QEvent* event) {
  if (!windowWidget_ || !snippetViewport_) return QObject::eventFilter(watched, event);
  if (watched == windowWidget_) {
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
        // After the drop is over, so that the place the drag came from is
        // not kept waiting by what the drop starts (a load, a dialog).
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
  if (watched == snippetViewport_) {
    auto* list = qobject_cast<QAbstractItemView*>(snippetViewport_->parentWidget());
    if (!list) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() == Qt::LeftButton) {
        pressAt_ = e->position().toPoint();
        const QModelIndex index = list->indexAt(pressAt_);
        pressRow_ = index.isValid() ? index.row() : -1;
      }
    } else if (event->type() == QEvent::MouseButtonRelease) {
      pressRow_ = -1;
    } else if (event->type() == QEvent::MouseMove) {
      auto* e = static_cast<QMouseEvent*>(event);
      if (pressRow_ >= 0 && (e->buttons() & Qt::LeftButton) &&
          (e->position().toPoint() - pressAt_).manhattanLength() >=
              QApplication::startDragDistance()) {
        const int row = pressRow_;
        pressRow_ = -1;
        if (QMimeData* mime = SnippetDragData(row)) {
          auto* drag = new QDrag(list);
          drag->setMimeData(mime);
          drag->exec(Qt::CopyAction, Qt::CopyAction);
        }
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

void InstallReadingComfort(ReaderWindow& window) {
  new ReadingComfort(window);
}

}  // namespace zup
