// Building the QFont for a framework font description (Graphics, controls).
#pragma once

#include <QFont>
#include <QString>

#include "fw/String.h"

namespace fw::detail {

// Size in font pixels (0 = the application font's size); `unit` as
// Graphics::Unit (pixel and point are the same; inch 72, millimetre 72/25.4).
QFont MakeFont(const String& family, double size, int unit, bool bold, bool italic,
               bool underline);
// The application font's pixel size (12 without a QGuiApplication).
int DefaultFontPixelSize();

// Reads the font configuration on a thread of its own (the program's start),
// and Qt's list of fonts once FontConfigQtReady says Qt's application object
// exists; AwaitFontConfig, called before text is first measured or drawn,
// waits until fontconfig is ready; EndFontConfigReader (the application
// object's end) joins it (FontConfigReader.cpp).
void StartReadingFontConfig();
void FontConfigQtReady();
void AwaitFontConfig();
void EndFontConfigReader();
// Gives the reading thread `work` to do after Qt's list of fonts; only
// before FontConfigQtReady, from the thread that started the reading. False
// when there is no such thread waiting for Qt: `work` is then the caller's.
// Work so given is not done when Qt's application object never comes.
bool ReadAfterFonts(void (*work)());

}  // namespace fw::detail
