#include "ui/dialogs/group_search_dlg.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/bytes.h"
#include "core/text.h"
#include "ui/common/text_codec.h"

namespace zup {

namespace {

// The position is the rule's index, as RuleOf and ItemIndex use it, so a change of order here must
// be made in RuleOf too. The words also end the buttons' object names, as in "RadioGroup1Any".
const char* const kRuleNames[] = {"All", "Any", "Exact"};

// Any other index, including the -1 of a group with nothing checked, falls back to All.
MatchRule RuleOf(int index) {
  return index == 1 ? MatchRule::Any : index == 2 ? MatchRule::Exact : MatchRule::All;
}

}  // namespace

// PopupHandler pairs this list with the menu's actions by position, so the menu must be filled
// from it in the same order. Each code ends in a blank, which lets codes be joined without a
// separator.
const QList<TGroupSearchDlg::DialectItem>& TGroupSearchDlg::DialectItems() {
  static const QList<DialectItem> items{
      {"ASIC1", "&ASIC", "Asic "},
      {"BasicBASIC1", "&BasicBASIC", "BB "},
      {"LibertyBASIC1", "&LibertyBASIC", "LB "},
      {"QBasic1", "&QBasic", "QBasic "},
      {"QuickBASIC1", "Q&uickBASIC", "QB "},
      {"PDS1", "PD&S", "PDS "},
      {"PowerBASIC1", "&PowerBASIC", "PB "},
      {"PBCC1", "PBCC", "PBCC "},
      {"PBDLL1", "PB&DLL", "PBDLL "},
      {"TrueBASIC1", "&TrueBASIC", "TB "},
      {"VisualBASIC1", "&VisualBASIC", "VB "},
      {"ZBasic1", "&ZBasic", "ZB "},
      {"Assembly1", "Ass&embly", "ASM "},
      {"TextOnly1", "Text &Only", "Text "},
  };
  return items;
}

TGroupSearchDlg::TGroupSearchDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("TGroupSearchDlg"));
  setWindowTitle(QStringLiteral("ZUP Group Search"));
  setModal(true);

  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(false);
  ComboBox1->setMinimumWidth(160);

  auto edit = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    e->setMinimumWidth(260);
    AcceptOnlyBytes(e);
    return e;
  };
  Edit1 = edit("Edit1");
  Edit2 = edit("Edit2");
  Edit3 = edit("Edit3");
  Edit4 = edit("Edit4");
  Edit5 = edit("Edit5");

  RadioGroup1 = MakeRules("RadioGroup1", QStringLiteral("Subject Match"));
  RadioGroup2 = MakeRules("RadioGroup2", QStringLiteral("Author Match"));
  RadioGroup3 = MakeRules("RadioGroup3", QStringLiteral("Text Match"));

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  for (const DialectItem& item : DialectItems()) {
    QAction* a = PopupMenu1->addAction(QLatin1String(item.caption));
    a->setObjectName(QLatin1String(item.name));
    a->setCheckable(true);
    // triggered fires for the user's choice but not for setChecked(), so checking an item from
    // code leaves Edit4 as it is.
    connect(a, &QAction::triggered, this, &TGroupSearchDlg::PopupHandler);
  }
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("Pick..."));
  connect(SpeedButton1, &QToolButton::clicked, this, &TGroupSearchDlg::PickClick);

  OKBtn = new QPushButton(QStringLiteral("Search"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setAutoDefault(false);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* grid = new QGridLayout;
  auto label = [&](const char* name, const QString& text, QWidget* buddy, int row) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    // The buddy makes the label's Alt key move the focus to the field beside it.
    l->setBuddy(buddy);
    grid->addWidget(l, row, 0);
  };
  label("Label1", QStringLiteral("Search &In:"), ComboBox1, 0);
  grid->addWidget(ComboBox1, 0, 1, Qt::AlignLeft);
  label("Label2", QStringLiteral("&Subject:"), Edit1, 1);
  grid->addWidget(Edit1, 1, 1);
  label("Label3", QStringLiteral("&Author:"), Edit2, 2);
  grid->addWidget(Edit2, 2, 1);
  label("Label4", QStringLiteral("&Origin:"), Edit3, 3);
  grid->addWidget(Edit3, 3, 1);
  label("Label5", QStringLiteral("&Code of:"), Edit4, 4);
  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(Edit4, 1);
  codeRow->addWidget(SpeedButton1);
  grid->addLayout(codeRow, 4, 1);
  label("Label6", QStringLiteral("Body &Text:"), Edit5, 5);
  grid->addWidget(Edit5, 5, 1);

  auto* rules = new QHBoxLayout;
  rules->addWidget(RadioGroup1);
  rules->addWidget(RadioGroup2);
  rules->addWidget(RadioGroup3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* all = new QVBoxLayout(this);
  all->addLayout(grid);
  all->addLayout(rules);
  all->addLayout(buttons);
}

QGroupBox* TGroupSearchDlg::MakeRules(const char* name, const QString& title) {
  auto* group = new QGroupBox(title, this);
  group->setObjectName(QLatin1String(name));
  auto* layout = new QVBoxLayout(group);
  for (const char* rule : kRuleNames) {
    // The group box is the parent, so the buttons exclude each other within one group and the
    // three groups stay independent.
    auto* b = new QRadioButton(QLatin1String(rule), group);
    b->setObjectName(QLatin1String(name) + QLatin1String(rule));
    layout->addWidget(b);
  }
  // Leaves no group without a choice; from here on a click can only move the check to another
  // button.
  SetItemIndex(group, 0);
  return group;
}

// Relies on findChildren() returning the buttons in the order MakeRules created them, which is the
// order of kRuleNames.
int TGroupSearchDlg::ItemIndex(const QGroupBox* group) {
  const QList<QRadioButton*> items = group->findChildren<QRadioButton*>();
  for (int i = 0; i < items.size(); ++i)
    if (items[i]->isChecked()) return i;
  return -1;
}

void TGroupSearchDlg::SetItemIndex(QGroupBox* group, int index) {
  const QList<QRadioButton*> items = group->findChildren<QRadioButton*>();
  // An index out of range is ignored and the old choice stays.
  if (index >= 0 && index < items.size()) items[index]->setChecked(true);
}

void TGroupSearchDlg::SetPackets(const QStringList& packetFiles) {
  QStringList entries = packetFiles;
  entries << Latin1(kAllPacketsScope);
  // A sorted list box: without regard to case, stable for names alike.
  std::stable_sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
    // With "b.zup" and "A.zup" the list becomes "*.ZUP", "A.zup", "b.zup".
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  // Without this the entries would be added to those of the previous call. The earlier choice of
  // scope is lost with them.
  ComboBox1->clear();
  ComboBox1->addItems(entries);
  // The asterisk sorts before digits and letters, so this is the entry for all packets unless a
  // packet's name starts with a sign that sorts even earlier, such as "#".
  ComboBox1->setCurrentIndex(0);
}

QString TGroupSearchDlg::Scope() const {
  return ComboBox1->currentText();
}

SearchQuery TGroupSearchDlg::TakeQuery() {
  auto take = [](QLineEdit* e) {
    // The boxes take only characters with a byte; one typed under the other
    // text table keeps its Latin-1 byte.
    const std::optional<std::string> bytes = FromDisplay(e->text());
    // Copied into a string of its own, because the untrimmed bytes may be a temporary that ends
    // with this statement. Leading blanks are kept.
    std::string trimmed(TrimTrailingBlanks(bytes ? *bytes : Bytes(e->text())));
    // The box then shows exactly what is searched for: the menu's "PB VB " is left as "PB VB".
    e->setText(ToDisplay(trimmed));
    return trimmed;
  };
  SearchQuery q;
  q.subject = take(Edit1);
  q.author = take(Edit2);
  q.origin = take(Edit3);
  q.code = take(Edit4);
  q.text = take(Edit5);
  q.subjectMatch = RuleOf(ItemIndex(RadioGroup1));
  q.authorMatch = RuleOf(ItemIndex(RadioGroup2));
  q.textMatch = RuleOf(ItemIndex(RadioGroup3));
  return q;
}

void TGroupSearchDlg::PickClick() {
  // popup() wants screen coordinates and returns at once; the choice arrives later in
  // PopupHandler. The menu closes after each click, so several dialects take several visits, with
  // the checks adding up.
  PopupMenu1->popup(SpeedButton1->mapToGlobal(QPoint(50, 0)));
}

void TGroupSearchDlg::PopupHandler() {
  // Starts from nothing each time, so codes typed into Edit4 are replaced. Checking PowerBASIC
  // first and ASIC second still gives "Asic PB ".
  QString codes;
  const QList<QAction*> items = PopupMenu1->actions();
  for (int i = 0; i < items.size() && i < DialectItems().size(); ++i)
    if (items[i]->isChecked()) codes += QLatin1String(DialectItems()[i].code);
  Edit4->setText(codes);
}

}  // namespace zup
