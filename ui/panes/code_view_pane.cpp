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
#include <QScrollBar>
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
  // Header editing takes only characters with a byte in the table in use.
  AcceptOnlyBytes(edit);
  // A file dropped on a box goes to the window.
  edit->setAcceptDrops(false);
  label->setBuddy(edit);
  return edit;
}

// Courier New by design; where no such fixed-pitch font exists, the system's
// fixed font at the same size (FixedCodeFont).
QFont DesignedCodeFont() {
  QFont font(QStringLiteral("Courier New"), 10);
  font.setStyleHint(QFont::TypeWriter);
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

  view_ = new CodeView(client);
  view_->setAccessibleName(QStringLiteral("View Code"));
  // A file dropped on the view goes to the window.
  view_->setAcceptDrops(false);
  view_->setObjectName(QStringLiteral("RichEdit1"));
  view_->setReadOnly(true);
  view_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Both scroll bars, as designed: always there, so the view does not
  // change its width from one snippet to the next.
  view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  view_->setTabChangesFocus(true);
  view_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  view_->setUndoRedoEnabled(false);
  // The view keeps its selection visible while it has no focus.
  view_->setFont(DesignedCodeFont());

  statusBar_ = new StatusBar(
      {{75, Qt::AlignHCenter}, {87, Qt::AlignHCenter}, {100, Qt::AlignHCenter}, {0}}, client);
  statusBar_->setObjectName(QStringLiteral("StatusBar3"));
  statusBar_->setFont(QFont(QStringLiteral("Arial"), 9));

  BuildPopupMenu(context_.window);
  SetColorValue(color_);
  SetHeaderEditable(false);
  Connect();
}

CodeViewPane::~CodeViewPane() = default;

void CodeViewPane::BuildHeader(QWidget* tabs) {
  headerPanel_ = MakePanel(tabs, "Panel3");
  QLineEdit** boxes[] = {&authorBox_, &subjectBox_, &originBox_, &dateBox_, &codeBox_, &linesBox_};
  for (std::size_t i = 0; i < std::size(kHeaderBoxes); ++i)
    *boxes[i] = MakeHeaderBox(headerPanel_, kHeaderBoxes[i]);

  navigationPanel_ = MakePanel(headerPanel_, "Panel4");
  navigationPanel_->setGeometry(420, 3, 140, 26);
  firstButton_ = MakeToolButton(navigationPanel_, "FirstButton3", QStringLiteral("First Snippet"),
                                QRect(2, 1, 34, 24), QStringLiteral("|<"));
  previousButton_ =
      MakeToolButton(navigationPanel_, "LeftButton1", QStringLiteral("Previous Snippet"),
                     QRect(36, 1, 34, 24), QStringLiteral("<"));
  nextButton_ = MakeToolButton(navigationPanel_, "RightButton1", QStringLiteral("Next Snippet"),
                               QRect(70, 1, 34, 24), QStringLiteral(">"));
  lastButton_ = MakeToolButton(navigationPanel_, "LastButton2", QStringLiteral("Last Snippet"),
                               QRect(104, 1, 34, 24), QStringLiteral(">|"));

  toolPanel_ = MakePanel(headerPanel_, "Panel5");
  toolPanel_->setGeometry(420, 30, 140, 26);
  findButton_ = MakeToolButton(toolPanel_, "FindButton1", QStringLiteral("Find Text"),
                               QRect(1, 1, 27, 24), QStringLiteral("Find"));
  printButton_ = MakeToolButton(toolPanel_, "PrintButton1", QStringLiteral("Print Snippet"),
                                QRect(28, 1, 27, 24), QStringLiteral("Print"));
  postitButton_ = MakeToolButton(toolPanel_, "PostitButton1", QStringLiteral("Extract Postit!"),
                                 QRect(55, 1, 27, 24), QStringLiteral("Postit"));
  extractButton_ = MakeToolButton(toolPanel_, "ExtractButton1", QStringLiteral("Extract Snippet"),
                                  QRect(82, 1, 27, 24), QStringLiteral("Extract"));
  runButton_ = MakeToolButton(toolPanel_, "RunButton1", QStringLiteral("Run Snippet"),
                              QRect(109, 1, 27, 24), QStringLiteral("Run"));
  for (QToolButton* b : {findButton_, printButton_, postitButton_, extractButton_, runButton_})
    b->setEnabled(false);
}

void CodeViewPane::BuildPopupMenu(QWidget* window) {
  viewMenu_ = new QMenu(window);
  viewMenu_->setObjectName(QStringLiteral("PopupMenu3"));
  findItem_ = MakeAction(viewMenu_, "Find2", QStringLiteral("&Find..."));
  findNextItem_ = MakeAction(viewMenu_, "FindNext1", QStringLiteral("Find &Next"));
  copyItem_ = MakeAction(viewMenu_, "CopytoClipboard1", QStringLiteral("&Copy to Clipboard"));
  selectAllItem_ = MakeAction(viewMenu_, "SelectAll2", QStringLiteral("&Select All"));
}

void CodeViewPane::Connect() {
  connect(view_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { viewMenu_->popup(view_->viewport()->mapToGlobal(pos)); });
  connect(viewMenu_, &QMenu::hovered, this,
          [this](QAction* item) { emit hint(item->statusTip()); });
  connect(firstButton_, &QToolButton::clicked, this, &CodeViewPane::firstClicked);
  connect(previousButton_, &QToolButton::clicked, this, &CodeViewPane::previousClicked);
  connect(nextButton_, &QToolButton::clicked, this, &CodeViewPane::nextClicked);
  connect(lastButton_, &QToolButton::clicked, this, &CodeViewPane::lastClicked);
  connect(extractButton_, &QToolButton::clicked, this, &CodeViewPane::extractClicked);
  connect(postitButton_, &QToolButton::clicked, this, &CodeViewPane::postitClicked);
  connect(view_, &CodeView::zoomChanged, this, &CodeViewPane::zoomChanged);
  for (QLineEdit* box : TextBoxes()) box->installEventFilter(this);
  connect(findButton_, &QToolButton::clicked, this, [this] { FindExecute(); });
  connect(findItem_, &QAction::triggered, this, [this] { FindExecute(); });
  connect(findNextItem_, &QAction::triggered, this, [this] { FindNextClick(); });
  connect(copyItem_, &QAction::triggered, this, [this] { CopySelection(); });
  connect(selectAllItem_, &QAction::triggered, this, [this] { SelectAllCLick(); });
  connect(printButton_, &QToolButton::clicked, this, [this] { PrintClick(); });
  connect(runButton_, &QToolButton::clicked, this, [this] { RunSnipClick(); });
  // The caret display (RichMouseMove, RichKeyDown, RichKeyUp): key presses
  // and releases reach the view itself, mouse moves its viewport, which
  // follows the mouse without a button held.
  view_->installEventFilter(this);
  view_->viewport()->installEventFilter(this);
  view_->viewport()->setMouseTracking(true);
}

bool CodeViewPane::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (t == QEvent::FocusOut && TextBoxes().contains(watched)) emit headerBoxLeft();
  // Ctrl+C copies as the menu does.
  if (watched == view_ && t == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    CopySelection();
    return true;
  }
  // On a key-down the position before the key acts, on key-up after it.
  if (watched == view_ && (t == QEvent::KeyPress || t == QEvent::KeyRelease)) {
    ShowCaretPosition();
  } else if (watched == view_->viewport() && t == QEvent::MouseMove) {
    ShowCaretPosition();
  }
  return QObject::eventFilter(watched, event);
}

QList<QLineEdit*> CodeViewPane::TextBoxes() const {
  return {authorBox_, subjectBox_, originBox_, dateBox_, codeBox_};
}

QList<QLineEdit*> CodeViewPane::HeaderBoxes() const {
  return TextBoxes() << linesBox_;
}

void CodeViewPane::SetHeaderEditable(bool editable) {
  headerEditable_ = editable;
  for (QLineEdit* box : HeaderBoxes()) {
    // Lines1 is counted, never typed.
    const bool on = editable && box != linesBox_;
    box->setReadOnly(!on);
    box->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

QStringList CodeViewPane::HeaderTexts() const {
  QStringList texts;
  for (const QLineEdit* box : TextBoxes()) texts << box->text();
  return texts;
}

void CodeViewPane::FocusHeader() {
  authorBox_->setFocus();
}

void CodeViewPane::ClearSnippet() {
  for (QLineEdit* box : HeaderBoxes()) box->clear();
  view_->clear();
  // What the view holds is what extracting, finding and copying read: an
  // emptied view has no lines left to save.
  text_ = std::make_unique<ViewText>();
}

bool CodeViewPane::hasText() const {
  return !view_->document()->isEmpty();
}

void CodeViewPane::ShowPlace(int row, int count) {
  statusBar_->setPanelText(1, QStringLiteral("%1 of %2").arg(row).arg(count));
}

void CodeViewPane::ViewSnippet(const std::string& packet, std::int64_t headerPos,
                               std::uint64_t record, const std::string& entry) {
  ReadingState& r = context_.reading;
  r.state.LoadedStage = 2;
  ViewRequest request;
  request.packet = packet;
  request.headerPos = headerPos;
  request.currentFolder = r.folder();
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
        {authorBox_, &view.boxes.author}, {subjectBox_, &view.boxes.subject},
        {originBox_, &view.boxes.origin}, {dateBox_, &view.boxes.date},
        {codeBox_, &view.boxes.code},     {linesBox_, &view.boxes.lines}};
    for (const auto& [box, field] : boxes) {
      box->setText(ToDisplay(*field));
      box->setCursorPosition(0);
    }
    r.shown.ShownExtractName = view.extractName;
    postitButton_->setEnabled(view.postitEnabled);
  }
  if (view.failure) context_.Report(*view.failure);
  if (!view.completed) return;

  statusBar_->setPanelText(2, Latin1(view.packetFileName));
  for (QToolButton* b : {runButton_, extractButton_, findButton_, printButton_})
    b->setEnabled(true);
  menus_.Print1->setEnabled(true);
  text_ = std::move(shownText);
  view_->setCommentLines(CodeView::kCommentLines);
  view_->showText(text_->DocumentText(), text_->ContinuationBlocks());

  r.shown.ShownHeaderPos = static_cast<std::int32_t>(headerPos);
  r.shown.ShownRecord = record;
  r.shown.ShownEntry = entry;
  r.shown.ShownPacket = packet;
  emit snippetShown();
}

void CodeViewPane::ShowFile(const QString& title, const std::vector<std::string>& lines) {
  context_.reading.state.LoadedStage = 2;
  auto shown = std::make_unique<ViewText>();
  for (const std::string& line : lines) shown->AddLine(line);
  for (QLineEdit* box : HeaderBoxes()) box->clear();
  subjectBox_->setText(title);
  subjectBox_->setCursorPosition(0);
  for (QToolButton* b : {runButton_, extractButton_, printButton_, postitButton_})
    b->setEnabled(false);
  findButton_->setEnabled(true);
  menus_.Print1->setEnabled(false);
  statusBar_->setPanelText(2, title);
  text_ = std::move(shown);
  view_->setCommentLines(0);
  view_->showText(text_->DocumentText(), text_->ContinuationBlocks());
}

// The dialogs are made at their first use, off the window's first paint, and
// kept for the run, so that each keeps its last input.
FindTextDialog& CodeViewPane::findDialog() {
  if (!findDialog_) {
    findDialog_ = new FindTextDialog(context_.window);
    connect(findDialog_, &FindTextDialog::findNext, this, [this] { FindTextClick(); });
  }
  return *findDialog_;
}

TRunAppDlg& CodeViewPane::runDialog() {
  if (!runDialog_) runDialog_ = new TRunAppDlg(context_.prompter, context_.window);
  return *runDialog_;
}

void CodeViewPane::FindExecute() {
  findDialog().Execute();
}

void CodeViewPane::FindTextClick() {
  const QString shownTyped = findDialog().FindText();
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
  request.down = findDialog().SearchDown();
  request.matchCase = findDialog().MatchCase();
  request.wholeWord = findDialog().WholeWord();
  const Result<TextMatch> match = FindText(text_->lines(), request);
  if (!match) {
    // The message quotes the typed text as it was typed.
    context_.Message(Prompter::Icon::Plain, ToDisplay(match.failure().message));
    return;
  }
  view_->setFocus();
  const qsizetype start = text_->LineStart(match->line) + static_cast<qsizetype>(match->column) - 1;
  QTextCursor cursor(view_->document());
  cursor.setPosition(static_cast<int>(text_->ToDocument(start)));
  cursor.setPosition(
      static_cast<int>(text_->ToDocument(start + static_cast<qsizetype>(match->length))),
      QTextCursor::KeepAnchor);
  view_->setTextCursor(cursor);
}

void CodeViewPane::FindNextClick() {
  FindTextClick();
}

void CodeViewPane::CloseFindDialog() {
  if (findDialog_ && findDialog_->isVisible()) findDialog_->close();
}

std::pair<std::size_t, qsizetype> CodeViewPane::CaretLineAndColumn() const {
  return text_->LineAndColumn(text_->ToText(view_->textCursor().selectionStart()));
}

void CodeViewPane::ShowCaretPosition() {
  const auto [line, column] = CaretLineAndColumn();
  statusBar_->setPanelText(0, QStringLiteral("%1: %2").arg(line + 1).arg(column + 1));
}

void CodeViewPane::CopySelection() {
  const QTextCursor cursor = view_->textCursor();
  if (!cursor.hasSelection()) return;
  // The selection's own characters: the document's copy would turn a
  // no-break space into a blank and keep the breaks of folded lines.
  const std::string bytes =
      text_->Slice(text_->ToText(cursor.selectionStart()), text_->ToText(cursor.selectionEnd()));
  QGuiApplication::clipboard()->setText(ToDisplay(bytes));
}

void CodeViewPane::SelectAllCLick() {
  QTextCursor cursor(view_->document());
  const qsizetype end = std::min<qsizetype>(kSelectAllLength, text_->length());
  cursor.setPosition(0);
  cursor.setPosition(static_cast<int>(text_->ToDocument(end)), QTextCursor::KeepAnchor);
  view_->setTextCursor(cursor);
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
  if (!PrintPlainText(ViewedText(), viewFont(), printer, title)) {
    context_.Message(Prompter::Icon::Error, QStringLiteral("The printer could not be started."));
  }
}

void CodeViewPane::RunSnipClick() {
  if (context_.prompter.ExecDialog(runDialog()) != QDialog::Accepted) return;
  RunRequest request;
  request.interpreter = PathBytes(runDialog().Interpreter());
  request.params = PathBytes(runDialog().Params());
  request.loadOnly = runDialog().LoadOnly();
  request.homeDir = context_.reading.homeDir;
  const Result<std::optional<RunCommand>> prepared = PrepareRun(request, context_.reading.folder());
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
  const bool maximized = runDialog().RunMaximize();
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
  if (shown) CheckViewFont();
  view_->setVisible(shown);
  headerPanel_->setVisible(shown);
  statusBar_->setVisible(shown);
}

void CodeViewPane::Layout(const QRect& view, const QRect& bar) {
  view_->setGeometry(view);
  headerPanel_->setGeometry(QRect(3, 30, view.width(), 58));
  statusBar_->setGeometry(bar);
}

bool CodeViewPane::isShown() const {
  return !view_->isHidden();
}

void CodeViewPane::FocusView() {
  view_->setFocus();
}

void CodeViewPane::ShowHint(const QString& text) {
  statusBar_->setPanelText(statusBar_->panelCount() - 1, text);
}

void CodeViewPane::SetViewFont(const QFont& font) {
  fontChecked_ = true;
  view_->setFont(font);
}

QFont CodeViewPane::viewFont() const {
  CheckViewFont();
  return view_->font();
}

void CodeViewPane::CheckViewFont() const {
  // Asking whether the font is fixed-pitch loads it: the view is on no first
  // screen, so that waits until it is shown or its font is asked for.
  if (fontChecked_) return;
  fontChecked_ = true;
  if (QFontInfo(view_->font()).fixedPitch()) return;
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(10);
  view_->setFont(font);
}

void CodeViewPane::ZoomBy(int steps) {
  view_->zoomBy(steps);
}

void CodeViewPane::SetZoom(int steps) {
  view_->setZoom(steps);
}

int CodeViewPane::zoom() const {
  return view_->zoom();
}

void CodeViewPane::SetHighlighting(bool on) {
  view_->setHighlighting(on);
}

void CodeViewPane::ShowThroughTable(TextTable from, TextTable to) {
  if (from == to) return;
  for (QLineEdit* box : HeaderBoxes()) {
    const auto bytes = FromDisplay(box->text(), from);
    if (!bytes) continue;
    const int cursor = box->cursorPosition();
    box->setText(ToDisplay(*bytes, to));
    box->setCursorPosition(cursor);
  }
  if (view_->document()->isEmpty()) return;
  const auto bytes = FromDisplay(view_->toPlainText(), from);
  if (!bytes) return;
  const QTextCursor was = view_->textCursor();
  const int anchor = was.anchor();
  const int position = was.position();
  const int v = view_->verticalScrollBar()->value();
  const int h = view_->horizontalScrollBar()->value();
  view_->showText(ToDisplay(*bytes, to), view_->continuations());  // the same blocks
  QTextCursor c(view_->document());
  c.setPosition(anchor);
  c.setPosition(position, QTextCursor::KeepAnchor);
  view_->setTextCursor(c);
  view_->verticalScrollBar()->setValue(v);
  view_->horizontalScrollBar()->setValue(h);
}

void CodeViewPane::SetColorValue(std::uint32_t value) {
  color_ = value;
  // Used where it reads on the view's background (ui/widgets/code_view.h).
  view_->setChosenTextColor(ColorOfValue(color_, view_->palette()));
}

}  // namespace zup
