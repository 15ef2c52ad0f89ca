// The display options after the designed items of "&Options", behind a
// separator: the DOS characters (the table that shows a packet's bytes),
// highlighted code, and the code view's zoom, remembered in the settings
// store beside the designed values.
#pragma once

#include <QObject>

class QAction;

namespace zup {

class ReaderWindow;

// The settings store's names of the three values.
inline constexpr const char* kDosCharactersKey = "DOSCharacters";
inline constexpr const char* kHighlightCodeKey = "HighlightCode";
inline constexpr const char* kCodeZoomKey = "CodeZoom";

class DisplayOptions : public QObject {
  Q_OBJECT

 public:
  explicit DisplayOptions(ReaderWindow& window);

  void DOSCharactersClick();
  void HighlightCodeClick();

 private:
  void BuildMenu();
  void Restore();
  void Save() const;
  // Shows every text from a packet again through the table the option names.
  void ShowTable();

  ReaderWindow& window_;
  QAction* dosCharacters_ = nullptr;  // DOSCharacters1
  QAction* highlightCode_ = nullptr;  // HighlightCode1
  QAction* zoomIn_ = nullptr;         // ZoomIn1
  QAction* zoomOut_ = nullptr;        // ZoomOut1
  QAction* actualSize_ = nullptr;     // ActualSize1
};

void InstallDisplayOptions(ReaderWindow& window);

}  // namespace zup
