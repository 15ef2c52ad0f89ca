// TInstallDlg2: the progress window of an installation: the target folder,
// the step under way and a percentage gauge. Shown without blocking.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

class TInstallDlg2 : public QDialog {
  Q_OBJECT
 public:
  explicit TInstallDlg2(QWidget* parent = nullptr);
  void SetTarget(const QString& folder);  // StaticText2
  void SetLabel(const QString& text);     // Label1
  // Gauge1: `done` of `total` (0 total: empty).
  void SetGauge(qint64 done, qint64 total);

 private:
  QLabel* StaticText1 = nullptr;
  QLabel* StaticText2 = nullptr;
  QLabel* Label1 = nullptr;
  QProgressBar* Gauge1 = nullptr;
};
