// Small pieces of the settings dialog that the program and the tests share:
// the hook to the main window's section list, the key of the receipt
// printer's device path, the number and size texts of the dialog, and the
// writer of the settings the user confirmed.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "fw/Color.h"
#include "fw/FolderItem.h"
#include "fw/Ref.h"
#include "fw/String.h"

class LibraryListbox;
class plistDict;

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

// Stores what the user confirmed in the dialog. A value replaces what the
// key holds even when that is of another type (a reading site, or an earlier
// version of the program, may have stored the key as a number: the mail
// windows did so with the ports), so nothing typed is dropped for its type.
// A write that is still refused (the key holds a group of entries, as a
// damaged file may) stores nothing and is kept, by the name the dialog shows
// the setting under, for the message after the saving.
class SettingsWriter {
 public:
  explicit SettingsWriter(plistDict& prefs) : prefs_(prefs) {}
  void Text(const char* key, const fw::String& value, const char* shownAs);
  void Number(const char* key, std::int32_t value, const char* shownAs);
  void Flag(const char* key, bool value, const char* shownAs);
  void Colour(const char* key, fw::Color value, const char* shownAs);
  // Tells the user which settings were not stored (in the order written),
  // when there are any.
  void TellRefused() const;

 private:
  void Note(bool stored, const char* shownAs);
  plistDict& prefs_;
  std::vector<fw::String> refused_;
};
