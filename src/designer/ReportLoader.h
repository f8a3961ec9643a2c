// Layout files (.kdf) read for the report designer: a CQVRReport whose
// pages hold editable designer elements (CQVR*_Builder) or, for a caller
// that asks for them, the plain print elements.
//
// The file is read once, as Windows-1252 text, through a CSettingsIni store
// (only a regular file of at most kdf::kFileLimit bytes: see KdfFileCheck);
// the keys, their defaults, the element kinds taken and the numbered
// sections walked are the report engine's (reports/LayoutReading.h), so the
// designer shows what the engine prints. A file whose first line does not
// begin with "[report" (case ignored; nothing may stand before the bracket)
// gives no report; every missing key takes its default. Nothing is shown to
// the user; the load's progress lines go to the engine's log.
//
// Pictures of image elements: a path that begins with "[" is a data field
// and kept; a path with a folder part is kept as stored, a relative one
// taken against the layout's folder; a bare name lies in the picture folder
// (the layout's folder, or beside it the folder named after the layout, a
// blank and the report's one-component picture folder extension).
//
// Loads run on the main thread, one at a time (the loader keeps the picture
// folder of the last load).
#pragma once

#include <cstdint>

#include "fw/FolderItem.h"
#include "fw/Ref.h"
#include "fw/String.h"

class CQVRReport;
class CSettings;

// A new report from the file; nil for nil or a file that fails KdfFileCheck.
// forDesigner true makes the designer's element classes.
fw::Ref<CQVRReport> LoadReportForDesigner(const fw::Ref<fw::FolderItem>& file, bool forDesigner);
// Fills the report from the file; sets it to nil when the file fails the
// check; nothing for a nil file or report.
void LoadReportFileIntoReport(const fw::Ref<fw::FolderItem>& file, fw::Ref<CQVRReport>& report, bool forDesigner);
// True when the file is a regular file of at most kdf::kFileLimit bytes
// whose first line begins with "[report" (case ignored, not trimmed: a blank
// or byte-order mark before it fails). A folder, device or pipe is no
// layout, and a larger file is not read (the store reads it within that
// limit, too).
bool KdfFileCheck(const fw::Ref<fw::FolderItem>& file);
// Header and pages from a store into the report (nothing for nil).
void LoadReportDefinition(CSettings* settings, const fw::Ref<CQVRReport>& report, bool forDesigner);
// One page section ("pg<n>") with its elements; nothing when it is missing.
void LoadReportPage(CSettings* settings, const fw::Ref<CQVRReport>& report, const fw::String& section);
// Element `number` of the page section, handed to the builder of its kind.
void LoadReportElement(CSettings* settings, const fw::Ref<CQVRReport>& report, const fw::String& pageSection,
                       const fw::String& number);
// Counts one more element of the kind word in the current load; an element
// without a stored name is called after its kind and that count ("Text3").
void CountElementName(const fw::String& kind);

// The builders of the element kinds: each makes one element (a designer
// element during a designer load), sets it from the element's section
// "<pageSection>.<number>" and adds it to the report's last page.
void LoadCheckboxBuilder(CSettings* settings, const fw::Ref<CQVRReport>& report, const fw::String& pageSection,
                         const fw::String& number);
void LoadImageBuilder(CSettings* settings, const fw::Ref<CQVRReport>& report, const fw::String& pageSection,
                      const fw::String& number);
void LoadLineBuilder(CSettings* settings, const fw::Ref<CQVRReport>& report, const fw::String& pageSection,
                     const fw::String& number);
void LoadOvalBuilder(CSettings* settings, const fw::Ref<CQVRReport>& report, const fw::String& pageSection,
                     const fw::String& number);
void LoadRectangleBuilder(CSettings* settings, const fw::Ref<CQVRReport>& report, const fw::String& pageSection,
                          const fw::String& number);
void LoadTextBuilder(CSettings* settings, const fw::Ref<CQVRReport>& report, const fw::String& pageSection,
                     const fw::String& number);

// The folder bare picture names of the last load resolved against (nil
// before the first load with a file).
fw::Ref<fw::FolderItem> ReportLoaderPictureFolder();

// "QVReportDesigner"
fw::String DesignerAppName();
// "2010.2.5"
fw::String DesignerVersion();
// True when the framework's comparison of a and b in `mode` gives 0; mode 0
// compares exactly (a change of letter case is a change), any other mode
// ignores letter case.
bool StringsEqual(const fw::String& a, const fw::String& b, std::int32_t mode);
