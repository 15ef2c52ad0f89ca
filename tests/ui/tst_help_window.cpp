// The help window: each topic opens its own page, and no link is broken.
#include <QFile>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include "ui/dialogs/help_window.h"

// Opens the help window on its topics and checks the page, the title and the links of each, then
// how the topic follows navigation and where the window stands on screen. A topic is the base name
// of a page in the program's Qt resources, so "install" shows install.html. ShowTopic loads the
// page and shows the window in one call, and the tests look inside through the text browser it
// contains.
class HelpWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void opensEachTopic_data();
  void opensEachTopic();
  void linksLeadToPagesThatExist_data();
  void linksLeadToPagesThatExist();
  void followingALinkChangesTheTopic();
  void aTopicWithoutAPageSaysSo();
  void standsBesideItsOwnerAndEscapeClosesIt();
};

namespace {

QTextBrowser* Browser(zup::HelpWindow& window) {
  // A missing browser ends the whole test program, so callers can use the pointer without a check
  // of their own.
  auto* browser = window.findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
  if (!browser) qFatal("no browser");
  return browser;
}

QStringList Links(const QTextDocument& document) {
  QStringList links;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      // An anchor can also be a mere target with a name and no reference; those are passed over.
      // One link may be split into several fragments where its format changes, which is why
      // duplicates are removed at the end.
      const QTextCharFormat format = it.fragment().charFormat();
      if (format.isAnchor() && !format.anchorHref().isEmpty()) links << format.anchorHref();
    }
  links.removeDuplicates();
  return links;
}

}  // namespace

void HelpWindowTest::opensEachTopic_data() {
  QTest::addColumn<QString>("topic");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("phrase");
  // The phrase is text from the body of the page, so a page with the right title but no content
  // would fail.
  QTest::newRow("contents") << "contents"
                            << "ZUP Reader 95 Help: Contents"
                            << "Select Snippet";
  QTest::newRow("install") << "install"
                           << "ZUP Reader 95 Help: Installing bundles"
                           << "Delete after installation";
  QTest::newRow("addcode") << "addcode"
                           << "ZUP Reader 95 Help: Adding a snippet to a packet"
                           << "Extracted Name:";
}

void HelpWindowTest::opensEachTopic() {
  QFETCH(QString, topic);
  QFETCH(QString, title);
  QFETCH(QString, phrase);
  zup::HelpWindow window;
  QCOMPARE(window.objectName(), QStringLiteral("HelpWindow"));
  window.ShowTopic(topic);
  QVERIFY(window.isVisible());
  QCOMPARE(window.Topic(), topic);
  QTextBrowser* browser = Browser(window);
  QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/help/%1.html").arg(topic)));
  QCOMPARE(browser->documentTitle(), title);
  // The window takes its title from the page that is loaded, so the two must agree.
  QCOMPARE(window.windowTitle(), title);
  QVERIFY(browser->toPlainText().contains(phrase));
}

void HelpWindowTest::linksLeadToPagesThatExist_data() {
  QTest::addColumn<QString>("topic");
  QTest::newRow("contents") << "contents";
  QTest::newRow("install") << "install";
  QTest::newRow("addcode") << "addcode";
}

void HelpWindowTest::linksLeadToPagesThatExist() {
  QFETCH(QString, topic);
  zup::HelpWindow window;
  window.ShowTopic(topic);
  QTextBrowser* browser = Browser(window);
  const QStringList links = Links(*browser->document());
  QVERIFY(!links.isEmpty());
  QStringList otherPages;
  for (const QString& link : links) {
    // Links are relative to the page they stand on. One that consists only of an anchor resolves
    // to the same page with a fragment.
    const QUrl target = browser->source().resolved(QUrl(link));
    QCOMPARE(target.scheme(), QStringLiteral("qrc"));
    // QFile reaches resources by a path with a leading colon, so the path /help/install.html is
    // looked up as :/help/install.html.
    QVERIFY2(QFile::exists(QLatin1Char(':') + target.path()), qPrintable(link));
    if (target.path() != browser->source().path()) otherPages << target.path();
    if (target.hasFragment()) {
      // The anchor is on the page it names.
      QFile page(QLatin1Char(':') + target.path());
      QVERIFY(page.open(QIODevice::ReadOnly));
      // The raw HTML is searched for a name attribute in double quotes; a target marked with an id
      // attribute instead would not be found.
      QVERIFY2(page.readAll().contains("name=\"" + target.fragment().toLatin1() + "\""),
               qPrintable(link));
    }
  }
  // Several links to different anchors of one page count as one page.
  otherPages.removeDuplicates();
  QCOMPARE(otherPages.size(), 2);  // each page leads to the two others
}

void HelpWindowTest::followingALinkChangesTheTopic() {
  zup::HelpWindow window;
  window.ShowTopic(QStringLiteral("contents"));
  QTextBrowser* browser = Browser(window);
  // This loads the page as a followed link would, without ShowTopic, so Topic() has to be taken
  // from the page on show and not from the last request.
  browser->setSource(browser->source().resolved(QUrl(QStringLiteral("install.html"))));
  QCOMPARE(window.Topic(), QStringLiteral("install"));
  QVERIFY(browser->isBackwardAvailable());
  browser->backward();
  QCOMPARE(window.Topic(), QStringLiteral("contents"));
}

void HelpWindowTest::aTopicWithoutAPageSaysSo() {
  zup::HelpWindow window;
  window.ShowTopic(QStringLiteral("nosuchtopic"));
  QVERIFY(window.isVisible());
  QCOMPARE(Browser(window)->toPlainText(), QStringLiteral("There is no help on \"nosuchtopic\"."));
}

// Opened from a window, help stands beside it, not over it; a window at the
// screen's right edge has it on its left.
void HelpWindowTest::standsBesideItsOwnerAndEscapeClosesIt() {
  QWidget owner;
  owner.resize(150, 300);
  owner.move(0, 0);
  owner.show();
  QVERIFY(QTest::qWaitForWindowExposed(&owner));
  // The owner deletes the help window when it goes out of scope, so the test does not delete it.
  auto* help = new zup::HelpWindow(&owner);
  help->ShowTopic(QStringLiteral("contents"));
  QVERIFY(help->isVisible());
  QVERIFY(!help->frameGeometry().intersects(owner.frameGeometry()));
  QVERIFY(help->frameGeometry().left() > owner.frameGeometry().right());

  help->activateWindow();
  // The key is sent to the native window and from there to the widget with the focus, so the
  // window has to be active first.
  QVERIFY(QTest::qWaitForWindowActive(help));
  QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
  QVERIFY(!help->isVisible());

  const QRect screen = owner.screen()->availableGeometry();
  // QRect::right() is the last column inside the rectangle, hence the 1. On a screen with columns
  // 0 to 1919, an owner with a frame 150 wide goes to 1770 and ends exactly at 1919.
  owner.move(screen.right() - owner.frameGeometry().width() + 1, 0);
  // The same window, hidden by Escape, is shown again and must work out its place anew from where
  // the owner is now.
  help->ShowTopic(QStringLiteral("install"));
  QVERIFY(!help->frameGeometry().intersects(owner.frameGeometry()));
  QVERIFY(help->frameGeometry().right() < owner.frameGeometry().left());
}

QTEST_MAIN(HelpWindowTest)
#include "tst_help_window.moc"
