// The controls and menus of TForm1 with their design captions, hints and
// initial states.
#include <QActionGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QResource>
#include <QToolButton>
#include <utility>

#include "ui/find_text_dialog.h"
#include "ui/flat_button.h"
#include "ui/item_list_model.h"
#include "ui/item_list_view.h"
#include "ui/list_delegates.h"
#include "ui/main_form.h"
#include "ui/status_bar.h"
#include "ui/tab_control.h"
#include "ui/view_fonts.h"

namespace zup {

namespace {

// The parent owns the panel. It gets no position here: the caller or the window's layout has to
// set one.
QFrame* MakePanel(QWidget* parent, const char* name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setAutoFillBackground(true);
  return panel;
}

// Places a caption and its edit field on one row. The caption fills the space from labelLeft to
// the field: for Author1 that is 39 - 5 = 34 pixels.
QLineEdit* MakeHeaderField(QWidget* parent, const char* name, const QString& caption, int left,
                           int top, int width, int labelLeft, int maxLength) {
  auto* label = new QLabel(caption, parent);
  label->setGeometry(labelLeft, top, left - labelLeft, 16);
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setGeometry(left, top, width, 16);
  edit->setFrame(false);
  edit->setTextMargins(2, 0, 0, 0);
  // 0 leaves the line edit's own default limit in place; Lines1 uses this.
  if (maxLength > 0) edit->setMaxLength(maxLength);
  edit->setEnabled(false);
  // The fields have no caption of their own, so the buddy label is where their accessible name
  // comes from.
  label->setBuddy(edit);
  return edit;
}

// Courier New by design; where no such fixed-pitch font exists, the system's
// fixed font at the same size.
QFont CodeViewFont() {
  QFont font(QStringLiteral("Courier New"), 10);
  font.setStyleHint(QFont::TypeWriter);
  // QFont only holds the request, while QFontInfo describes the font the system really chose, so
  // this notices a substitute that is not fixed-pitch.
  if (!QFontInfo(font).fixedPitch()) {
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The system's font brings its own size, so the 10 points have to be set again.
    font.setPointSize(10);
  }
  return font;
}

}  // namespace

// Makes one flat button of the tool panels. `name` serves twice, as object name and as the file
// name of the glyph, so renaming a button also means renaming its picture. `geometry` is relative
// to the parent panel.
QToolButton* TForm1::MakeToolButton(QWidget* parent, const char* name, const QString& hint,
                                    const QRect& geometry, const QString& caption) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(true);
  // A click on the button leaves the focus in the list or the code view. Tab reaches the button
  // only after PrepareForKeyboard has changed this.
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(geometry);
  // The same hint is needed twice: the status tip travels as an event to the window, which writes
  // it to the status bar, and the tool tip appears beside the mouse.
  button->setStatusTip(hint);
  button->setToolTip(hint);
  // The glyph, when the resources have one; the caption stands in otherwise.
  const QString glyph = QStringLiteral(":/buttons/%1.png").arg(QLatin1String(name));
  // The resource is tested first because a QIcon made from a missing file reports no error, and
  // the button would stay blank.
  if (QResource(glyph).isValid()) {
    button->setIcon(QIcon(glyph));
    // Leaves 3 pixels on each side: a 40 x 40 button gets a 34 x 34 icon, a 27 x 24 one gets 21 x
    // 18.
    button->setIconSize(geometry.size() - QSize(6, 6));
  } else {
    QFont small = button->font();
    // Captions such as "Extract" have to go into buttons only 27 pixels wide.
    small.setPointSize(7);
    button->setFont(small);
    button->setText(caption);
  }
  return button;
}

// Creates the controls from the back to the front: the tab control, the panels and header buttons
// on it, then the views and status bars, which are its siblings and lie above it. Most get no
// position here. Actions do not have to exist yet, but everything made here must exist before
// ConnectActions runs.
void TForm1::BuildControls() {
  client_ = new QWidget(this);
  setCentralWidget(client_);
  client_->installEventFilter(this);

  LinePanel = new QFrame(client_);
  LinePanel->setObjectName(QStringLiteral("LinePanel"));
  LinePanel->setFrameStyle(QFrame::HLine | QFrame::Raised);
  LinePanel->setLineWidth(1);

  TabControl1 = new TabControl(client_);
  TabControl1->setObjectName(QStringLiteral("TabControl1"));
  TabControl1->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  // The order fixes the tab indexes that the rest of the window uses. Adding the first tab makes
  // it current and emits currentChanged, so TabChange must not be connected yet: it would run
  // before the panes exist.
  TabControl1->addTab(QStringLiteral("Select Packet"));
  TabControl1->addTab(QStringLiteral("Select Snippet"));
  TabControl1->addTab(QStringLiteral("View Code"));

  // "Select Packet" tools.
  Panel1 = MakePanel(TabControl1, "Panel1");
  // Each tool panel has its buttons at x 4, 46 and 88, which leaves 2 pixels between buttons 40
  // wide.
  DriveButton1 = MakeToolButton(Panel1, "DriveButton1", QStringLiteral("Change Drives"),
                                QRect(4, 4, 40, 40), QStringLiteral("Drives"));
  // With tracking on, eventFilter sees the mouse move over the button without a mouse button held
  // down.
  DriveButton1->setMouseTracking(true);
  DriveButton1->installEventFilter(this);
  SearchButton1 = MakeToolButton(Panel1, "SearchButton1", QStringLiteral("Group Search"),
                                 QRect(46, 4, 40, 40), QStringLiteral("Search"));
  InstallButton1 = MakeToolButton(Panel1, "InstallButton1", QStringLiteral("Install Packets"),
                                  QRect(88, 4, 40, 40), QStringLiteral("Install"));
  InstallButton1->setEnabled(false);

  // "Select Snippet" tools.
  Panel2 = MakePanel(TabControl1, "Panel2");
  SortButton1 = MakeToolButton(Panel2, "SortButton1", QStringLiteral("Sort Snippets"),
                               QRect(4, 4, 40, 40), QStringLiteral("Sort"));
  SortButton1->setEnabled(false);
  SetButtonHint(SortButton1, false);
  NewfilesButton1 = MakeToolButton(Panel2, "NewfilesButton1", QStringLiteral("Toggle New Snippets"),
                                   QRect(46, 4, 40, 40), QStringLiteral("New"));
  NewfilesButton1->setEnabled(false);
  // Takes the same rectangle as NewfilesButton1, so only one of the two may be visible at a time;
  // this one starts hidden.
  NewfilesButton2 = MakeToolButton(Panel2, "NewfilesButton2", QStringLiteral("Toggle All Snippets"),
                                   QRect(46, 4, 40, 40), QStringLiteral("All"));
  NewfilesButton2->setVisible(false);
  FindSnipButton1 = MakeToolButton(Panel2, "FindSnipButton1", QStringLiteral("Find Snippet"),
                                   QRect(88, 4, 40, 40), QStringLiteral("Find"));
  FindSnipButton1->setEnabled(false);

  // "View Code" header.
  Panel3 = MakePanel(TabControl1, "Panel3");
  // The numbers are the field's left, top and width, the caption's left, and the maximum length.
  // Rows are 17 pixels apart and fields 16 high, so one pixel separates them: tops at 4, 21 and
  // 38.
  Author1 = MakeHeaderField(Panel3, "Author1", QStringLiteral("From:"), 39, 4, 180, 5, 31);
  Subject1 = MakeHeaderField(Panel3, "Subject1", QStringLiteral("Subj:"), 39, 21, 180, 9, 31);
  Origin1 = MakeHeaderField(Panel3, "Origin1", QStringLiteral("Orig:"), 39, 38, 180, 11, 31);
  Date1 = MakeHeaderField(Panel3, "Date1", QStringLiteral("Date:"), 265, 4, 130, 234, 23);
  Code1 = MakeHeaderField(Panel3, "Code1", QStringLiteral("Code:"), 265, 21, 130, 230, 23);
  Lines1 = MakeHeaderField(Panel3, "Lines1", QStringLiteral("Lines:"), 265, 38, 130, 229, 0);

  Panel4 = MakePanel(Panel3, "Panel4");
  // Panel4 is a child of Panel3, so it moves and hides with the header. Its four buttons of 34
  // pixels start at 2 and end at 138, which leaves 2 pixels at the right of the 140.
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
  // Panel4 covers the rows 3 to 28, so starting at 30 leaves one pixel between the two panels. The
  // five buttons of 27 pixels run from 1 to 136.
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
  // These five act on a shown snippet and start disabled, while the four navigation buttons of
  // Panel4 keep the enabled state they were made with.
  for (QToolButton* b : {FindButton1, PrintButton1, PostitButton1, ExtractButton1, RunButton1})
    b->setEnabled(false);

  // The column header buttons over the snippet list.
  struct Header {
    const char* name;
    const char* caption;
    const char* hint;
  };
  // The names are keys: ConnectActions looks the buttons up by them. They stand in the same order
  // as kSnippetColumns in ui/list_columns.h, left to right, and headerButtons_ keeps that order. A
  // column added or renamed has to be changed in each of these places.
  const Header headers[] = {
      {"IndexButton1", "Index", "Sort by Index"},
      {"SubjectButton1", "Subject", "Sort by Subject"},
      {"AuthorButton1", "Contributor", "Sort by Authors"},
      {"LinesButton1", "Lines", "Sort by # Lines"},
      {"QBCodeButton1", "QB", "QuickBASIC compatible code"},
      {"QBasCodeButton1", "QBas", "QBasic compatible code"},
      {"PBCodeButton1", "PB", "PowerBASIC compatible code"},
      {"OptionsButton1", "Packet", ""},
  };
  const QFont smallFonts(QStringLiteral("Small Fonts"), 7);
  for (const Header& h : headers) {
    auto* b = new FlatButton(QLatin1String(h.caption), TabControl1);
    b->setObjectName(QLatin1String(h.name));
    b->setFont(smallFonts);
    b->setStatusTip(QLatin1String(h.hint));
    b->setToolTip(QLatin1String(h.hint));
    // The buttons have no position yet; the vector is what lets later code reach them in column
    // order.
    headerButtons_.push_back(b);
  }

  // The three views share one rectangle; they lie over the tab control.
  packets_ = new ItemListModel(this);
  // The window is the parent of both models because a view does not take ownership of the model it
  // is given.
  snippets_ = new ItemListModel(this);

  ListBox1 = new ItemListView(client_);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setStatusTip(QStringLiteral("Select a directory or ZUP Packet"));
  ListBox1->setModel(packets_);
  // A view does not own its delegate either, so the list is made its parent and deletes it. The
  // delegate refers to the window's pictures_ and does not copy them, so it sees them even when
  // they are loaded later.
  packetDelegate_ = new PacketItemDelegate(pictures_, kPacketItemMinimum, ListBox1);
  ListBox1->setItemDelegate(packetDelegate_);
  ListBox1->setFont(QFont(QStringLiteral("Arial"), 9));

  ListBox2 = new ItemListView(client_);
  ListBox2->setObjectName(QStringLiteral("ListBox2"));
  ListBox2->setStatusTip(QStringLiteral("Select a snippet"));
  ListBox2->setModel(snippets_);
  // The delegate calls the function while it paints. The test for null covers a paint that comes
  // before the menus are built: the dialect pictures are then left out.
  snippetDelegate_ = new SnippetItemDelegate(
      pictures_, kSnippetItemMinimum, [this] { return Extras1 && Extras1->isChecked(); }, ListBox2);
  ListBox2->setItemDelegate(snippetDelegate_);
  ListBox2->setFont(QFont(QStringLiteral("Arial"), 9));

  RichEdit1 = new QPlainTextEdit(client_);
  RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
  RichEdit1->setReadOnly(true);
  // A line of code stays one line on the screen; longer ones are reached with the horizontal
  // scroll bar.
  RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
  RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Tab moves on to the next control, so the keyboard cannot get stuck in the view.
  RichEdit1->setTabChangesFocus(true);
  // Has to come after setReadOnly, which sets these flags itself. The keyboard flag is what lets
  // the user move through the text and select it without a mouse.
  RichEdit1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Replaces Qt's built-in edit menu with a signal, on which ConnectActions opens PopupMenu3.
  RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
  RichEdit1->setFont(CodeViewFont());
  {
    // The selection stays visible while the view has no focus.
    QPalette pal = RichEdit1->palette();
    // Qt uses the Inactive colours while another window, such as the find dialog, is active.
    // Background and text colour are copied as a pair, because one without the other could make
    // the selected text hard to read.
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    RichEdit1->setPalette(pal);
  }

  // The colours are set before ApplyColors, and that call stands after the creation of the three
  // views it is meant for.
  lb1Color_ = kColorBlack;
  lb2Color_ = kColorWindowText;
  re1Color_ = kColorBlack;
  ApplyColors();

  // The status bars, one visible at a time.
  const QFont barFont(QStringLiteral("Arial"), 9);
  // Each bar ends with a panel for the hints, since ShowHintText writes to the last one. A new
  // panel therefore has to go before it, and the indexes of the panels after it move up by one.
  StatusBar1 = new StatusBar({{250}, {0}}, client_);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar2 = new StatusBar({{100}, {100, Qt::AlignHCenter}, {0}}, client_);
  StatusBar2->setObjectName(QStringLiteral("StatusBar2"));
  StatusBar3 = new StatusBar(
      {{75, Qt::AlignHCenter}, {87, Qt::AlignHCenter}, {100, Qt::AlignHCenter}, {0}}, client_);
  StatusBar3->setObjectName(QStringLiteral("StatusBar3"));
  for (StatusBar* bar : {StatusBar1, StatusBar2, StatusBar3}) bar->setFont(barFont);

  // The drive selector that the drive menus are built from.
  DriveComboBox1 = new QComboBox(client_);
  DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
  // Serves as a store of drives and not as a control: it is never shown here and cannot take
  // input.
  DriveComboBox1->setEnabled(false);
  DriveComboBox1->setVisible(false);

  FontDialog1 = new QFontDialog(this);
  FontDialog1->setObjectName(QStringLiteral("FontDialog1"));
  // Qt's own dialog is made of widgets, so a button can be added to it, as AddFontApplyButton does
  // below; a native dialog offers no such place.
  FontDialog1->setOption(QFontDialog::DontUseNativeDialog);
  fontDialogFont_ = QFont(QStringLiteral("MS Sans Serif"), 8);
  FontDialog1->setCurrentFont(fontDialogFont_);
  AddFontApplyButton();

  // Kept for the run, so one connection of its findNext signal in ConnectActions is enough.
  FindDialog1 = new FindTextDialog(this);
}

// Appends the item at the menu's end, so the order of the calls is the order on screen. The menu
// owns the action. Without a hint the status tip stays empty, and highlighting the item clears the
// hint panel.
QAction* TForm1::MakeAction(QMenu* menu, const char* name, const QString& caption,
                            const QString& hint) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(QLatin1String(name));
  if (!hint.isEmpty()) a->setStatusTip(hint);
  return a;
}

// A submenu consists of two objects, the menu and the action that stands for it in the parent
// menu. Both get the name, so that a search by either type finds it. The hint belongs on the
// action, because that is what the user highlights.
QMenu* TForm1::MakeSubmenu(QMenu* menu, const char* name, const QString& caption,
                           const QString& hint) {
  QMenu* sub = menu->addMenu(caption);
  sub->setObjectName(QLatin1String(name));
  sub->menuAction()->setObjectName(QLatin1String(name));
  if (!hint.isEmpty()) sub->menuAction()->setStatusTip(hint);
  return sub;
}

// Builds the menu bar and then the popup menus, each with its starting marks and enabled states,
// but connects nothing. ConnectActions has to come later, because it uses the action pointers set
// here.
void TForm1::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  // Names the menu and its action alike, as MakeSubmenu does for the lower levels.
  auto top = [&](const char* name, const QString& caption) {
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(QLatin1String(name));
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
  };

  File1 = top("File1", QStringLiteral("&File"));
  Reader1 = MakeSubmenu(File1, "Reader1", QStringLiteral("&Reader"));
  // An action group is exclusive by default: checking "Tutorials" takes the mark from "Basic", and
  // a click on the marked item does not clear it.
  auto* readerGroup = new QActionGroup(this);
  Basic1 = MakeAction(Reader1, "Basic1", QStringLiteral("&Basic"));
  Tutorials2 = MakeAction(Reader1, "Tutorials2", QStringLiteral("&Tutorials"));
  for (QAction* a : {Basic1, Tutorials2}) {
    a->setCheckable(true);
    readerGroup->addAction(a);
  }
  Basic1->setChecked(true);
  File1->addSeparator();
  Print1 = MakeAction(File1, "Print1", QStringLiteral("&Print..."));
  Print1->setEnabled(false);
  PrintSetup1 = MakeAction(File1, "PrintSetup1", QStringLiteral("P&rint Setup..."));
  File1->addSeparator();
  Exit1 =
      MakeAction(File1, "Exit1", QStringLiteral("E&xit"), QStringLiteral("Exit the ZUP Reader"));
  // Alt+X must stay free of the menu bar's own Alt letters, which are F, E, O, A and H; a new
  // top-level menu with X would make the key ambiguous.
  Exit1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));

  Edit1 = top("Edit1", QStringLiteral("&Edit"));
  Find1 = MakeAction(Edit1, "Find1", QStringLiteral("&Find..."));
  Edit1->addSeparator();
  Copy1 = MakeAction(Edit1, "Copy1", QStringLiteral("&Copy"));
  SelectAll1 = MakeAction(Edit1, "SelectAll1", QStringLiteral("Select &All"));
  // Both start disabled, since no snippet text is shown yet.
  Copy1->setEnabled(false);
  SelectAll1->setEnabled(false);

  Options1 = top("Options1", QStringLiteral("&Options"));
  Fonts1 = MakeAction(Options1, "Fonts1", QStringLiteral("&Fonts..."),
                      QStringLiteral("Change font selection for current window"));
  Options1->addSeparator();
  SelectZUP1 = MakeSubmenu(Options1, "SelectZUP1", QStringLiteral("Select &ZUP"));
  GetTotals1 = MakeAction(SelectZUP1, "GetTotals1", QStringLiteral("&Get Totals"));
  SelectSnippet1 = MakeSubmenu(Options1, "SelectSnippet1", QStringLiteral("Select &Snippet"),
                               QStringLiteral("Options for the Select Snippet Window"));
  New1 = MakeAction(SelectSnippet1, "New1", QStringLiteral("&New"),
                    QStringLiteral("Toggle New Snippets"));
  Extras1 = MakeAction(SelectSnippet1, "Extras1", QStringLiteral("&Extras"),
                       QStringLiteral("View extra information on each snippet"));
  Subjectrecase1 = MakeAction(SelectSnippet1, "Subjectrecase1", QStringLiteral("&Subject case"),
                              QStringLiteral("Toggle between upper and lower case"));
  ViewCode1 = MakeSubmenu(Options1, "ViewCode1", QStringLiteral("&View Code"),
                          QStringLiteral("Options for the View Code Window"));
  DetectPostit1 = MakeAction(ViewCode1, "DetectPostit1", QStringLiteral("Detect &Postit!"),
                             QStringLiteral("Detect Postit! codes not already flagged"));
  Options1->addSeparator();
  AutoSelect1 = MakeAction(Options1, "AutoSelect1", QStringLiteral("A&uto Select"),
                           QStringLiteral("You don't need to double click an item"));
  // These five can carry a mark, but "New" is missing from the next loop, so it starts unmarked
  // while the other four start marked.
  for (QAction* a : {New1, Extras1, Subjectrecase1, DetectPostit1, AutoSelect1})
    a->setCheckable(true);
  for (QAction* a : {Extras1, Subjectrecase1, DetectPostit1, AutoSelect1}) a->setChecked(true);

  Authoring1 = top("Authoring1", QStringLiteral("&Authoring"));
  CreateDistribution1 =
      MakeSubmenu(Authoring1, "CreateDistribution1", QStringLiteral("&Create Distribution"));
  ZUPPacket1 = MakeAction(CreateDistribution1, "ZUPPacket1", QStringLiteral("&ZUP Packets"));
  // Not the same as Tutorials2 under File > Reader: this one belongs to creating a distribution,
  // the other switches what the reader lists.
  Tutorials1 = MakeAction(CreateDistribution1, "Tutorials1", QStringLiteral("&Tutorials"));
  Authoring1->addSeparator();
  AddtoPacket1 = MakeAction(Authoring1, "AddtoPacket1", QStringLiteral("&Add to Packet"));
  RemovePacket1 = MakeAction(Authoring1, "RemovePacket1", QStringLiteral("&Remove Packet"));
  Authoring1->addSeparator();
  DeleteSnippet1 = MakeAction(Authoring1, "DeleteSnippet1", QStringLiteral("&Delete Snippet"));
  MoveSnippet1 = MakeAction(Authoring1, "MoveSnippet1", QStringLiteral("&Move Snippet"));
  Authoring1->addSeparator();
  EditHeader1 = MakeAction(Authoring1, "EditHeader1", QStringLiteral("&Edit Header"));
  // Only the three items that work on a snippet start disabled; the packet commands above them are
  // available at once.
  for (QAction* a : {DeleteSnippet1, MoveSnippet1, EditHeader1}) a->setEnabled(false);

  Help1 = top("Help1", QStringLiteral("&Help"));
  Contents1 =
      MakeAction(Help1, "Contents1", QStringLiteral("&Contents"), QStringLiteral("Help Topics"));
  Help1->addSeparator();
  About1 = MakeAction(Help1, "About1", QStringLiteral("&About"),
                      QStringLiteral("About the ZUP Reader 95"));

  BuildPopupMenus();
}

void TForm1::BuildPopupMenus() {
  // Gets only its name here and no items, so it is empty until the drives are filled in.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));

  // The 2 in Subject2 and Lines2 sets these items apart from Subject1 and Lines1, which are edit
  // fields of the "View Code" header.
  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  // The four sort orders and the three dialect filters share one exclusive group, so choosing "QB
  // Code" takes the mark from "Index": the list has one sort or one filter at a time, not both.
  auto* sortGroup = new QActionGroup(this);
  Index1 = MakeAction(PopupMenu2, "Index1", QStringLiteral("&Index"));
  Subject2 = MakeAction(PopupMenu2, "Subject2", QStringLiteral("&Subject"));
  Contributor1 = MakeAction(PopupMenu2, "Contributor1", QStringLiteral("&Contributor"));
  Lines2 = MakeAction(PopupMenu2, "Lines2", QStringLiteral("&Lines"));
  QuickBASICCode1 = MakeAction(PopupMenu2, "QuickBASICCode1", QStringLiteral("QB Code"),
                               QStringLiteral("Only show snippets for QuickBASIC"));
  QBasicCode1 = MakeAction(PopupMenu2, "QBasicCode1", QStringLiteral("QBasic Code"),
                           QStringLiteral("Only show snippets for QBasic"));
  PowerBASICCode1 = MakeAction(PopupMenu2, "PowerBASICCode1", QStringLiteral("PB Code"),
                               QStringLiteral("Only show snippets for PowerBASIC"));
  for (QAction* a :
       {Index1, Subject2, Contributor1, Lines2, QuickBASICCode1, QBasicCode1, PowerBASICCode1}) {
    a->setCheckable(true);
    sortGroup->addAction(a);
  }
  Index1->setChecked(true);
  // sortChoice_ starts on the item that carries the mark; code that changes one has to change the
  // other, or the menu shows a choice that is not in force.
  sortChoice_ = Index1;

  PopupMenu3 = new QMenu(this);
  PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
  // Find, copy and select all repeat commands that also exist in the Edit menu or on a button.
  // They are separate actions, so enabling or disabling one leaves its twin as it was.
  Find2 = MakeAction(PopupMenu3, "Find2", QStringLiteral("&Find..."));
  FindNext1 = MakeAction(PopupMenu3, "FindNext1", QStringLiteral("Find &Next"));
  CopytoClipboard1 =
      MakeAction(PopupMenu3, "CopytoClipboard1", QStringLiteral("&Copy to Clipboard"));
  SelectAll2 = MakeAction(PopupMenu3, "SelectAll2", QStringLiteral("&Select All"));
}

// Connects every control and action to its handler, and needs BuildControls and BuildMenus to have
// run: a connection from a null pointer only prints a warning and the command then does nothing.
// The small lambdas drop the signals' arguments, such as the checked state, which the handlers do
// not take.
void TForm1::ConnectActions() {
  // currentChanged is also emitted when code changes the tab, so code that sets a tab and calls
  // TabChange itself must block the signal or the work is done twice.
  connect(TabControl1, &QTabBar::currentChanged, this, [this] { TabChange(); });
  connect(ListBox1, &ItemListView::doubleClickedList, this, [this] { ListBox1DblClick(); });
  // Enter does the same as a double click, which makes the list usable without a mouse.
  connect(ListBox1, &ItemListView::enterPressed, this, [this] { ListBox1DblClick(); });
  connect(ListBox2, &ItemListView::doubleClickedList, this, [this] { ListBox2DblClick(); });
  connect(ListBox2, &ItemListView::enterPressed, this, [this] { ListBox2DblClick(); });

  // In a scrolling view the position is relative to the viewport, so it is mapped from there;
  // mapping from the list itself would be off by its frame.
  connect(ListBox1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(pos)); });
  connect(ListBox2, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu2->popup(ListBox2->viewport()->mapToGlobal(pos)); });
  connect(RichEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    PopupMenu3->popup(RichEdit1->viewport()->mapToGlobal(pos));
  });
  // A popup menu is a window of its own, so its items' hints do not reach
  // the main window as status tips: take them as the items are highlighted.
  for (QMenu* popup : {PopupMenu1, PopupMenu2, PopupMenu3}) {
    // An item without a hint, such as "Index", passes an empty text and so removes the hint of the
    // item before it.
    connect(popup, &QMenu::hovered, this,
            [this](QAction* item) { ShowHintText(item->statusTip()); });
  }

  connect(Exit1, &QAction::triggered, this, [this] { FormClose(); });
  connect(Fonts1, &QAction::triggered, this, [this] { ChangeFonts(); });
  connect(GetTotals1, &QAction::triggered, this, [this] { GetTotalsClick(); });
  // triggered comes from a user's choice and not from setChecked, so code can restore a mark
  // without running the handler. When the handler runs, the item already carries its new mark.
  connect(AutoSelect1, &QAction::triggered, this, [this] { AutoClick(); });
  connect(DetectPostit1, &QAction::triggered, this, [this] { DetectPostitClick(); });
  connect(Subjectrecase1, &QAction::triggered, this, [this] { SubjCaseClick(); });
  connect(Extras1, &QAction::triggered, this, [this] { ExtrasClick1(); });
  connect(Tutorials2, &QAction::triggered, this, [this] { Tutorials2Click(); });
  connect(Contents1, &QAction::triggered, this, [this] { ContentsClick(); });
  connect(About1, &QAction::triggered, this, [this] { ShowAbout(); });
  connect(DriveButton1, &QToolButton::clicked, this, [this] { ListDrives(); });

  // The snippet list.
  connect(SortButton1, &QToolButton::clicked, this, [this] { SortSnippets_Choice(); });
  connect(Index1, &QAction::triggered, this, [this] { SortSnippets_Index(); });
  connect(Subject2, &QAction::triggered, this, [this] { SortSnippets_Subj(); });
  connect(Contributor1, &QAction::triggered, this, [this] { SortSnippets_Auth(); });
  connect(Lines2, &QAction::triggered, this, [this] { SortSnippets_Lines(); });
  connect(QuickBASICCode1, &QAction::triggered, this, [this] { SortQBClick(); });
  connect(QBasicCode1, &QAction::triggered, this, [this] { SortQBasicClick(); });
  connect(PowerBASICCode1, &QAction::triggered, this, [this] { SortPBClick(); });
  // Pairs each header button with the handler its popup item uses, so both ways give the same
  // result. "Packet" (OptionsButton1) is left out on purpose of the table's form: it has no
  // handler, and clicking it does nothing.
  const std::pair<const char*, void (TForm1::*)()> headerActions[] = {
      {"IndexButton1", &TForm1::SortSnippets_Index}, {"SubjectButton1", &TForm1::SortSnippets_Subj},
      {"AuthorButton1", &TForm1::SortSnippets_Auth}, {"LinesButton1", &TForm1::SortSnippets_Lines},
      {"QBCodeButton1", &TForm1::SortQBClick},       {"QBasCodeButton1", &TForm1::SortQBasicClick},
      {"PBCodeButton1", &TForm1::SortPBClick},
  };
  for (const auto& [name, handler] : headerActions) {
    // The lookup gives null for a name that no button carries, so the names must match the table
    // in BuildControls letter for letter. The handler is captured by value because the table is
    // gone once this method returns.
    connect(findChild<FlatButton*>(QLatin1String(name)), &QAbstractButton::clicked, this,
            [this, handler] { (this->*handler)(); });
  }
  // The item has already flipped its own check mark; ShowNewClick decides by
  // the mark as it was.
  connect(New1, &QAction::triggered, this, [this](bool checked) {
    // With the mark off, a click arrives here with checked = true; the mark is put back to off
    // before ShowNewClick looks at it. setChecked does not emit triggered, so this does not call
    // itself again.
    New1->setChecked(!checked);
    ShowNewClick();
  });
  // A tool button has no mark to put back, so it calls the handler directly. The two buttons
  // occupy one place and have opposite handlers: one for new snippets, one for all.
  connect(NewfilesButton1, &QToolButton::clicked, this, [this] { ShowNewClick(); });
  connect(NewfilesButton2, &QToolButton::clicked, this, [this] { ShowAllClick(); });
  connect(FindSnipButton1, &QToolButton::clicked, this, [this] { FindSnipClick(); });
  connect(FirstButton3, &QToolButton::clicked, this, [this] { FirstSnipClick(); });
  connect(LeftButton1, &QToolButton::clicked, this, [this] { PrevSnipClick(); });
  connect(RightButton1, &QToolButton::clicked, this, [this] { NextSnipClick(); });
  connect(LastButton2, &QToolButton::clicked, this, [this] { LastSnipClick(); });

  // The code view.
  connect(Find1, &QAction::triggered, this, [this] { MenuFindClick(); });
  connect(FindButton1, &QToolButton::clicked, this, [this] { FindExecute(); });
  connect(Find2, &QAction::triggered, this, [this] { FindExecute(); });
  // The dialog's own button and "Find Next" have separate handlers, as the second one works from
  // the popup menu without the dialog being used.
  connect(FindDialog1, &FindTextDialog::findNext, this, [this] { FindTextClick(); });
  connect(FindNext1, &QAction::triggered, this, [this] { FindNextClick(); });
  connect(Copy1, &QAction::triggered, this, [this] { CopySelection(); });
  connect(CopytoClipboard1, &QAction::triggered, this, [this] { CopySelection(); });
  connect(SelectAll1, &QAction::triggered, this, [this] { SelectAllCLick(); });
  connect(SelectAll2, &QAction::triggered, this, [this] { SelectAllCLick(); });
  connect(PrintSetup1, &QAction::triggered, this, [this] { PrintSetupClick(); });
  connect(Print1, &QAction::triggered, this, [this] { PrintClick(); });
  connect(PrintButton1, &QToolButton::clicked, this, [this] { PrintClick(); });
  connect(RunButton1, &QToolButton::clicked, this, [this] { RunSnipClick(); });
  // The caret display: key presses and releases reach the view itself, mouse
  // moves its viewport, which follows the mouse without a button held.
  RichEdit1->installEventFilter(this);
  // eventFilter now serves four objects: client_, DriveButton1, the code view and its viewport. It
  // has to tell them apart by `watched`, and must return false for events it does not consume, or
  // the view would stop scrolling and selecting.
  RichEdit1->viewport()->installEventFilter(this);
  RichEdit1->viewport()->setMouseTracking(true);
}

}  // namespace zup
