// The "View Code" tab's part of the window: the code view RichEdit1 with the
// header boxes of Panel3 (Author1 ... Lines1), the navigation strip Panel4,
// the tool strip Panel5, StatusBar3, the code view's popup menu PopupMenu3,
// and its operations: showing a snippet (ViewSnippet), find text, the caret
// position, copy, select all, printer setup, printing and running.
#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/common/text_codec.h"

class QAction;
class QFont;
class QFrame;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QToolButton;
class QWidget;

namespace zup {

class CodeView;
class FindTextDialog;
class StatusBar;
class TRunAppDlg;
class ViewText;
struct MainMenus;
struct WindowContext;

class CodeViewPane : public QObject {
  Q_OBJECT

 public:
  // The view and status bar go into `client`, the header panel into `tabs`.
  CodeViewPane(WindowContext& context, const MainMenus& menus, QWidget* client, QWidget* tabs);
  ~CodeViewPane() override;

  // Shows the snippet whose header starts at the 0-based `headerPos` of
  // `packet`; `record` and `entry` are its list item's, kept as ShownRecord
  // and ShownEntry. LoadedStage becomes 2.
  void ViewSnippet(const std::string& packet, std::int64_t headerPos, std::uint64_t record,
                   const std::string& entry = {});
  // Shows lines of no packet (a file opened for viewing): the header boxes
  // empty but Subject1, which names `title`; find works on them, and the
  // buttons that act on a stored snippet stay off. LoadedStage becomes 2.
  void ShowFile(const QString& title, const std::vector<std::string>& lines);

  // Find text: the dialog placed and shown; one search from the caret with
  // its text and choices, the match selected or '"TEXT" not found.' shown.
  void FindExecute();
  void FindTextClick();
  void FindNextClick();
  // The find dialog closes when the code view is left.
  void CloseFindDialog();
  void CopySelection();
  void SelectAllCLick();
  void PrintSetupClick();
  // "Nothing to print." for an empty view; else the print dialog, then the
  // view's text titled "From the ZUP Archives: " + ShownExtractName.
  void PrintClick();
  // The run dialog, then the interpreter started on HomeDir + "zuptemp.$$$".
  void RunSnipClick();
  // "LINE: COLUMN" of the caret in StatusBar3 panel 0.
  void ShowCaretPosition();
  // The shown snippet's text as the view shows it: its lines, each ended by
  // a line break but the last (what is copied, printed or saved).
  QString ViewedText() const;
  // Its lines as bytes, and the positions between them and the document.
  const ViewText& viewText() const { return *text_; }

  // The five header boxes of the texts (not Lines1): read-only and out of
  // the Tab order while a header is not edited; editable while it is.
  void SetHeaderEditable(bool editable);
  bool headerEditable() const { return headerEditable_; }
  // Their texts as shown: author, subject, origin, date, code.
  QStringList HeaderTexts() const;
  void FocusHeader();
  // Empties the boxes and the view, as after the shown snippet was removed.
  void ClearSnippet();
  bool hasText() const;
  // "ROW of COUNT" (1-based) in StatusBar3 panel 1.
  void ShowPlace(int row, int count);

  // Shows or hides the view, Panel3 and StatusBar3 together.
  void SetShown(bool shown);
  bool isShown() const;
  void Layout(const QRect& view, const QRect& bar);
  void FocusView();
  // A hint in the last panel of StatusBar3.
  void ShowHint(const QString& text);

  void SetViewFont(const QFont& font);
  QFont viewFont() const;
  std::uint32_t colorValue() const { return color_; }
  void SetColorValue(std::uint32_t value);
  // The code view's zoom steps and highlighting (ui/widgets/code_view.h).
  void ZoomBy(int steps);
  void SetZoom(int steps);
  int zoom() const;
  void SetHighlighting(bool on);
  // Shows the header boxes and the view again through the table `to`, their
  // texts having been shown through `from`; the caret, selection and scroll
  // stay where they were.
  void ShowThroughTable(TextTable from, TextTable to);

 signals:
  // A snippet's text is in the view (after ViewSnippet completed).
  void snippetShown();
  // Panel4's navigation buttons.
  void firstClicked();
  void previousClicked();
  void nextClicked();
  void lastClicked();
  void extractClicked();
  void postitClicked();
  // The focus left one of the five text boxes of the header.
  void headerBoxLeft();
  void zoomChanged();
  // A hint of an item of PopupMenu3, as the mouse is over it.
  void hint(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Replaces the designed font by the system's fixed one where it is not
  // fixed-pitch; once.
  void CheckViewFont() const;
  void BuildHeader(QWidget* tabs);
  void BuildPopupMenu(QWidget* window);
  void Connect();
  // The 0-based line and column of the caret in the shown text.
  std::pair<std::size_t, qsizetype> CaretLineAndColumn() const;
  // The five text boxes; with Lines1 the six.
  QList<QLineEdit*> TextBoxes() const;
  QList<QLineEdit*> HeaderBoxes() const;
  QPrinter& Printer();

  WindowContext& context_;
  const MainMenus& menus_;
  CodeView* view_ = nullptr;               // RichEdit1
  QFrame* headerPanel_ = nullptr;          // Panel3
  QLineEdit* authorBox_ = nullptr;         // Author1
  QLineEdit* subjectBox_ = nullptr;        // Subject1
  QLineEdit* originBox_ = nullptr;         // Origin1
  QLineEdit* dateBox_ = nullptr;           // Date1
  QLineEdit* codeBox_ = nullptr;           // Code1
  QLineEdit* linesBox_ = nullptr;          // Lines1
  QFrame* navigationPanel_ = nullptr;      // Panel4
  QToolButton* firstButton_ = nullptr;     // FirstButton3
  QToolButton* previousButton_ = nullptr;  // LeftButton1
  QToolButton* nextButton_ = nullptr;      // RightButton1
  QToolButton* lastButton_ = nullptr;      // LastButton2
  QFrame* toolPanel_ = nullptr;            // Panel5
  QToolButton* findButton_ = nullptr;      // FindButton1
  QToolButton* printButton_ = nullptr;     // PrintButton1
  QToolButton* postitButton_ = nullptr;    // PostitButton1
  QToolButton* extractButton_ = nullptr;   // ExtractButton1
  QToolButton* runButton_ = nullptr;       // RunButton1
  StatusBar* statusBar_ = nullptr;         // StatusBar3
  QMenu* viewMenu_ = nullptr;              // PopupMenu3
  QAction* findItem_ = nullptr;            // Find2
  QAction* findNextItem_ = nullptr;        // FindNext1
  QAction* copyItem_ = nullptr;            // CopytoClipboard1
  QAction* selectAllItem_ = nullptr;       // SelectAll2
  FindTextDialog& findDialog();
  TRunAppDlg& runDialog();
  FindTextDialog* findDialog_ = nullptr;  // FindDialog1, made at its first use
  TRunAppDlg* runDialog_ = nullptr;       // RunAppDlg
  std::uint32_t color_;
  bool headerEditable_ = false;
  // Whether the designed font has been checked for a fixed pitch
  // (CheckViewFont) or replaced.
  mutable bool fontChecked_ = false;
  std::unique_ptr<ViewText> text_;
  // The printer of Print and Print Setup, made when first needed.
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace zup
