// The reader's help: the HTML pages under ":/help/" shown in a window of
// their own, with links between them.
#pragma once

#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;
class QUrl;

namespace zup {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows the page ":/help/<topic>.html" ("contents", "install", "addcode")
  // and brings the window to the front; opened anew, it stands beside the
  // window that owns it (right, else left, else centred on the screen).
  // Escape closes it. A topic without a page shows a line saying so.
  void ShowTopic(const QString& topic);

  // The topic shown last; empty before the first.
  QString Topic() const { return topic_; }

  static QUrl TopicUrl(const QString& topic);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void PlaceBesideOwner();
  void SourceChanged(const QUrl& url);

  QTextBrowser* browser_ = nullptr;
  QPushButton* contents_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* forward_ = nullptr;
  QString topic_;
};

}  // namespace zup
