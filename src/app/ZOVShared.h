// The application object's shared state under the names the lower folders
// use: every name here is the ZOV member of the same name (app/ZOV.h).
// Header only; the values live in ZOV. Main thread only.
#pragma once

#include "app/ZOV.h"
#include "common/MessageBox.h"
#include "fw/Ref.h"
#include "fw/SQLiteDatabase.h"
#include "fw/String.h"
#include "fw/Text.h"
#include "prefs/plist.h"

namespace ZOVShared {

inline fw::Ref<plist>& Prefs = ZOV::Prefs;
inline fw::Ref<fw::SQLiteDatabase>& DataDB = ZOV::DataDB;
inline int& Kommas = ZOV::Kommas;
inline bool& Menge3 = ZOV::Menge3;

// Kommas from "Kommas" (2), Menge3 from "Menge3" (false); both back to
// their defaults without preferences.
inline void LoadNumberSettings() { ZOV::LoadNumberSettings(); }
inline void ShowError(const fw::String& explanation, const fw::String& message) {
  ZOV::ShowError(explanation, message);
}
inline void DisplaydatabaseError(bool rollback) { ZOV::DisplaydatabaseError(rollback); }

}  // namespace ZOVShared
