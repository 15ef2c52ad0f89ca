// A status bar of fixed-width panels, the last taking the rest of the width.
#pragma once

#include <QList>
#include <QWidget>

class QLabel;

namespace zup {

class StatusBar : public QWidget {
  Q_OBJECT

 public:
  struct PanelSpec {
    int width;  // ignored for the last panel
    Qt::Alignment alignment = Qt::AlignLeft;
  };
  StatusBar(const QList<PanelSpec>& panels, QWidget* parent);

  int panelCount() const { return static_cast<int>(labels_.size()); }
  QString panelText(int panel) const;
  void setPanelText(int panel, const QString& text);
  // The panel's rectangle in the bar's coordinates.
  QRect panelRect(int panel) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void LayoutPanels();
  QList<PanelSpec> specs_;
  QList<QLabel*> labels_;
};

}  // namespace zup
