// Small pieces of the settings dialog that the program and the tests share:
// the hook to the main window's section list, the key of the receipt
// printer's device path, and the number and size texts of the dialog.
#pragma once

#include <cstdint>
#include <functional>

#include "fw/FolderItem.h"
#include "fw/Ref.h"
#include "fw/String.h"

class LibraryListbox;

// The main window's section list, for the dialog's size slider, which sets
// its row height at once. The application sets it (the main window lies
// above this folder); without it the slider acts only through the stored
// preference.
inline std::function<LibraryListbox*()> SettingsSectionList;

// The device path of the receipt printer's port, stored beside its index
// "Serialport", so that the printer never opens another device after the
// port list changed.
inline constexpr const char* kSerialPortPathKey = "SerialportPath";

// The number at the start of `text` (0 when it does not begin with one) as
// a 32-bit integer, toward zero and clamped to the integer's range.
std::int32_t WholeNumber(const fw::String& text);

// The data folder named by a path as start-up reads it (absolute, or the
// colon form); nil for an empty path or one that names no place.
fw::Ref<fw::FolderItem> FolderOfDataPath(const fw::String& path);

// The file's length in bytes / 1000 in the mask "###,###.00" (the locale's
// marks); "0.00" in that mask for a nil or missing file.
fw::String SizeTextOf(const fw::Ref<fw::FolderItem>& file);

// A whole number from 0 to 9 written as one digit (blanks around it
// allowed): the decimal places the dialog accepts.
bool IsDecimalPlacesText(const fw::String& text);
