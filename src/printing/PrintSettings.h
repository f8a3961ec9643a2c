// The printer setup of the banded reports' printing (the account statement
// and the report viewer): the setup string of the last confirmed page setup
// and the file "Printing" in the folder "ZOV" of the user's home folder that
// keeps it between runs.
//
// The file holds the setup string and nothing else. Reading is bounded
// (kMaxPrintSettingsBytes); a file that is larger, or whose content is no
// setup string fw::PrinterSetup reads, counts as empty, so the page setup
// dialog is shown again and its answer replaces the file. Writing goes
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
// becomes PrinterSetupString ("" when it is too large or no setup string);
// when it does not and PrinterSetupString is set, writes it.
void LoadPrintSettings();

}  // namespace PrintSettings
