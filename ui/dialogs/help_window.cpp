#include "ui/dialogs/help_window.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/common/resources.h"

namespace zup {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  InitResources();
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("ZUP Reader 95 Help"));
  resize(620, 520);

  contents_ = new QPushButton(QStringLiteral("&Contents"), this);
  contents_->setObjectName(QStringLiteral("ContentsButton"));
  back_ = new QPushButton(QStringLiteral("&Back"), this);
  back_->setObjectName(QStringLiteral("BackButton"));
  forward_ = new QPushButton(QStringLiteral("&Forward"), this);
  forward_->setObjectName(QStringLiteral("ForwardButton"));
  // There is no history yet; from the first page on, the browser's two availability signals set
  // these buttons.
  back_->setEnabled(false);
  forward_->setEnabled(false);

  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("HelpBrowser"));
  browser_->setOpenLinks(true);
  // The browser follows links itself, but does not hand external ones to the desktop.
  browser_->setOpenExternalLinks(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents_);
  buttons->addWidget(back_);
  buttons->addWidget(forward_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);

  connect(contents_, &QPushButton::clicked, this,
          [this] { ShowTopic(QStringLiteral("contents")); });
  connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::SourceChanged);
}

QUrl HelpWindow::TopicUrl(const QString& topic) {
  // The browser needs the URL form "qrc:/help/install.html", while QFile in ShowTopic needs
  // ":/help/install.html"; both name the same resource.
  return QUrl(QStringLiteral("qrc:/help/%1.html").arg(topic));
}

void HelpWindow::ShowTopic(const QString& topic) {
  // Set here because the plain-text branch loads no source, so SourceChanged would not record the
  // topic.
  topic_ = topic;
  if (QFile::exists(QStringLiteral(":/help/%1.html").arg(topic))) {
    browser_->setSource(TopicUrl(topic));
  } else {
    browser_->setPlainText(QStringLiteral("There is no help on \"%1\".").arg(topic));
  }
  // A window already open stays where the user put it.
  if (!isVisible()) PlaceBesideOwner();
  show();
  raise();
  activateWindow();
}

// Escape closes the window, as it closes the program's dialogs; the page
// leaves the key to the window.
void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void HelpWindow::PlaceBesideOwner() {
  const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  // With no visible owner to stand beside, the placement is left to the window system.
  if (!owner || !owner->isVisible()) return;
  const QScreen* screen = owner->screen();
  if (!screen) return;
  const QRect free = screen->availableGeometry();
  const QRect main = owner->frameGeometry();
  // The window's frame is not known before it is first shown; the title bar
  // and borders of the owner stand in for its own.
  const QSize frame = size() + (main.size() - owner->size());
  QRect r(QPoint(0, 0), frame);
  // right() is the last column inside a rectangle. An owner at columns 100 to 899 and a help frame
  // 630 wide give 899 + 630 = 1529: on a screen ending at 1919 it goes to column 900. On one
  // ending at 1365 it doesn't fit, nor does the left side (100 - 630 < 0), so it is centred.
  if (main.right() + frame.width() <= free.right()) {
    r.moveTopLeft(QPoint(main.right() + 1, main.top()));  // to the right
  } else if (main.left() - frame.width() >= free.left()) {
    r.moveTopRight(QPoint(main.left() - 1, main.top()));  // to the left
  } else {
    r.moveCenter(free.center());
  }
  // The top is corrected last, so a window taller than the screen keeps its title bar in reach and
  // runs off the bottom.
  r.moveBottom(qMin(r.bottom(), free.bottom()));
  r.moveTop(qMax(r.top(), free.top()));
  move(r.topLeft());
}

void HelpWindow::SourceChanged(const QUrl& url) {
  const QString title = browser_->documentTitle();
  setWindowTitle(title.isEmpty() ? QStringLiteral("ZUP Reader 95 Help") : title);
  const QString file = url.fileName();
  // Five characters are ".html", so "install.html" gives "install".
  if (file.endsWith(QStringLiteral(".html"))) topic_ = file.chopped(5);
}

}  // namespace zup
