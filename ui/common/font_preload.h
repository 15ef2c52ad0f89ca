// The system's fonts, read on a thread of their own while the window is
// built: the first control that measures its text needs Qt's font database,
// and filling it (the font configuration's files, then every installed font)
// is the longest single step before the window's first paint. The thread
// then asks for the session bus, which the first control made waits for.
#pragma once

namespace zup {

// Reads the font configuration; called before the application object, so
// that the reading overlaps its connection to the display. Later calls do
// nothing.
void StartFontPreload();

// Has the thread go on to fill Qt's font database (the application object
// exists); starts it if StartFontPreload was not called. Once per process.
void ContinueFontPreload();

// Waits for the thread: before the application object goes away.
void FinishFontPreload();

// Returns once Qt's font database is filled, or at once when no thread is
// filling it: for other work of the start-up that would slow it down.
void AwaitFontPreload();

}  // namespace zup
