#include "ui/panes/code_view_pane.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>
#include <cerrno>
#include <optional>

#include "app/bytes.h"
#include "core/files.h"
#include "core/header_boxes.h"
#include "core/messages.h"
#include "core/snippet_view.h"
#include "ops/find_text.h"
#include "ops/run_command.h"
#include "ui/common/current_folder.h"
#include "ui/common/print_view.h"
#include "ui/common/text_codec.h"
#include "ui/common/view_fonts.h"
#include "ui/common/view_text.h"
#include "ui/dialogs/find_text_dialog.h"
#include "ui/dialogs/run_app_dialog.h"
#include "ui/main_menus.h"
#include "ui/widgets/code_view.h"
#include "ui/widgets/status_bar.h"
#include "ui/widgets/tool_widgets.h"
#include "ui/window_context.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace zup {

namespace {

constexpr int kSelectAllLength = 500000;
constexpr int kPrintTitleLength = 35;

// The header boxes of Panel3, each 16 high with its label at the same top.
struct HeaderBox {
  const char* name;
  const char* caption;
  int left;
  int top;
  int width;
  int labelLeft;
  int maxLength;  // 0: no limit
};
constexpr HeaderBox kHeaderBoxes[] = {
    {"Author1", "From:", 39, 4, 180, 5, kAuthorBoxLength},
    {"Subject1", "Subj:", 39, 21, 180, 9, kSubjectBoxLength},
    {"Origin1", "Orig:", 39, 38, 180, 11, kOriginBoxLength},
    {"Date1", "Date:", 265, 4, 130, 234, kDateBoxLength},
    {"Code1", "Code:", 265, 21, 130, 230, kCodeBoxLength},
    {"Lines1", "Lines:", 265, 38, 130, 229, kLinesBoxLength},
};

QLineEdit* MakeHeaderBox(QWidget* parent, const HeaderBox& box) {
  auto* label = new QLabel(QLatin1String(box.caption), parent);
  label->setGeometry(box.labelLeft, box.top, box.left - box.labelLeft, 16);
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(box.name));
  edit->setGeometry(box.left, box.top, box.width, 16);
  edit->setFrame(false);
  edit->setTextMargins(2, 0, 0, 0);
  // A field's own background, so the box reads as one; text in the view's
  // colours, not greyed.
  edit->setAutoFillBackground(true);
  if (box.maxLength > 0) edit->setMaxLength(box.maxLength);
  label->setBuddy(edit);
  return edit;
}

// Courier New by design; where no such fixed-pitch font exists, the system's
// fixed font at the same size.
QFont CodeViewFont() {
  QFont font(QStringLiteral("Courier New"), 10);
  font.setStyleHint(QFont::TypeWriter);
  if (!QFontInfo(font).fixedPitch()) {
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
  }
  return font;
}

}  // namespace

CodeViewPane::CodeViewPane(WindowContext& context, const MainMenus& menus, QWidget* client,
                           QWidget* tabs)
    : QObject(client),
      context_(context),
      menus_(menus),
      color_(kColorBlack),
      text_(std::make_unique<ViewText>()) {
  BuildHeader(tabs);

  RichEdit1 = new CodeView(client);
  RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
  RichEdit1->setReadOnly(true);
  RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Both scroll bars, as designed: always there, so the view does not
  // change its width from one snippet to the next.
  RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichEdit1->setTabChangesFocus(true);
  RichEdit1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
  RichEdit1->setUndoRedoEnabled(false);
  // The view keeps its selection visible while it has no focus.
  RichEdit1->setFont(CodeViewFont());

  StatusBar3 = new StatusBar(
      {{75, Qt::AlignHCenter}, {87, Qt::AlignHCenter}, {100, Qt::AlignHCenter}, {0}}, client);
  StatusBar3->setObjectName(QStringLiteral("StatusBar3"));
  StatusBar3->setFont(QFont(QStringLiteral("Arial"), 9));

  BuildPopupMenu(context_.window);
  FindDialog1 = new FindTextDialog(context_.window);
  RunAppDlg = new TRunAppDlg(context_.prompter, context_.window);
  SetColorValue(color_);
  SetHeaderEditable(false);
  Connect();
}

CodeViewPane::~CodeViewPane() = default;

void CodeViewPane::BuildHeader(QWidget* tabs) {
  Panel3 = MakePanel(tabs, "Panel3");
  QLineEdit** boxes[] = {&Author1, &Subject1, &Origin1, &Date1, &Code1, &Lines1};
  for (std::size_t i = 0; i < std::size(kHeaderBoxes); ++i)
    *boxes[i] = MakeHeaderBox(Panel3, kHeaderBoxes[i]);

  Panel4 = MakePanel(Panel3, "Panel4");
  Panel4->setGeometry(420, 3, 140, 26);
  FirstButton3 = MakeToolButton(Panel4, "FirstButton3", QStringLiteral("First Snippet"),
                                QRect(2, 1, 34, 24), QStringLiteral("|<"));
  LeftButton1 = MakeToolButton(Panel4, "LeftButton1", QStringLiteral("Previous Snippet"),
                               QRect(36, 1, 34, 24), QStringLiteral("<"));
  RightButton1 = MakeToolButton(Panel4, "RightButton1", QStringLiteral("Next Snippet"),
                                QRect(70, 1, 34, 24), QStringLiteral(">"));
  LastButton2 = MakeToolButton(Panel4, "LastButton2", QStringLiteral("Last Snippet"),
                               QRect(104, 1, 34, 24), QStringLiteral(">|"));

  Panel5 = MakePanel(Panel3, "Panel5");
  Panel5->setGeometry(420, 30, 140, 26);
  FindButton1 = MakeToolButton(Panel5, "FindButton1", QStringLiteral("Find Text"),
                               QRect(1, 1, 27, 24), QStringLiteral("Find"));
  PrintButton1 = MakeToolButton(Panel5, "PrintButton1", QStringLiteral("Print Snippet"),
                                QRect(28, 1, 27, 24), QStringLiteral("Print"));
  PostitButton1 = MakeToolButton(Panel5, "PostitButton1", QStringLiteral("Extract Postit!"),
                                 QRect(55, 1, 27, 24), QStringLiteral("Postit"));
  ExtractButton1 = MakeToolButton(Panel5, "ExtractButton1", QStringLiteral("Extract Snippet"),
                                  QRect(82, 1, 27, 24), QStringLiteral("Extract"));
  RunButton1 = MakeToolButton(Panel5, "RunButton1", QStringLiteral("Run Snippet"),
                              QRect(109, 1, 27, 24), QStringLiteral("Run"));
  for (QToolButton* b : {FindButton1, PrintButton1, PostitButton1, ExtractButton1, RunButton1})
    b->setEnabled(false);
}

void CodeViewPane::BuildPopupMenu(QWidget* window) {
  PopupMenu3 = new QMenu(window);
  PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
  Find2 = MakeAction(PopupMenu3, "Find2", QStringLiteral("&Find..."));
  FindNext1 = MakeAction(PopupMenu3, "FindNext1", QStringLiteral("Find &Next"));
  CopytoClipboard1 =
      MakeAction(PopupMenu3, "CopytoClipboard1", QStringLiteral("&Copy to Clipboard"));
  SelectAll2 = MakeAction(PopupMenu3, "SelectAll2", QStringLiteral("&Select All"));
}

void CodeViewPane::Connect() {
  connect(RichEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    PopupMenu3->popup(RichEdit1->viewport()->mapToGlobal(pos));
  });
  connect(FindButton1, &QToolButton::clicked, this, [this] { FindExecute(); });
  connect(Find2, &QAction::triggered, this, [this] { FindExecute(); });
  connect(FindDialog1, &FindTextDialog::findNext, this, [this] { FindTextClick(); });
  connect(FindNext1, &QAction::triggered, this, [this] { FindNextClick(); });
  connect(CopytoClipboard1, &QAction::triggered, this, [this] { CopySelection(); });
  connect(SelectAll2, &QAction::triggered, this, [this] { SelectAllCLick(); });
  connect(PrintButton1, &QToolButton::clicked, this, [this] { PrintClick(); });
  connect(RunButton1, &QToolButton::clicked, this, [this] { RunSnipClick(); });
  // The caret display (RichMouseMove, RichKeyDown, RichKeyUp): key presses
  // and releases reach the view itself, mouse moves its viewport, which
  // follows the mouse without a button held.
  RichEdit1->installEventFilter(this);
  RichEdit1->viewport()->installEventFilter(this);
  RichEdit1->viewport()->setMouseTracking(true);
}

bool CodeViewPane::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  // Ctrl+C copies as the menu does.
  if (watched == RichEdit1 && t == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    CopySelection();
    return true;
  }
  // On a key-down the position before the key acts, on key-up after it.
  if (watched == RichEdit1 && (t == QEvent::KeyPress || t == QEvent::KeyRelease)) {
    ShowCaretPosition();
  } else if (watched == RichEdit1->viewport() && t == QEvent::MouseMove) {
    ShowCaretPosition();
  }
  return QObject::eventFilter(watched, event);
}

QList<QLineEdit*> CodeViewPane::HeaderBoxes() const {
  return {Author1, Subject1, Origin1, Date1, Code1, Lines1};
}

void CodeViewPane::SetHeaderEditable(bool editable) {
  headerEditable_ = editable;
  for (QLineEdit* box : HeaderBoxes()) {
    box->setReadOnly(!editable);
    box->setFocusPolicy(editable ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

void CodeViewPane::ViewSnippet(std::int64_t headerPos, const std::string& indexNo) {
  ReadingState& r = context_.reading;
  r.state.LoadedStage = 2;
  ViewRequest request;
  request.packet = r.currentPacket;
  request.headerPos = headerPos;
  request.currentFolder = CurrentFolder();
  request.detectPostit = menus_.DetectPostit1->isChecked();
  request.contact = r.contact;
  // The text goes to the view file (for the interpreter) and, line by line,
  // to the view: it is never read back or converted whole a second time.
  auto shownText = std::make_unique<ViewText>();
  ViewTextSink sink(MakeFileSink(ViewTempPathOf(r.homeDir), false), *shownText);
  const ViewResult view = zup::ViewSnippet(request, sink);

  if (view.headerRead) {
    // Each box shows its field from the start; a full field would otherwise
    // scroll to its trailing blanks.
    const std::pair<QLineEdit*, const std::string*> boxes[] = {
        {Author1, &view.boxes.author}, {Subject1, &view.boxes.subject},
        {Origin1, &view.boxes.origin}, {Date1, &view.boxes.date},
        {Code1, &view.boxes.code},     {Lines1, &view.boxes.lines}};
    for (const auto& [box, field] : boxes) {
      box->setText(ToDisplay(*field));
      box->setCursorPosition(0);
    }
    r.shown.ShownExtractName = view.extractName;
    PostitButton1->setEnabled(view.postitEnabled);
  }
  if (view.failure) context_.Report(*view.failure);
  if (!view.completed) return;

  StatusBar3->setPanelText(2, Latin1(view.packetFileName));
  for (QToolButton* b : {RunButton1, ExtractButton1, FindButton1, PrintButton1})
    b->setEnabled(true);
  menus_.Print1->setEnabled(true);
  text_ = std::move(shownText);
  static_cast<CodeView*>(RichEdit1)->showText(text_->DocumentText(), text_->ContinuationBlocks());

  r.shown.ShownHeaderPos = static_cast<std::int32_t>(headerPos);
  r.shown.ShownIndexNo = indexNo;
  r.shown.ShownPacket = r.currentPacket;
  emit snippetShown();
}

void CodeViewPane::FindExecute() {
  FindDialog1->Execute();
}

void CodeViewPane::FindTextClick() {
  const QString shownTyped = FindDialog1->FindText();
  const std::optional<std::string> typed = FromDisplay(shownTyped);
  if (!typed) {
    // A character with no byte occurs in no line; the message quotes the
    // text as typed.
    QString message = Latin1(msg::NotFound(""));
    message.insert(1, shownTyped);
    context_.Message(Prompter::Icon::Plain, message);
    return;
  }
  FindTextRequest request;
  request.typed = *typed;
  request.caretLine = CaretLineAndColumn().first;
  request.down = FindDialog1->SearchDown();
  request.matchCase = FindDialog1->MatchCase();
  request.wholeWord = FindDialog1->WholeWord();
  const Result<TextMatch> match = FindText(text_->lines(), request);
  if (!match) {
    // The message quotes the typed text as it was typed.
    context_.Message(Prompter::Icon::Plain, ToDisplay(match.failure().message));
    return;
  }
  RichEdit1->setFocus();
  const qsizetype start = text_->LineStart(match->line) + static_cast<qsizetype>(match->column) - 1;
  QTextCursor cursor(RichEdit1->document());
  cursor.setPosition(static_cast<int>(text_->ToDocument(start)));
  cursor.setPosition(
      static_cast<int>(text_->ToDocument(start + static_cast<qsizetype>(match->length))),
      QTextCursor::KeepAnchor);
  RichEdit1->setTextCursor(cursor);
}

void CodeViewPane::FindNextClick() {
  FindTextClick();
}

void CodeViewPane::CloseFindDialog() {
  if (FindDialog1->isVisible()) FindDialog1->close();
}

std::pair<std::size_t, qsizetype> CodeViewPane::CaretLineAndColumn() const {
  return text_->LineAndColumn(text_->ToText(RichEdit1->textCursor().selectionStart()));
}

void CodeViewPane::ShowCaretPosition() {
  const auto [line, column] = CaretLineAndColumn();
  StatusBar3->setPanelText(0, QStringLiteral("%1: %2").arg(line + 1).arg(column + 1));
}

void CodeViewPane::CopySelection() {
  const QTextCursor cursor = RichEdit1->textCursor();
  if (!cursor.hasSelection()) return;
  // The selection's own characters: the document's copy would turn a
  // no-break space into a blank and keep the breaks of folded lines.
  const std::string bytes =
      text_->Slice(text_->ToText(cursor.selectionStart()), text_->ToText(cursor.selectionEnd()));
  QGuiApplication::clipboard()->setText(ToDisplay(bytes));
}

void CodeViewPane::SelectAllCLick() {
  QTextCursor cursor(RichEdit1->document());
  const qsizetype end = std::min<qsizetype>(kSelectAllLength, text_->length());
  cursor.setPosition(0);
  cursor.setPosition(static_cast<int>(text_->ToDocument(end)), QTextCursor::KeepAnchor);
  RichEdit1->setTextCursor(cursor);
}

QString CodeViewPane::ViewedText() const {
  return ToDisplay(text_->Slice(0, text_->length()));
}

QPrinter& CodeViewPane::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void CodeViewPane::PrintSetupClick() {
  context_.prompter.PrinterSetup(context_.window, Printer());
}

void CodeViewPane::PrintClick() {
  if (text_->lines().empty()) {
    context_.Message(Prompter::Icon::Plain, QStringLiteral("Nothing to print."));
    return;
  }
  QPrinter& printer = Printer();
  if (!context_.prompter.PrintDialog(context_.window, printer)) return;
  const QString title =
      (QStringLiteral("From the ZUP Archives: ") + Latin1(context_.reading.shown.ShownExtractName))
          .left(kPrintTitleLength);
  if (!PrintPlainText(ViewedText(), RichEdit1->font(), printer, title)) {
    context_.Message(Prompter::Icon::Error, QStringLiteral("The printer could not be started."));
  }
}

void CodeViewPane::RunSnipClick() {
  if (context_.prompter.ExecDialog(*RunAppDlg) != QDialog::Accepted) return;
  RunRequest request;
  request.interpreter = PathBytes(RunAppDlg->Interpreter());
  request.params = PathBytes(RunAppDlg->Params());
  request.loadOnly = RunAppDlg->LoadOnly();
  request.homeDir = context_.reading.homeDir;
  const Result<std::optional<RunCommand>> prepared = PrepareRun(request, CurrentFolder());
  if (!prepared) {
    context_.Report(prepared.failure());
    return;
  }
  if (!prepared.value()) return;  // no interpreter named: nothing to say
  const CommandWords& words = prepared.value()->words;

  // Started directly, never through a shell: the words are the program and
  // its arguments.
  QProcess process;
  process.setProgram(PathText(words.program));
  QStringList arguments;
  for (const std::string& a : words.arguments) arguments << PathText(a);
  process.setArguments(arguments);
#ifdef Q_OS_WIN
  const bool maximized = RunAppDlg->RunMaximize();
  process.setCreateProcessArgumentsModifier([maximized](QProcess::CreateProcessArguments* args) {
    args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
    args->startupInfo->wShowWindow =
        static_cast<WORD>(maximized ? SW_SHOWMAXIMIZED : SW_SHOWMINIMIZED);
  });
#else
  // "Run Maximize" has no portable counterpart here: how a new program's
  // first window opens is up to the program and the window manager.
#endif
  // Whether the interpreter starts is not examined.
  (void)process.startDetached();
  QCoreApplication::processEvents();
}

void CodeViewPane::SetShown(bool shown) {
  RichEdit1->setVisible(shown);
  Panel3->setVisible(shown);
  StatusBar3->setVisible(shown);
}

void CodeViewPane::Layout(const QRect& view, const QRect& bar) {
  RichEdit1->setGeometry(view);
  Panel3->setGeometry(QRect(3, 30, view.width(), 58));
  StatusBar3->setGeometry(bar);
}

void CodeViewPane::SetViewFont(const QFont& font) {
  RichEdit1->setFont(font);
}

void CodeViewPane::SetColorValue(std::uint32_t value) {
  color_ = value;
  // Used where it reads on the view's background (ui/widgets/code_view.h).
  static_cast<CodeView*>(RichEdit1)->setChosenTextColor(ColorOfValue(color_, RichEdit1->palette()));
}

}  // namespace zup
