// Drag and drop: a snippet dragged out of the snippet list becomes its
// extraction file; a source file, a packet, a bundle or a folder dropped on
// the window is added, opened, installed or made current through the
// window's own commands, as their menu items and buttons start them.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTemporaryDir>
#include <memory>

class QMimeData;
class QWidget;

namespace zup {

class ReaderWindow;

class DropHandler : public QObject {
  Q_OBJECT

 public:
  explicit DropHandler(ReaderWindow& window);
  ~DropHandler() override;

  // What a drag of the snippet-list entry at `row` carries: its extraction
  // file, written for the drag; null (after the message) when the snippet
  // cannot be read.
  QMimeData* SnippetDragData(int row);
  // Whether the window takes a drop of `mime`, and taking it.
  bool AcceptsDrop(const QMimeData* mime) const;
  void Drop(const QMimeData* mime);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ReaderWindow& window_;
  // What the event filter watches: events still come while the window is
  // taken down, after the panes are gone.
  QPointer<QWidget> windowWidget_;
  // The files of snippets dragged out, kept until the program ends: the
  // place a drag is dropped on may read them after the drag is over.
  std::unique_ptr<QTemporaryDir> dragFolder_;
  int drags_ = 0;
};

void InstallDropHandler(ReaderWindow& window);

}  // namespace zup
