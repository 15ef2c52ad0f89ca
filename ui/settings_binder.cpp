#include "ui/settings_binder.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <system_error>

#include "app/bytes.h"
#include "app/settings_store.h"
#include "ui/common/view_fonts.h"
#include "ui/main_menus.h"
#include "ui/panes/code_view_pane.h"
#include "ui/panes/packet_list_pane.h"
#include "ui/panes/snippet_list_pane.h"
#include "ui/window_context.h"

namespace zup {

namespace {

// The registry keeps the type of each value; an INI file keeps text only, so
// there a number is any text that reads as one.
bool StoreKeepsTypes() {
#ifdef Q_OS_WIN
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
      if (StoreKeepsTypes()) return std::nullopt;
      bool ok = false;
      n = v.toString().toLongLong(&ok);
      if (!ok) return std::nullopt;
      break;
    }
    default:
      return std::nullopt;
  }
  // The range covers both readings of 32 bits: -1 and 4294967295 both pass, and both become
  // 0xFFFFFFFF once a colour is cast to unsigned.
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::uint32_t>::max())
    return std::nullopt;
  return n;
}

// A missing string reads as empty; one stored with another type fails.
std::optional<QString> StoredString(const QSettings& s, const char* key) {
  const QVariant v = s.value(QLatin1String(key));
  // The caller decides what empty means: RestoreValues refuses an empty directory but takes an
  // empty font name.
  if (!v.isValid()) return QString();
  if (v.typeId() != QMetaType::QString) return std::nullopt;
  return v.toString();
}

// A QFont set up in pixels reports -1 as its point size, so the size then comes from the font
// actually matched.
int PointSizeOf(const QFont& font) {
  return font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
}

// A size of zero or less leaves the font as it was, since QFont does not accept one.
void SetPointSize(QFont& font, std::int64_t size) {
  if (size > 0 && size <= std::numeric_limits<int>::max())
    font.setPointSize(static_cast<int>(size));
}

}  // namespace

SettingsBinder::SettingsBinder(QMainWindow& window, WindowContext& context, MainMenus& menus,
                               PacketListPane& packets, SnippetListPane& snippets,
                               CodeViewPane& code)
    : QObject(&window),
      window_(window),
      context_(context),
      menus_(menus),
      packets_(packets),
      snippets_(snippets),
      code_(code),
      settings_(OpenSettings()),
      fontDialogFont_(QStringLiteral("MS Sans Serif"), 8) {
  context_.reading.contact = Bytes(ContactAddress(*settings_));

  connect(menus_.Fonts1, &QAction::triggered, this, [this] { ChangeFonts(); });
  connect(menus_.AutoSelect1, &QAction::triggered, this, [this] { AutoClick(); });
  connect(menus_.DetectPostit1, &QAction::triggered, this, [this] { DetectPostitClick(); });
}

// Defined here because the header only declares QSettings, and unique_ptr needs the complete type
// to delete it.
SettingsBinder::~SettingsBinder() = default;

void SettingsBinder::Restore() {
  if (RestoreValues()) return;
  // The size goes back to the design's; a restored state stays.
  const Qt::WindowStates state = window_.windowState();
  window_.resize(580, 450);
  window_.setWindowState(state);
}

bool SettingsBinder::RestoreValues() {
  const QSettings& s = *settings_;

  const auto height = StoredInteger(s, "Height");
  if (!height) return false;
  window_.resize(window_.width(), static_cast<int>(*height));
  const auto w = StoredInteger(s, "Width");
  if (!w) return false;
  window_.resize(static_cast<int>(*w), window_.height());
  const auto state = StoredInteger(s, "State");
  if (!state) return false;
  window_.setWindowState(*state != 0 ? Qt::WindowMaximized : Qt::WindowNoState);

  const auto dir = StoredString(s, "Directory");
  if (!dir) return false;
  if (dir->isEmpty()) return false;
  if (context_.reading.ChangeFolder(PathBytes(*dir))) return false;

  // One view's four values: name, height (which sets the size and, for a
  // list, the item height), size, colour.
  struct ViewValues {
    const char* name;
    const char* height;
    const char* size;
    const char* color;
  };
  // Each step is applied as it is read, so that a value that cannot be
  // applied leaves the ones before it in force.
  auto restoreFont = [&](const ViewValues& keys, const std::function<QFont()>& current,
                         const std::function<void(const QFont&)>& apply,
                         const std::function<void(int)>& itemHeight,
                         const std::function<void(std::uint32_t)>& color) {
    QFont font = current();
    const auto name = StoredString(s, keys.name);
    if (!name) return false;
    font.setFamily(*name);
    apply(font);
    const auto h = StoredInteger(s, keys.height);
    if (!h) return false;
    const int sizeOfHeight = FontSizeOfHeight(static_cast<int>(*h));
    SetPointSize(font, sizeOfHeight);
    apply(font);
    if (itemHeight) itemHeight(sizeOfHeight);
    const auto size = StoredInteger(s, keys.size);
    if (!size) return false;
    SetPointSize(font, *size);
    apply(font);
    const auto c = StoredInteger(s, keys.color);
    if (!c) return false;
    color(static_cast<std::uint32_t>(*c));
    return true;
  };
  if (!restoreFont(
          {"LB1_FontName", "LB1_FontHeight", "LB1_FontSize", "LB1_FontColor"},
          [this] { return packets_.listFont(); },
          [this](const QFont& f) { packets_.SetListFontOnly(f); },
          [this](int size) { packets_.SetItemHeightForSize(size); },
          [this](std::uint32_t c) { packets_.SetColorValue(c); }))
    return false;
  if (!restoreFont(
          {"LB2_FontName", "LB2_FontHeight", "LB2_FontSize", "LB2_FontColor"},
          [this] { return snippets_.listFont(); },
          [this](const QFont& f) { snippets_.SetListFontOnly(f); },
          [this](int size) { snippets_.SetItemHeightForSize(size); },
          [this](std::uint32_t c) { snippets_.SetColorValue(c); }))
    return false;
  if (!restoreFont(
          {"RE1_FontName", "RE1_FontHeight", "RE1_FontSize", "RE1_FontColor"},
          [this] { return code_.viewFont(); }, [this](const QFont& f) { code_.SetViewFont(f); }, {},
          [this](std::uint32_t c) { code_.SetColorValue(c); }))
    return false;

  const auto autoSelect = StoredInteger(s, "AutoSelect");
  if (!autoSelect) return false;
  menus_.AutoSelect1->setChecked(*autoSelect != 0);
  context_.reading.state.AutoSelect = menus_.AutoSelect1->isChecked();
  const auto detect = StoredInteger(s, "DetectPostit");
  if (!detect) return false;
  menus_.DetectPostit1->setChecked(*detect != 0);
  const auto recase = StoredInteger(s, "Recase");
  if (!recase) return false;
  menus_.Subjectrecase1->setChecked(*recase != 0);
  const auto extras = StoredInteger(s, "Extras");
  if (!extras) return false;
  menus_.Extras1->setChecked(*extras != 0);
  snippets_.EnableDialectFilters(menus_.Extras1->isChecked());
  return true;
}

void SettingsBinder::SaveToReg() {
  QSettings& s = *settings_;
  s.setValue(QStringLiteral("Height"), window_.height());
  s.setValue(QStringLiteral("Width"), window_.width());
  // A minimized window counts as normal, even when it was maximized before.
  s.setValue(QStringLiteral("State"), window_.isMaximized() && !window_.isMinimized() ? 1 : 0);
  s.setValue(QStringLiteral("Directory"), PathText(context_.reading.folder()));
  auto saveFont = [&](const char* prefix, const QFont& font, std::uint32_t color) {
    const QString p = QLatin1String(prefix);
    const int size = PointSizeOf(font);
    s.setValue(p + QStringLiteral("_FontName"), font.family());
    s.setValue(p + QStringLiteral("_FontHeight"), FontHeightOfSize(size));
    s.setValue(p + QStringLiteral("_FontSize"), size);
    // The colour's bits as a 32-bit integer.
    s.setValue(p + QStringLiteral("_FontColor"), static_cast<qint32>(color));
  };
  saveFont("LB1", packets_.listFont(), packets_.colorValue());
  saveFont("LB2", snippets_.listFont(), snippets_.colorValue());
  saveFont("RE1", code_.viewFont(), code_.colorValue());
  s.setValue(QStringLiteral("AutoSelect"), menus_.AutoSelect1->isChecked() ? 1 : 0);
  s.setValue(QStringLiteral("DetectPostit"), menus_.DetectPostit1->isChecked() ? 1 : 0);
  s.setValue(QStringLiteral("Recase"), menus_.Subjectrecase1->isChecked() ? 1 : 0);
  s.setValue(QStringLiteral("Extras"), menus_.Extras1->isChecked() ? 1 : 0);
  s.sync();
}

QFontDialog& SettingsBinder::FontDialog() {
  // Made at its first use and kept: it lists the fonts of the system, which
  // the window's first paint does not wait for.
  if (!FontDialog1) {
    FontDialog1 = new QFontDialog(&window_);
    FontDialog1->setObjectName(QStringLiteral("FontDialog1"));
    FontDialog1->setOption(QFontDialog::DontUseNativeDialog);
    AddFontApplyButton();
  }
  return *FontDialog1;
}

void SettingsBinder::AddFontApplyButton() {
  auto* buttons = FontDialog1->findChild<QDialogButtonBox*>();
  if (!buttons) return;
  // The Apply role neither accepts nor rejects the dialog, so it stays open while the font is
  // tried. The font is remembered at once and survives a later Cancel.
  QPushButton* apply = buttons->addButton(QDialogButtonBox::Apply);
  apply->setObjectName(QStringLiteral("ApplyButton"));
  connect(apply, &QPushButton::clicked, this, [this] {
    fontDialogFont_ = FontDialog1->currentFont();
    FontApply(fontDialogFont_);
  });
}

void SettingsBinder::ChangeFonts() {
  QFontDialog& dialog = FontDialog();
  dialog.setCurrentFont(fontDialogFont_);
  if (context_.prompter.ExecDialog(dialog) != QDialog::Accepted) return;
  fontDialogFont_ = dialog.currentFont();
  FontApply(fontDialogFont_);
}

void SettingsBinder::FontApply(const QFont& font) {
  if (packets_.isShown()) {
    packets_.SetListFont(font);
  } else if (snippets_.isShown()) {
    snippets_.SetListFont(font);
  } else {
    code_.SetViewFont(font);
  }
}

// The menu items have toggled their own check marks; these follow them.

void SettingsBinder::AutoClick() {
  // Flips the state instead of copying the mark, so the two must agree beforehand; RestoreValues
  // sets them equal.
  context_.reading.state.AutoSelect = !context_.reading.state.AutoSelect;
}

// The check mark is the option: the snippet view reads it.
void SettingsBinder::DetectPostitClick() {}

}  // namespace zup
