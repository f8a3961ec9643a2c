// The layout-file writer: a built report saved as a layout file (.kdf), the
// INI text the report engine's readers and the designer's loader take back.
//
// SaveReportAsText fills a fresh settings store (nothing of an old layout is
// loaded) and writes it in one step: through one temporary file beside the
// target, renamed over it only when everything was written (a link standing
// there is replaced, never written through). On any failure, also an
// exception of a writer or a picture that could not be copied, the old file
// stays as it was and the caller gets false and a message. What interrupted
// saves of the same layout left beside it (their temporary files, and those
// of the temporaries earlier builds wrote) is removed first. A single page
// is written as pg1, so the readers read it back.
//
// A key is written with all values, or when its value differs from what the
// readers take when the key is missing, so a layout saved without all
// values reads back the same.
//
// Folder names: the report's Title and PictureFolder_Extension name folders
// only as one path component (SafePathComponent). With all values, pictures
// are copied into the picture folder; the picture folder beside the file is
// used only when it is a real folder. A layout and its pictures change
// together or not at all: a file of the folder is never replaced. A picture
// goes in under its own name, or "<stem>-2.<ext>", "<stem>-3.<ext>" ... when
// that name holds other bytes (a file there with the same bytes is taken as
// it is), and "filepath" names what it went in as; the new layout file is
// renamed into place only after all of them, and only then are the pictures
// the old file named in the layout's own picture folder and the new one does
// not removed. A failed save removes the pictures it put in; a killed one
// leaves at most new, unnamed files, which a later save of the same picture
// takes. Only a picture is copied: a regular file, not a link (that fails the
// save), within the picture read limit, that begins as a picture and that
// the picture reader takes; of any other file the image names (a layout from
// elsewhere may name any by an absolute or "../" path) no more than its first
// bytes are read, nothing is copied, and "filepath" gives its name as a
// missing picture. "<Title>_Picture" is removed only when it is a real folder
// that holds no picture of the report; links inside it are removed, never
// followed.
#pragma once

#include <cstdint>

#include "fw/FolderItem.h"
#include "fw/Ref.h"
#include "fw/String.h"

class CSettingsIni;
class CQVRReport;
class CQVRGroup;
class CQVRFont;
class CQVRRectangle;
class CQVRText;
class CQVRLine;
class CQVRTriangle;
class CQVRCheckbox;
class CQVROval;
class CQVRImage;
class CQVRRtf;
class CQVRChart;
class CQVRChart_Bars;
class CQVRChart_Lines;
namespace fw {
class Object;
}

// Saves `report` (page 0: all pages, else that page alone) into `file`.
// False, with the reason in *error, when nothing was saved; nil file or
// report touch nothing.
bool SaveReportAsText(const fw::Ref<fw::FolderItem>& file, CQVRReport* report, std::int32_t page, bool allValues,
                      fw::String* error = nullptr);

// The picture folder of the save under way (nil before the first save).
fw::Ref<fw::FolderItem> LayoutPictureFolder();

// The writers of the parts of a layout; `listSection` is the page's element
// list section (pg1.elements), `index` the element's number (3, 3.1 ...).
// WriteReportHeader fills the store with the whole layout; SaveReportAsText
// writes it.
void WriteReportHeader(CSettingsIni& settings, CQVRReport& report, std::int32_t page, bool allValues);
void WriteElement(CSettingsIni& settings, fw::Object* element, const fw::String& listSection,
                  const fw::String& index, bool allValues);
void WriteGroup(CSettingsIni& settings, CQVRGroup& group, const fw::String& listSection, const fw::String& index,
                bool allValues);
void WriteFont(CSettingsIni& settings, const CQVRFont* font, const fw::String& section, bool allValues);
void WriteRectangle(CSettingsIni& s, CQVRRectangle& e, const fw::String& listSection, const fw::String& index,
                    bool allValues);
void WriteText(CSettingsIni& s, CQVRText& e, const fw::String& listSection, const fw::String& index, bool allValues);
void WriteLine(CSettingsIni& s, CQVRLine& e, const fw::String& listSection, const fw::String& index, bool allValues);
void WriteTriangle(CSettingsIni& s, CQVRTriangle& e, const fw::String& listSection, const fw::String& index,
                   bool allValues);
void WriteCheckbox(CSettingsIni& s, CQVRCheckbox& e, const fw::String& listSection, const fw::String& index,
                   bool allValues);
void WriteOval(CSettingsIni& s, CQVROval& e, const fw::String& listSection, const fw::String& index, bool allValues);
void WriteImage(CSettingsIni& s, CQVRImage& e, const fw::String& listSection, const fw::String& index,
                bool allValues);
void WriteRtf(CSettingsIni& s, CQVRRtf& e, const fw::String& listSection, const fw::String& index, bool allValues);
void WriteChart(CSettingsIni& s, CQVRChart& e, const fw::String& listSection, const fw::String& index,
                bool allValues);
void WriteChartBars(CSettingsIni& s, CQVRChart_Bars& e, const fw::String& listSection, const fw::String& index,
                    bool allValues);
void WriteChartLines(CSettingsIni& s, CQVRChart_Lines& e, const fw::String& listSection, const fw::String& index,
                     bool allValues);
