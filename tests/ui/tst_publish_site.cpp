// File > "Publish as Website...": the folder chooser, the title, the site
// written, and the question at the end.
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "tests/ui/find_child.h"
#include "tests/ui/form_harness.h"

using zup::test::Child;
using zup::test::FormHarness;

class PublishSiteTest : public QObject {
  Q_OBJECT
 private slots:
  void init() { zup::test::ClearSettings(); }
  void theItemWritesTheSiteWithTheTitleTypedAndOffersToOpenIt();
  void cancellingTheFolderOrTheTitleWritesNothing();
};

void PublishSiteTest::theItemWritesTheSiteWithTheTitleTypedAndOffersToOpenIt() {
  FormHarness h;
  fixture::WritePacket(h.dir, "MOUSE.ZUP", zup::test::ThreeSnippets());
  fixture::WritePacket(h.dir, "TEXT.ZUP", {{.subject = "<b>bold</b>"}});
  const std::string out = h.dir.Mkdir("web");
  h.OpenShown();
  QAction* item = h.Action("PublishSite1");
  QVERIFY(item);
  QCOMPARE(item->text(), QStringLiteral("Publish as Website..."));
  QVERIFY(h.Find<QMenu>("File1")->actions().contains(item));

  h.prompter.AddFileName(FormHarness::Path(out));
  h.prompter.AddDialog([](QDialog& d) {
    Child<QLineEdit>(d, "TitleEdit")->setText(QStringLiteral("Caf\u00e9 <archive>"));
    QTest::mouseClick(Child<QPushButton>(d, "PublishBtn"), Qt::LeftButton);
    return d.result();
  });
  h.prompter.AddYesNo(zup::Prompter::Answer::No);
  item->trigger();

  QCOMPARE(h.prompter.dialogsRun(), QStringList{QStringLiteral("TPublishSiteDlg")});
  QVERIFY(h.prompter.messages().isEmpty());
  const std::string index = h.dir.Read("web/index.html");
  QVERIFY(index.find("Caf\u00e9 &lt;archive&gt;") != std::string::npos);
  QVERIFY(index.find("MOUSE.ZUP") != std::string::npos);
  QVERIFY(h.dir.Exists("web/p/text/1.html"));
  QVERIFY(h.dir.Read("web/p/text/1.html").find("&lt;b&gt;bold&lt;/b&gt;") != std::string::npos);
  QCOMPARE(h.prompter.confirmations(),
           QStringList{QDir::toNativeSeparators(FormHarness::Path(out + "/index.html")) +
                       QStringLiteral(" successfully created!\nOpen it in the web browser?")});
}

void PublishSiteTest::cancellingTheFolderOrTheTitleWritesNothing() {
  FormHarness h;
  fixture::WritePacket(h.dir, "MOUSE.ZUP", zup::test::ThreeSnippets());
  const std::string out = h.dir.Mkdir("web");
  h.OpenShown();
  // No folder chosen: no dialog either.
  h.Action("PublishSite1")->trigger();
  QVERIFY(h.prompter.dialogsRun().isEmpty());
  // A folder, then Cancel on the title.
  h.prompter.AddFileName(FormHarness::Path(out));
  h.prompter.AddDialog([](QDialog& d) {
    QTest::mouseClick(Child<QPushButton>(d, "CancelBtn"), Qt::LeftButton);
    return d.result();
  });
  h.Action("PublishSite1")->trigger();
  QCOMPARE(h.prompter.dialogsRun().size(), 1);
  QVERIFY(!h.dir.Exists("web/index.html"));
  QVERIFY(h.prompter.confirmations().isEmpty());
}

QTEST_MAIN(PublishSiteTest)
#include "tst_publish_site.moc"
