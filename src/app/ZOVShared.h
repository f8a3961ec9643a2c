// What the application object shares with every part of the program: the
// preferences, the one database connection, the two error boxes and the
// number settings read at start-up.
//
// Plain shared state in a namespace (the application class keeps its own
// header), defined here inline so that every library below the application
// can use it without linking the application's library. Main thread only.
// Prefs and DataDB are nil until start-up sets them; Kommas is 2 and Menge3
// false until LoadNumberSettings runs.
#pragma once

#include "common/MessageBox.h"
#include "fw/Ref.h"
#include "fw/SQLiteDatabase.h"
#include "fw/String.h"
#include "fw/Text.h"
#include "prefs/plist.h"

namespace ZOVShared {

// The preferences file; its root is the settings store.
inline fw::Ref<plist> Prefs;
// The application's database connection, open for the whole run.
inline fw::Ref<fw::SQLiteDatabase> DataDB;
// Decimal places of amounts formatted with the configured decimals.
inline int Kommas = 2;
// Quantities carry three decimals instead of two.
inline bool Menge3 = false;

// The start-up step after the preferences are open: Kommas from the integer
// preference "Kommas" (default 2), Menge3 from the Boolean "Menge3" (default
// false). Without preferences both go back to 2 and false.
inline void LoadNumberSettings() {
  if (!Prefs || !Prefs->root) {
    Kommas = 2;
    Menge3 = false;
    return;
  }
  Kommas = Prefs->root->GetInteger("Kommas", 2);
  Menge3 = Prefs->root->GetBoolean("Menge3", false);
}

// Error box ("Fehler") with `message` as main text and `explanation` below
// it ("Error" when empty), without a parent window.
inline void ShowError(const fw::String& explanation, const fw::String& message) {
  ShowErrorBox(message, explanation.IsEmpty() ? fw::String("Error") : explanation, nullptr);
}

// When DataDB reports an error: the error box "Database Error: <code>" with
// the database's message below it, then a rollback when `rollback` is set.
// Nothing happens without an error (or without a connection).
inline void DisplaydatabaseError(bool rollback) {
  if (!DataDB || !DataDB->Error()) return;
  // Read before the rollback: every call resets the error state.
  int code = DataDB->ErrorCode();
  fw::String message = DataDB->ErrorMessage();
  ShowErrorBox("Database Error: " + fw::Str(static_cast<std::int32_t>(code)), message, nullptr);
  if (rollback) DataDB->Rollback();
}

}  // namespace ZOVShared
