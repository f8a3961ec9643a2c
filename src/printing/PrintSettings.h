// The printer setup of the banded reports' printing (the account statement
// and the report viewer): the setup string of the last confirmed page setup
// and the file "Printing" in the folder "ZOV" of the user's home folder that
// keeps it between runs.
//
// The file holds the setup string's bytes and nothing else (no length, no
// line end); it does not move with the data folder the preferences name.
// Reading is bounded (kMaxPrintSettingsBytes). An empty file gives an empty
// setup string, so the page setup dialog is shown again. A damaged file (too
// large, or no setup string fw::PrinterSetup reads) loses nothing: a setup
// confirmed earlier in this run stays and is written over it; without one
// the dialog is shown again and its answer replaces the file. Writing goes
// through a temporary file renamed into place: the file is the old one or
// the new one, never half written. Main thread only.
#pragma once

#include <cstdint>

#include "fw/FolderItem.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace PrintSettings {

// The setup string of the last confirmed page setup; "" when none is known.
inline fw::String PrinterSetupString;

inline constexpr std::int64_t kMaxPrintSettingsBytes = 64 * 1024;

// "Printing" in the folder "ZOV" of the user's home folder (nil without a
// home folder).
fw::Ref<fw::FolderItem> PrintSettingsFile();

// True when `s` is a setup string fw::PrinterSetup reads (an empty one is
// not).
bool IsSetupString(const fw::String& s);

// Makes the folder when it is missing and writes PrinterSetupString as the
// file's whole content. False (and a line in the log) when it could not be
// written; the file on disk is then as it was.
bool SavePrintSettings();

// Makes the folder when it is missing. When the file exists, its content
// becomes PrinterSetupString; a damaged file leaves a setup string already
// held (and is rewritten from it) or gives "". When the file is missing and
// PrinterSetupString is set, writes it.
void LoadPrintSettings();

}  // namespace PrintSettings
