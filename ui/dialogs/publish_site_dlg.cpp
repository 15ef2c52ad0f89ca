#include "ui/dialogs/publish_site_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPublishSiteDlg::TPublishSiteDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("TPublishSiteDlg"));
  setWindowTitle(QStringLiteral("Publish as Website"));
  setModal(true);
  FolderLabel = new QLabel(this);
  FolderLabel->setObjectName(QStringLiteral("FolderLabel"));
  FolderLabel->setTextFormat(Qt::PlainText);
  TitleLabel = new QLabel(QStringLiteral("&Title:"), this);
  TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
  TitleEdit = new QLineEdit(this);
  TitleEdit->setObjectName(QStringLiteral("TitleEdit"));
  TitleEdit->setMinimumWidth(320);
  TitleLabel->setBuddy(TitleEdit);
  PublishBtn = new QPushButton(QStringLiteral("&Publish"), this);
  PublishBtn->setObjectName(QStringLiteral("PublishBtn"));
  PublishBtn->setDefault(true);
  connect(PublishBtn, &QPushButton::clicked, this, &QDialog::accept);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setAutoDefault(false);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

  auto* row = new QHBoxLayout;
  row->addWidget(TitleLabel);
  row->addWidget(TitleEdit);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(PublishBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FolderLabel);
  layout->addLayout(row);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TPublishSiteDlg::Prepare(const QString& shownFolder, const QString& title) {
  FolderLabel->setText(QStringLiteral("Into: ") + shownFolder);
  TitleEdit->setText(title);
  TitleEdit->selectAll();
}

QString TPublishSiteDlg::Title() const {
  return TitleEdit->text();
}

void TPublishSiteDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  TitleEdit->setFocus();
}
