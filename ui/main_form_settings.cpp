// TForm1's settings: the twenty stored values, restored once at start-up and
// saved at close; the font command and the four option commands.
#include <QAction>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <system_error>

#include "core/list_ops.h"
#include "ui/busy_cursor.h"
#include "app/bytes.h"
#include "ui/current_folder.h"
#include "ui/item_list_model.h"
#include "ui/item_list_view.h"
#include "ui/list_delegates.h"
#include "ui/main_form.h"
#include "ui/prompter.h"
#include "ui/view_fonts.h"

namespace zup {

namespace {

// The registry keeps the type of each value; an INI file keeps text only, so
// there a number is any text that reads as one.
bool StoreKeepsTypes() {
#ifdef Q_OS_WIN
  // StoredInteger uses this to decide whether text may count as a number.
  return true;
#else
  return false;
#endif
}

// A 32-bit value (signed, or unsigned as colours may be stored); nullopt
// when missing or not stored as an integer.
std::optional<std::int64_t> StoredInteger(const QSettings& s, const char* key) {
  const QVariant v = s.value(QLatin1String(key));
  if (!v.isValid()) return std::nullopt;
  std::int64_t n = 0;
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      n = v.toLongLong();
      break;
    case QMetaType::QString: {
      // Text in a typed store is a value of the wrong type. In an INI file it must convert as a
      // whole: "12" passes, "12px" does not.
      if (StoreKeepsTypes()) return std::nullopt;
      bool ok = false;
      n = v.toString().toLongLong(&ok);
      if (!ok) return std::nullopt;
      break;
    }
    default:
      return std::nullopt;
  }
  // The range joins signed and unsigned 32-bit values, from -2147483648 to 4294967295. Callers
  // cast the result to the type they need.
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::uint32_t>::max())
    return std::nullopt;
  return n;
}

// A missing string reads as empty; one stored with another type fails.
std::optional<QString> StoredString(const QSettings& s, const char* key) {
  const QVariant v = s.value(QLatin1String(key));
  if (!v.isValid()) return QString();
  // An INI value edited by hand with unquoted commas is read by QSettings as a string list, and so
  // fails here too.
  if (v.typeId() != QMetaType::QString) return std::nullopt;
  return v.toString();
}

// pointSize() is -1 for a font sized in pixels; QFontInfo then gives the point size of the font
// really used.
int PointSizeOf(const QFont& font) {
  return font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
}

// A size of zero or less, or one too large for int, leaves the font's present size standing.
void SetPointSize(QFont& font, std::int64_t size) {
  if (size > 0 && size <= std::numeric_limits<int>::max())
    font.setPointSize(static_cast<int>(size));
}

}  // namespace

// A failed restore is not rolled back: everything applied before the failing value stays, apart
// from the window size. With "State" missing, for instance, the stored height and width are set
// and then replaced by 580 by 450.
void TForm1::RestoreSettings() {
  if (RestoreValues()) return;
  // The size goes back to the design's; a restored state stays.
  const Qt::WindowStates state = windowState();
  resize(580, 450);
  setWindowState(state);
}

// Applies each value as soon as it is read and stops at the first one that fails, so the order of
// the reads decides how much survives a damaged store. Later values keep what they had before the
// call.
bool TForm1::RestoreValues() {
  const QSettings& s = *settings_;

  const auto height = StoredInteger(s, "Height");
  if (!height) return false;
  // Height and width are set one at a time, each call keeping the other dimension, because the
  // read between them can fail.
  resize(width(), static_cast<int>(*height));
  const auto w = StoredInteger(s, "Width");
  if (!w) return false;
  resize(static_cast<int>(*w), this->height());
  const auto state = StoredInteger(s, "State");
  if (!state) return false;
  setWindowState(*state != 0 ? Qt::WindowMaximized : Qt::WindowNoState);

  const auto dir = StoredString(s, "Directory");
  if (!dir) return false;
  std::error_code ec;
  // A missing directory arrives here as an empty string and ends the restore, as does a folder
  // that can no longer be entered; the fonts and options below are then not read.
  if (dir->isEmpty()) return false;
  std::filesystem::current_path(PathBytes(*dir), ec);
  if (ec) return false;

  // One view's four values: name, height (which sets the size and, for a
  // list, the item height), size, colour.
  struct ViewValues {
    const char* name;
    const char* height;
    const char* size;
    const char* color;
  };
  // Works in small steps, putting the font back on the view after each, so a failure half way
  // keeps the steps already done. A missing name does not stop it, but a missing number does.
  auto restoreFont = [&](const ViewValues& keys, QWidget* view,
                         const std::function<void(int)>& item, std::uint32_t& color) {
    QFont font = view->font();
    const auto name = StoredString(s, keys.name);
    if (!name) return false;
    font.setFamily(*name);
    view->setFont(font);
    const auto h = StoredInteger(s, keys.height);
    if (!h) return false;
    // The size derived from the height comes first and also fixes the item height. The stored size
    // then overrides it for the font alone, unless that size is zero or negative, when the derived
    // one remains.
    const int sizeOfHeight = FontSizeOfHeight(static_cast<int>(*h));
    SetPointSize(font, sizeOfHeight);
    view->setFont(font);
    // RichEdit1 has no item height and passes an empty function; calling that would throw.
    if (item) item(sizeOfHeight);
    const auto size = StoredInteger(s, keys.size);
    if (!size) return false;
    SetPointSize(font, *size);
    view->setFont(font);
    const auto c = StoredInteger(s, keys.color);
    if (!c) return false;
    // Undoes the signed form in which SaveToReg writes colours: a stored -1 becomes 4294967295
    // again. The assignment must precede ApplyColors, which reads the colour members.
    color = static_cast<std::uint32_t>(*c);
    ApplyColors();
    return true;
  };
  if (!restoreFont(
          {"LB1_FontName", "LB1_FontHeight", "LB1_FontSize", "LB1_FontColor"}, ListBox1,
          [this](int size) {
            SetPacketItemHeight(ItemHeightFor(size, kPacketItemExtra, kPacketItemMinimum));
          },
          lb1Color_))
    return false;
  if (!restoreFont(
          {"LB2_FontName", "LB2_FontHeight", "LB2_FontSize", "LB2_FontColor"}, ListBox2,
          [this](int size) {
            SetSnippetItemHeight(ItemHeightFor(size, kSnippetItemExtra, kSnippetItemMinimum));
          },
          lb2Color_))
    return false;
  if (!restoreFont({"RE1_FontName", "RE1_FontHeight", "RE1_FontSize", "RE1_FontColor"}, RichEdit1,
                   {}, re1Color_))
    return false;

  const auto autoSelect = StoredInteger(s, "AutoSelect");
  if (!autoSelect) return false;
  AutoSelect1->setChecked(*autoSelect != 0);
  // AutoClick flips this flag without looking at the menu item, so the two have to start out
  // equal.
  state_.AutoSelect = AutoSelect1->isChecked();
  const auto detect = StoredInteger(s, "DetectPostit");
  if (!detect) return false;
  DetectPostit1->setChecked(*detect != 0);
  const auto recase = StoredInteger(s, "Recase");
  if (!recase) return false;
  Subjectrecase1->setChecked(*recase != 0);
  const auto extras = StoredInteger(s, "Extras");
  if (!extras) return false;
  Extras1->setChecked(*extras != 0);
  for (QAction* a : {QuickBASICCode1, QBasicCode1, PowerBASICCode1})
    a->setEnabled(Extras1->isChecked());
  return true;
}

// The keys must match those RestoreValues reads. A missing number ends the restore, so a new value
// read in the middle would cut off everything after it for settings saved before it existed;
// reading it last avoids that.
void TForm1::SaveToReg() {
  QSettings& s = *settings_;
  s.setValue(QStringLiteral("Height"), height());
  s.setValue(QStringLiteral("Width"), width());
  // A minimized window counts as normal, even when it was maximized before.
  s.setValue(QStringLiteral("State"), isMaximized() && !isMinimized() ? 1 : 0);
  s.setValue(QStringLiteral("Directory"), PathText(CurrentFolder()));
  auto saveFont = [&](const char* prefix, const QWidget* view, std::uint32_t color) {
    const QString p = QLatin1String(prefix);
    const QFont& font = view->font();
    const int size = PointSizeOf(font);
    s.setValue(p + QStringLiteral("_FontName"), font.family());
    // Height and size both come from the one point size, so the stored pair agrees when it is read
    // back.
    s.setValue(p + QStringLiteral("_FontHeight"), FontHeightOfSize(size));
    s.setValue(p + QStringLiteral("_FontSize"), size);
    // The colour's bits as a 32-bit integer.
    s.setValue(p + QStringLiteral("_FontColor"), static_cast<qint32>(color));
  };
  saveFont("LB1", ListBox1, lb1Color_);
  saveFont("LB2", ListBox2, lb2Color_);
  saveFont("RE1", RichEdit1, re1Color_);
  s.setValue(QStringLiteral("AutoSelect"), AutoSelect1->isChecked() ? 1 : 0);
  s.setValue(QStringLiteral("DetectPostit"), DetectPostit1->isChecked() ? 1 : 0);
  s.setValue(QStringLiteral("Recase"), Subjectrecase1->isChecked() ? 1 : 0);
  s.setValue(QStringLiteral("Extras"), Extras1->isChecked() ? 1 : 0);
  // Writes the values out now instead of leaving it to the event loop, which may not run again at
  // close.
  s.sync();
}

// The delegate gets the height first; laying out the rows before that would use the old one.
void TForm1::SetPacketItemHeight(int height) {
  packetDelegate_->setItemHeight(height);
  ListBox1->doItemsLayout();
}

void TForm1::SetSnippetItemHeight(int height) {
  snippetDelegate_->setItemHeight(height);
  ListBox2->doItemsLayout();
}

void TForm1::ApplyColors() {
  packetDelegate_->setTextColor(ColorOfValue(lb1Color_, ListBox1->palette()));
  snippetDelegate_->setTextColor(ColorOfValue(lb2Color_, ListBox2->palette()));
  QPalette pal = RichEdit1->palette();
  const QColor code = ColorOfValue(re1Color_, pal);
  // Only the active and inactive groups take the colour; disabled text keeps the palette's own.
  pal.setColor(QPalette::Active, QPalette::Text, code);
  pal.setColor(QPalette::Inactive, QPalette::Text, code);
  RichEdit1->setPalette(pal);
  // The lists are painted by their delegates, and a new delegate colour does not repaint a view by
  // itself.
  ListBox1->viewport()->update();
  ListBox2->viewport()->update();
}

// An Apply button reports a click without accepting the dialog, so a font can be tried while the
// dialog stays open. If the dialog has no button box, the button is simply left out.
void TForm1::AddFontApplyButton() {
  auto* buttons = FontDialog1->findChild<QDialogButtonBox*>();
  if (!buttons) return;
  QPushButton* apply = buttons->addButton(QDialogButtonBox::Apply);
  apply->setObjectName(QStringLiteral("ApplyButton"));
  connect(apply, &QPushButton::clicked, this, [this] {
    fontDialogFont_ = FontDialog1->currentFont();
    FontApply(fontDialogFont_);
  });
}

// Cancel leaves fontDialogFont_ at the last font applied or accepted, and the next call opens with
// it.
void TForm1::ChangeFonts() {
  FontDialog1->setCurrentFont(fontDialogFont_);
  if (prompter_.ExecDialog(*FontDialog1) != QDialog::Accepted) return;
  fontDialogFont_ = FontDialog1->currentFont();
  FontApply(fontDialogFont_);
}

// Changes only the view that is showing; the code view takes the font when both lists are hidden.
// The lists also need a new item height to fit the size.
void TForm1::FontApply(const QFont& font) {
  const int size = PointSizeOf(font);
  if (!ListBox1->isHidden()) {
    ListBox1->setFont(font);
    SetPacketItemHeight(ItemHeightFor(size, kPacketItemExtra, kPacketItemMinimum));
  } else if (!ListBox2->isHidden()) {
    ListBox2->setFont(font);
    SetSnippetItemHeight(ItemHeightFor(size, kSnippetItemExtra, kSnippetItemMinimum));
  } else {
    RichEdit1->setFont(font);
  }
}

// The menu item has toggled its own check mark; these follow it.

void TForm1::AutoClick() {
  state_.AutoSelect = !state_.AutoSelect;
}

// Nothing to do on the click: the check mark is itself the setting, and SaveToReg reads it from
// there.
void TForm1::DetectPostitClick() {}

// Rewrites the subjects of the loaded entries without opening the packet again, so a filtered or
// sorted list keeps its contents.
void TForm1::SubjCaseClick() {
  if (currentPacket_.empty()) return;
  const BusyCursor busy;
  std::vector<ListItem> items = snippets_->items();
  RecaseSubjects(items, Subjectrecase1->isChecked());
  snippets_->rewriteItems(std::move(items));
}

void TForm1::ExtrasClick1() {
  const bool on = Extras1->isChecked();
  // The dialect filters are disabled without the extras, so the choice returns to index order,
  // which the reload below then provides.
  if (!on) CheckSortChoice(Index1);
  for (QAction* a : {QuickBASICCode1, QBasicCode1, PowerBASICCode1}) a->setEnabled(on);
  ListBox2->viewport()->update();
  if (currentPacket_.empty()) return;
  snippets_->clear();
  LoadSnippetList(currentPacket_, !New1->isChecked());
}

}  // namespace zup
