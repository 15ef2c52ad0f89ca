// TSearchDlg "Searching...": the progress window of a group search, on top
// of the other windows while the search runs.
#pragma once

#include <QDialog>

#include "core/progress.h"

class QLabel;
class QProgressBar;
class QToolButton;

namespace zup {

class TSearchDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TSearchDlg(QWidget* parent = nullptr);

  // A new run: no matches yet, the lower bar over the folder's packets.
  void Begin(int packetCount, bool allPackets);
  // Shows a report of the run: the packet, its entries, the packet's
  // position (all-packets scope only) and the matches so far.
  void Show(const ProgressReport& report);
  // The stop button seen pressed, or released again.
  void SetStopPressed(bool pressed);

 private:
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QProgressBar* ProgressBar2 = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  bool allPackets_ = true;
};

}  // namespace zup
