// The drawing of the snippet list: each column's text stays within its
// column, also with a font much larger than the design's.
#include <QFont>
#include <QImage>
#include <QTest>

#include "core/list_item.h"
#include "core/records.h"
#include "ui/common/list_columns.h"
#include "ui/common/list_pictures.h"
#include "ui/common/text_codec.h"
#include "ui/widgets/item_list_model.h"
#include "ui/widgets/item_list_view.h"
#include "ui/widgets/list_delegates.h"

using namespace zup;

class ListDelegatesTest : public QObject {
  Q_OBJECT
 private slots:
  void textStaysInItsColumn_data();
  void textStaysInItsColumn();
};

namespace {

// A snippet-list entry with long texts in every column.
std::string Entry() {
  std::string e = BlankRecord(list_entry::kSize);
  PutField(e, list_entry::Sequence, "0001");
  PutField(e, list_entry::Subject, std::string(31, 'W'));
  PutField(e, list_entry::Author, std::string(31, 'M'));
  PutField(e, list_entry::LineCount, "9999");
  PutField(e, list_entry::FlagQB, "1");
  PutField(e, list_entry::FlagQBasic, "1");
  PutField(e, list_entry::FlagPB, "1");
  PutField(e, list_entry::PacketName, "GRAPHICS.ZUP");
  return e;
}

// Whether any pixel of columns [from, to) differs from the background; the
// top and bottom rows are left out, where the focused item has its frame.
bool Drawn(const QImage& image, int from, int to, QRgb background) {
  for (int x = from; x < to && x < image.width(); ++x)
    for (int y = 1; y + 1 < image.height(); ++y)
      if (image.pixel(x, y) != background) return true;
  return false;
}

}  // namespace

void ListDelegatesTest::textStaysInItsColumn_data() {
  QTest::addColumn<int>("pointSize");
  QTest::newRow("the design's 9 pt") << 9;
  QTest::newRow("a large 28 pt") << 28;
}

void ListDelegatesTest::textStaysInItsColumn() {
  QFETCH(int, pointSize);
  Pictures pictures;
  pictures.Load();
  ItemListModel model;
  model.setItems({ListItem{Entry(), Picture::None}});
  ItemListView view;
  view.setModel(&model);
  auto* delegate = new SnippetItemDelegate(
      pictures, pointSize + 6, [] { return false; }, &view);
  view.setItemDelegate(delegate);
  view.setFont(QFont(QStringLiteral("Arial"), pointSize));
  view.setFrameShape(QFrame::NoFrame);
  view.resize(700, pointSize + 6);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  const QImage image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb background = view.palette().color(QPalette::Base).rgb();

  // Between each text's column end and the next text's start nothing is
  // drawn: the subject stops at the contributor's column, the contributor
  // at the line count's; the texts themselves are there.
  const SnippetColumn& subject = kSnippetColumns[1];
  const SnippetColumn& author = kSnippetColumns[2];
  const SnippetColumn& lines = kSnippetColumns[3];
  QVERIFY(Drawn(image, subject.textX, author.left, background));
  QVERIFY(!Drawn(image, author.left, author.textX, background));
  QVERIFY(Drawn(image, author.textX, lines.left, background));
  QVERIFY(!Drawn(image, lines.left, lines.textX, background));
  // Without Extras no dialect picture is drawn: the line count ends at the
  // "QB" column and nothing follows until the packet name.
  QVERIFY(!Drawn(image, kSnippetColumns[4].left, kSnippetColumns[7].textX, background));
  QVERIFY(Drawn(image, kSnippetColumns[7].textX, image.width(), background));
}

QTEST_MAIN(ListDelegatesTest)
#include "tst_list_delegates.moc"
