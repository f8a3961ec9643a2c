// Layer-internal access to a Picture's pixels.
#pragma once

#include <QImage>
#include <functional>

#include "fw/Picture.h"

namespace fw::detail {

// The picture's own pixels (mask not applied). Format ARGB32_Premultiplied.
QImage& ImageOf(Picture& p);
const QImage& ImageOf(const Picture& p);

// The picture as it shows: mask and Transparent applied (ARGB32_Premultiplied).
QImage ComposedImage(const Picture& p);

// A picture taking over `image` (converted to ARGB32_Premultiplied); depth
// 32 when it has alpha, else 24; 72 dpi.
Ref<Picture> PictureFromImage(const QImage& image);

// Folder searched by Picture::FromResource (default: the bundle's images).
void SetResourceFolder(const String& folder);

// The first picture read in a process has Qt look through the image plugins
// of the system (their descriptions, not the plugins themselves), about a
// millisecond: the program's application object has a thread do it once
// Qt's application object exists (the font reader's, after the fonts, when
// there are only two processors), and joins it when it goes. Called before
// FontConfigQtReady.
void StartReadingImageFormats();
void EndReadingImageFormats();
// Has the thread that reads the list do `work` (on that thread) once it has
// read it; false when no thread is to read it (not started, done, none to
// spare), and then `work` is left to the caller.
bool AfterImageFormats(std::function<void()> work);

}  // namespace fw::detail
