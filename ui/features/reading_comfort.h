// Reading comfort on top of the designed window: the DOS characters and
// highlighted code options with the code view's zoom (after the designed
// items of "&Options", behind a separator, remembered in the settings store
// beside the designed values), keyboard and screen-reader access for the
// window and its dialogs, and drag and drop: a snippet dragged out of the
// snippet list becomes its extraction file; a source file, a packet, a
// bundle or a folder dropped on the window is added, opened, installed or
// made current.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QAction;
class QLineEdit;
class QMimeData;
class QWidget;

namespace zup {

class CodeView;
class ReaderWindow;

// The settings store's names of the three values.
inline constexpr const char* kDosCharactersKey = "DOSCharacters";
inline constexpr const char* kHighlightCodeKey = "HighlightCode";
inline constexpr const char* kCodeZoomKey = "CodeZoom";

class ReadingComfort : public QObject {
  Q_OBJECT

 public:
  explicit ReadingComfort(ReaderWindow& window);
  ~ReadingComfort() override;

  QAction* DOSCharacters1 = nullptr;
  QAction* HighlightCode1 = nullptr;
  QAction* ZoomIn1 = nullptr;
  QAction* ZoomOut1 = nullptr;
  QAction* ActualSize1 = nullptr;

  void DOSCharactersClick();
  void HighlightCodeClick();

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
  void BuildMenu();
  void Restore();
  void Save() const;
  void ShowTable();
  CodeView* View() const;
  // The file box of "Add to Packet...", once the dialog exists.
  QLineEdit* AddCodeFileBox() const;

  ReaderWindow& window_;
  // What the event filter watches, kept apart from the panes: events still
  // come while the window is taken down, after the panes are gone.
  QPointer<QWidget> windowWidget_;
  QPointer<QWidget> snippetViewport_;
  // The files of snippets dragged out, kept until the program ends: the
  // place a drag is dropped on may read them after the drag is over.
  std::unique_ptr<QTemporaryDir> dragFolder_;
  int drags_ = 0;
  QPoint pressAt_;
  int pressRow_ = -1;
};

// Installs the above into the window (one call from InstallFeatures).
void InstallReadingComfort(ReaderWindow& window);

}  // namespace zup
