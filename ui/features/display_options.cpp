#include "ui/features/display_options.h"

#include <QAction>
#include <QMenu>
#include <QSettings>

#include "app/settings_store.h"
#include "ui/common/text_codec.h"
#include "ui/main_menus.h"
#include "ui/panes/code_view_pane.h"
#include "ui/panes/packet_list_pane.h"
#include "ui/panes/snippet_list_pane.h"
#include "ui/reader_window.h"
#include "ui/window_context.h"

namespace zup {

namespace {

// A stored value as an integer; `fallback` when missing or not a number.
int StoredInt(const QSettings& s, const char* key, int fallback) {
  const QVariant v = s.value(QLatin1String(key));
  if (!v.isValid()) return fallback;
  bool ok = false;
  const int n = v.toInt(&ok);
  return ok ? n : fallback;
}

}  // namespace

DisplayOptions::DisplayOptions(ReaderWindow& window)
    : QObject(window.context().window), window_(window) {
  setObjectName(QStringLiteral("DisplayOptions"));
  BuildMenu();
  Restore();
}

void DisplayOptions::BuildMenu() {
  QMenu* options = window_.menus().Options1;
  options->addSeparator();
  auto make = [&](const char* name, const QString& caption, const QString& hint) {
    QAction* a = options->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setStatusTip(hint);
    return a;
  };
  dosCharacters_ = make("DOSCharacters1", QStringLiteral("&DOS Characters"),
                        QStringLiteral("Show the characters of DOS code page 437"));
  highlightCode_ = make("HighlightCode1", QStringLiteral("&Highlight Code"),
                        QStringLiteral("Colour the BASIC code and number its lines"));
  for (QAction* a : {dosCharacters_, highlightCode_}) {
    a->setCheckable(true);
    a->setChecked(true);
  }
  zoomIn_ = make("ZoomIn1", QStringLiteral("Zoom &In"), QStringLiteral("Larger code"));
  zoomIn_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  zoomOut_ = make("ZoomOut1", QStringLiteral("Zoom &Out"), QStringLiteral("Smaller code"));
  zoomOut_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
  actualSize_ = make("ActualSize1", QStringLiteral("&Normal Size"),
                     QStringLiteral("Code in the chosen font's size"));
  actualSize_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));

  CodeViewPane& code = window_.codePane();
  connect(dosCharacters_, &QAction::triggered, this, [this] { DOSCharactersClick(); });
  connect(highlightCode_, &QAction::triggered, this, [this] { HighlightCodeClick(); });
  connect(zoomIn_, &QAction::triggered, this, [&code] { code.ZoomBy(1); });
  connect(zoomOut_, &QAction::triggered, this, [&code] { code.ZoomBy(-1); });
  connect(actualSize_, &QAction::triggered, this, [&code] { code.SetZoom(0); });
  connect(&code, &CodeViewPane::zoomChanged, this, [this] { Save(); });
}

void DisplayOptions::Restore() {
  const auto s = OpenSettings();
  dosCharacters_->setChecked(StoredInt(*s, kDosCharactersKey, 1) != 0);
  highlightCode_->setChecked(StoredInt(*s, kHighlightCodeKey, 1) != 0);
  ShowTable();
  window_.codePane().SetHighlighting(highlightCode_->isChecked());
  window_.codePane().SetZoom(StoredInt(*s, kCodeZoomKey, 0));
}

void DisplayOptions::Save() const {
  auto s = OpenSettings();
  s->setValue(QLatin1String(kDosCharactersKey), dosCharacters_->isChecked() ? 1 : 0);
  s->setValue(QLatin1String(kHighlightCodeKey), highlightCode_->isChecked() ? 1 : 0);
  s->setValue(QLatin1String(kCodeZoomKey), window_.codePane().zoom());
  s->sync();
}

void DisplayOptions::DOSCharactersClick() {
  ShowTable();
  Save();
}

void DisplayOptions::HighlightCodeClick() {
  window_.codePane().SetHighlighting(highlightCode_->isChecked());
  Save();
}

// What is shown goes back to its bytes through the table it was shown in.
void DisplayOptions::ShowTable() {
  const TextTable from = DisplayTable();
  const TextTable to = dosCharacters_->isChecked() ? TextTable::Dos : TextTable::Latin1;
  SetDisplayTable(to);
  window_.packetPane().RepaintItems();
  window_.snippetPane().RepaintItems();
  window_.codePane().ShowThroughTable(from, to);
}

void InstallDisplayOptions(ReaderWindow& window) {
  new DisplayOptions(window);
}

}  // namespace zup
