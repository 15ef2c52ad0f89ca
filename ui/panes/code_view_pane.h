// The "View Code" tab's part of the window: the code view RichEdit1 with the
// header boxes of Panel3 (Author1 ... Lines1), the navigation strip Panel4,
// the tool strip Panel5, StatusBar3, the code view's popup menu PopupMenu3,
// and its operations: showing a snippet (ViewSnippet), find text, the caret
// position, copy, select all, printer setup, printing and running.
#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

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
  // CurrentPacket; `indexNo` is its list entry's record number, kept as
  // ShownIndexNo. LoadedStage becomes 2.
  void ViewSnippet(std::int64_t headerPos, const std::string& indexNo);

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

  // The header boxes: read-only and out of the Tab order while a header is
  // not edited; editable while it is.
  void SetHeaderEditable(bool editable);
  bool headerEditable() const { return headerEditable_; }

  // Shows or hides the view, Panel3 and StatusBar3 together.
  void SetShown(bool shown);
  void Layout(const QRect& view, const QRect& bar);

  void SetViewFont(const QFont& font);
  std::uint32_t colorValue() const { return color_; }
  void SetColorValue(std::uint32_t value);

  QPlainTextEdit* RichEdit1 = nullptr;
  QFrame* Panel3 = nullptr;
  QLineEdit* Author1 = nullptr;
  QLineEdit* Subject1 = nullptr;
  QLineEdit* Origin1 = nullptr;
  QLineEdit* Date1 = nullptr;
  QLineEdit* Code1 = nullptr;
  QLineEdit* Lines1 = nullptr;
  QFrame* Panel4 = nullptr;
  QToolButton* FirstButton3 = nullptr;
  QToolButton* LeftButton1 = nullptr;
  QToolButton* RightButton1 = nullptr;
  QToolButton* LastButton2 = nullptr;
  QFrame* Panel5 = nullptr;
  QToolButton* FindButton1 = nullptr;
  QToolButton* PrintButton1 = nullptr;
  QToolButton* PostitButton1 = nullptr;
  QToolButton* ExtractButton1 = nullptr;
  QToolButton* RunButton1 = nullptr;
  StatusBar* StatusBar3 = nullptr;
  QMenu* PopupMenu3 = nullptr;
  QAction* Find2 = nullptr;
  QAction* FindNext1 = nullptr;
  QAction* CopytoClipboard1 = nullptr;
  QAction* SelectAll2 = nullptr;
  FindTextDialog* FindDialog1 = nullptr;
  TRunAppDlg* RunAppDlg = nullptr;

 signals:
  // A snippet's text is in the view (after ViewSnippet completed).
  void snippetShown();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildHeader(QWidget* tabs);
  void BuildPopupMenu(QWidget* window);
  void Connect();
  // The 0-based line and column of the caret in the shown text.
  std::pair<std::size_t, qsizetype> CaretLineAndColumn() const;
  QList<QLineEdit*> HeaderBoxes() const;
  QPrinter& Printer();

  WindowContext& context_;
  const MainMenus& menus_;
  std::uint32_t color_;
  bool headerEditable_ = false;
  std::unique_ptr<ViewText> text_;
  // The printer of Print and Print Setup, made when first needed.
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace zup
