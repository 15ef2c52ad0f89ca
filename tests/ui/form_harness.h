// The main window on a small packet folder: a temporary folder made current
// for the test, empty settings, and a scripted prompter answering for the
// user.
#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSettings>
#include <QTest>
#include <memory>
#include <string>

#include "app/bytes.h"
#include "app/settings_store.h"
#include "core/files.h"
#include "support/fixtures.h"
#include "tests/ui/scripted_prompter.h"
#include "ui/dialogs/about_box.h"
#include "ui/main_form.h"
#include "ui/panes/code_view_pane.h"
#include "ui/panes/packet_list_pane.h"
#include "ui/panes/snippet_list_pane.h"
#include "ui/widgets/item_list_view.h"
#include "ui/widgets/status_bar.h"
#include "ui/widgets/tab_control.h"

namespace zup::test {

inline void ClearSettings() {
  auto s = OpenSettings();
  s->clear();
  s->sync();
}

class FormHarness {
 public:
  FormHarness() : previous_(QDir::currentPath()) { QDir::setCurrent(Path(dir.path())); }
  ~FormHarness() {
    form.reset();
    QDir::setCurrent(previous_);
  }
  FormHarness(const FormHarness&) = delete;
  FormHarness& operator=(const FormHarness&) = delete;

  static QString Path(const std::string& p) { return PathText(p); }

  // Creates the window, as the program does at start-up.
  TForm1& Open(const QStringList& arguments = {}) {
    form = std::make_unique<TForm1>(prompter, arguments);
    // Both list models are checked as models through every window test: each
    // reset, insertion and change they signal is tried against their data.
    for (const char* name : {"ListBox1", "ListBox2"}) {
      QAbstractItemModel* model = form->findChild<QAbstractItemView*>(name)->model();
      new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                   model);
    }
    return *form;
  }
  // Creates and shows it, so that the command line is read and the lists lay
  // out their items.
  TForm1& OpenShown(const QStringList& arguments = {}) {
    Open(arguments);
    form->show();
    (void)QTest::qWaitForWindowExposed(form.get());
    // As a user finds it: painted, the splash up and the keyboard with the
    // window again (the test platform activates every window it shows).
    (void)QTest::qWaitFor([this] { return !form->findChildren<TAboutBox*>().isEmpty(); }, 2000);
    QCoreApplication::processEvents();
    (void)QTest::qWaitForWindowActive(form.get());
    return *form;
  }

  // Shows the search results file "searched" as the snippet list, the way a
  // group search ends.
  void ShowSearchHits() {
    form->context().reading.currentPacket = std::string(zup::kSearchSource);
    form->LoadSnippetList(std::string(zup::kSearchSource), true);
  }

  template <typename T>
  T* Find(const char* name) const {
    return form->findChild<T*>(QLatin1String(name));
  }
  QAction* Action(const char* name) const { return Find<QAction>(name); }
  ItemListView* List(const char* name) const { return Find<ItemListView>(name); }
  TabControl* Tabs() const { return Find<TabControl>("TabControl1"); }
  StatusBar* Bar(const char* name) const { return Find<StatusBar>(name); }

  // The item texts of a list as its model holds them.
  QStringList Items(const char* list) const {
    QStringList out;
    const QAbstractItemModel* m = List(list)->model();
    for (int i = 0; i < m->rowCount(); ++i) out << m->index(i, 0).data().toString();
    return out;
  }
  // Columns first..last (1-based) of each item.
  QStringList Columns(const char* list, int first, int last) const {
    QStringList out;
    for (const QString& s : Items(list)) out << s.mid(first - 1, last - first + 1);
    return out;
  }

  // A user's click on a tab: the change handler runs.
  void ClickTab(int index) { Tabs()->setCurrentIndex(index); }

  void DoubleClick(const char* list, int row) {
    ItemListView* v = List(list);
    const QModelIndex idx = v->model()->index(row, 0);
    v->scrollTo(idx);
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(idx).center());
  }

  fixture::TempDir dir;
  ScriptedPrompter prompter;
  std::unique_ptr<TForm1> form;

 private:
  QString previous_;
};

// Three snippets of one packet: unmarked, new and special.
inline std::vector<fixture::Snip> ThreeSnippets() {
  fixture::Snip a;
  a.subject = "Bouncing ball";
  a.author = "Marta";
  a.code = "QBasic PDS";
  a.lines = {"SCREEN 13", "CIRCLE (1, 1), 1"};
  fixture::Snip b;
  b.subject = "Starfield";
  b.author = "Dale";
  b.code = "QB";
  b.mark = static_cast<char>(251);
  b.lines = {"PRINT \"*\""};
  fixture::Snip c;
  c.subject = "Palette fade";
  c.author = "Ingrid";
  c.code = "PB";
  c.mark = static_cast<char>(175);
  c.extract = "FADE.BAS";
  c.lines = {"PALETTE 1, 0", "END", "REM done"};
  return {a, b, c};
}

}  // namespace zup::test
