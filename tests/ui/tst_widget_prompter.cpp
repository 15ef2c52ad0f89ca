// The prompter the window uses: its own file choosers carry the names the
// window's design gives them.
#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include "support/fixtures.h"
#include "ui/common/prompter.h"

class WidgetPrompterTest : public QObject {
  Q_OBJECT
 private slots:
  void theOpenFileChooserIsOpenDialog1AndReturnsTheChosenFile();
};

void WidgetPrompterTest::theOpenFileChooserIsOpenDialog1AndReturnsTheChosenFile() {
  fixture::TempDir dir;
  const std::string chosen = dir.Write("HELLO.BAS", "PRINT 1\r\n");
  QWidget parent;
  zup::WidgetPrompter prompter;
  QString seenFilters;
  bool found = false;
  // Answered as a user would: the file's name typed, then Open.
  QTimer::singleShot(0, &parent, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    found = dialog->objectName() == QLatin1String("OpenDialog1");
    seenFilters = dialog->nameFilters().join(QLatin1String(";;"));
    dialog->selectFile(QString::fromStdString(chosen));
    static_cast<QDialog*>(dialog)->accept();  // as the Open button does
  });
  const QString got =
      prompter.OpenFileName(&parent, QStringLiteral("Open"), QString::fromStdString(dir.path()),
                            QStringLiteral("BASIC Code (*.bas);;All files (*)"));
  QVERIFY(found);
  QCOMPARE(seenFilters, QStringLiteral("BASIC Code (*.bas);;All files (*)"));
  QCOMPARE(got, QString::fromStdString(chosen));
}

QTEST_MAIN(WidgetPrompterTest)
#include "tst_widget_prompter.moc"
