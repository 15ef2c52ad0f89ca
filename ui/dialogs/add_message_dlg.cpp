#include "ui/dialogs/add_message_dlg.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/bytes.h"
#include "ops/authoring/add_snippet.h"

namespace zup {

TAddMessageDlg::TAddMessageDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("TAddMessageDlg"));
  setWindowTitle(QStringLiteral("Verification..."));
  setModal(true);

  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  auto* grid = new QGridLayout;
  const char* captions[] = {"Adding to:", "The file:", "Size:", "Mode:", "Postit:", "Errors:"};
  QLabel** values[] = {&Label7, &Label8, &Label9, &Label10, &Label11, &Label12};
  for (int i = 0; i < 6; ++i) {
    auto* caption = new QLabel(QLatin1String(captions[i]), this);
    caption->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    auto* value = new QLabel(this);
    value->setObjectName(QStringLiteral("Label%1").arg(i + 7));
    value->setFont(fixed);
    value->setTextFormat(Qt::PlainText);
    value->setMinimumWidth(260);
    *values[i] = value;
    grid->addWidget(caption, i, 0, Qt::AlignRight);
    grid->addWidget(value, i, 1);
  }

  OKBtn = new QPushButton(QStringLiteral("Continue"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  PostitBtn = new QPushButton(QStringLiteral("Store as &Postit!"), this);
  PostitBtn->setObjectName(QStringLiteral("PostitBtn"));
  PostitBtn->setAutoDefault(false);
  PostitBtn->setToolTip(
      QStringLiteral("Add the file as Postit! code, which gives it back byte for byte"));
  connect(PostitBtn, &QPushButton::clicked, this, [this] { done(kStoreAsPostit); });
  CancelBtn = new QPushButton(QStringLiteral("Abort"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setAutoDefault(false);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  DecodeBtn = new QPushButton(QStringLiteral("Add &Decoded"), this);
  DecodeBtn->setObjectName(QStringLiteral("DecodeBtn"));
  DecodeBtn->setAutoDefault(false);
  DecodeBtn->setToolTip(QStringLiteral("Add the BASIC text the binary save decodes to"));
  DecodeBtn->hide();
  connect(DecodeBtn, &QPushButton::clicked, this, [this] { done(kAddDecoded); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(DecodeBtn);
  buttons->addWidget(OKBtn);
  buttons->addWidget(PostitBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAddMessageDlg::Show(const authoring::AddCheck& c) {
  Label7->setText(Latin1(c.addingTo));
  Label8->setText(Latin1(c.file));
  Label9->setText(Latin1(c.size));
  Label10->setText(Latin1(c.decoded.empty() ? c.mode : c.decoded));
  DecodeBtn->setVisible(!c.canContinue && c.mode == "Binary (Quick Save)");
  Label11->setText(Latin1(c.postit));
  Label12->setText(Latin1(c.errors));
  OKBtn->setEnabled(c.canContinue);
  PostitBtn->setVisible(c.postit == "USE IT!" && !c.asPostit);
  OKBtn->setDefault(c.canContinue);
  CancelBtn->setDefault(!c.canContinue);
}

}  // namespace zup
