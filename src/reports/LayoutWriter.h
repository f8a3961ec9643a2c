// The layout-file writer: a built report saved as a layout file (.kdf), the
// INI text the report engine's readers and the designer's loader take back.
//
// SaveReportAsText fills a fresh settings store on a new temporary file
// beside the target (nothing of an old layout is loaded) and renames it over
// the target only when everything was written and saved; on any failure,
// also an exception of a writer or a picture that could not be copied, the
// old file stays as it was, the temporary file is removed and the caller
// gets false and a message. A single page is written as pg1, so the readers
// read it back.
//
// A key is written with all values, or when its value differs from what the
// readers take when the key is missing, so a layout saved without all
// values reads back the same.
//
// Folder names: the report's Title and PictureFolder_Extension name folders
// only as one path component (SafePathComponent). With all values, pictures
// are copied into the picture folder (regular files only, under their own
// name, never through a link); the picture folder beside the file is used
// only when it is a real folder. "<Title>_Picture" is removed only when it
// is a real folder that holds no picture of the report; links inside it are
// removed, never followed.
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
// WriteReportHeader returns the result of its save.
int WriteReportHeader(CSettingsIni& settings, CQVRReport& report, std::int32_t page, bool allValues);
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
