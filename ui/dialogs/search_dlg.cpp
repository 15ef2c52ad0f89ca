#include "ui/dialogs/search_dlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "ui/common/text_codec.h"

namespace zup {

namespace {

// Progress bars take int, so larger counts stop at its maximum: 3000000000 becomes 2147483647
// instead of turning negative.
int Clamped(std::uint64_t v) {
  return static_cast<int>(std::min<std::uint64_t>(v, std::numeric_limits<int>::max()));
}

}  // namespace

TSearchDlg::TSearchDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("TSearchDlg"));
  setWindowTitle(QStringLiteral("Searching..."));
  setModal(false);

  auto label = [this](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  Label1 = label("Label1", QStringLiteral("Searching:"));
  Label2 = label("Label2", QString());
  // Room for twelve wide letters, so that the window need not change its width with each ordinary
  // label.
  Label2->setMinimumWidth(Label2->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 12);
  Label3 = label("Label3", QStringLiteral("Matches Found:"));
  Label4 = label("Label4", QStringLiteral("0"));
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar2 = new QProgressBar(this);
  ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
  for (QProgressBar* b : {ProgressBar1, ProgressBar2}) {
    b->setTextVisible(false);
    b->setMinimumWidth(260);
    // A range of 0 to 0 is Qt's busy state, used until the first report brings a total.
    b->setRange(0, 0);
    b->setValue(0);
  }
  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("Press left/right mouse button to stop"));
  // The button never takes the keyboard focus and has no click handler here; SetStopPressed only
  // changes its look.
  SpeedButton1->setFocusPolicy(Qt::NoFocus);

  auto* grid = new QGridLayout;
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Label2, 0, 1);
  grid->addWidget(ProgressBar1, 1, 0, 1, 2);
  grid->addWidget(ProgressBar2, 2, 0, 1, 2);
  grid->addWidget(Label3, 3, 0);
  grid->addWidget(Label4, 3, 1);
  auto* all = new QVBoxLayout(this);
  all->addLayout(grid);
  all->addWidget(SpeedButton1, 0, Qt::AlignHCenter);
}

void TSearchDlg::Begin(int packetCount, bool allPackets) {
  allPackets_ = allPackets;
  Label2->clear();
  Label4->setText(QStringLiteral("0"));
  ProgressBar1->setRange(0, 0);
  ProgressBar1->setValue(0);
  // Positions count from 0, so five packets give 0 to 4. The lower limit keeps a count of 0 from
  // making the maximum -1.
  ProgressBar2->setRange(0, std::max(0, packetCount - 1));
  ProgressBar2->setValue(0);
  SetStopPressed(false);
}

void TSearchDlg::Show(const ProgressReport& r) {
  Label2->setText(ToDisplay(r.label));
  // The range goes first, because QProgressBar ignores a value outside its current range. For the
  // same reason the done count is held to the total.
  ProgressBar1->setRange(0, Clamped(r.total));
  ProgressBar1->setValue(Clamped(std::min(r.done, r.total)));
  // In a single-packet search the lower bar stays as Begin left it.
  if (allPackets_) ProgressBar2->setValue(Clamped(r.partsDone));
  Label4->setText(QString::number(r.found));
}

void TSearchDlg::SetStopPressed(bool pressed) {
  SpeedButton1->setDown(pressed);
}

}  // namespace zup
