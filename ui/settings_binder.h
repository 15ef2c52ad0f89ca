// The settings of the window kept between runs: the twenty stored values
// restored once at start-up and saved at close (SaveToReg), the font command
// ("&Fonts...", its dialog FontDialog1 with Apply) and the options "A&uto
// Select" and "Detect &Postit!". The two options that rewrite the snippet
// list belong to its pane.
#pragma once

#include <QFont>
#include <QObject>
#include <memory>

class QFontDialog;
class QMainWindow;
class QSettings;

namespace zup {

class CodeViewPane;
class PacketListPane;
class SnippetListPane;
struct MainMenus;
struct WindowContext;

class SettingsBinder : public QObject {
  Q_OBJECT

 public:
  // Opens the settings store; the contact address is read into the reading
  // state at once.
  SettingsBinder(QMainWindow& window, WindowContext& context, MainMenus& menus,
                 PacketListPane& packets, SnippetListPane& snippets, CodeViewPane& code);
  ~SettingsBinder() override;

  // Applies the stored values in order; at the first that cannot be applied
  // the window gets the design size and the rest keep their design values.
  void Restore();
  void SaveToReg();
  void ChangeFonts();
  // Applies `font` to the visible view (the font dialog's OK and Apply).
  void FontApply(const QFont& font);
  void AutoClick();
  void DetectPostitClick();

 private:
  QFontDialog& FontDialog();
  bool RestoreValues();
  void AddFontApplyButton();

  QMainWindow& window_;
  WindowContext& context_;
  MainMenus& menus_;
  PacketListPane& packets_;
  SnippetListPane& snippets_;
  CodeViewPane& code_;
  std::unique_ptr<QSettings> settings_;
  QFontDialog* FontDialog1 = nullptr;
  // The font dialog starts with its own last font, not the view's.
  QFont fontDialogFont_;
};

}  // namespace zup
