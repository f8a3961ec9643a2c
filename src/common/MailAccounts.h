// The mail accounts' shared pieces: the preset servers offered in the
// server boxes, and the passwords, which live in the system's credential
// store only (one item per account under the service "ZOV", named by the
// account's preference key: "pass" POP3, "pass1" SMTP, "passpec" certified
// mail). A password is never written to the preferences, a file or the log.
#pragma once

#include <vector>

#include "fw/String.h"

// The preset hosts, in the boxes' order. SMTP and POP3 of the ordinary
// account list three public providers and the maker's own service (the
// third entry) in the same order; the second entry is Googlemail's, the
// fourth one whose SMTP port is 587. The certified-mail account has one
// provider.
const std::vector<fw::String>& SmtpPresetHosts();
const std::vector<fw::String>& PopPresetHosts();
const std::vector<fw::String>& CertifiedSmtpPresetHosts();
const std::vector<fw::String>& CertifiedPopPresetHosts();

// The service name of the credential store's items.
extern const char* const kMailPasswordService;

// The password of an account: the store's item. When the store has no item
// and the preferences still hold the key, the value found there (its move
// into the store is MovePasswordOutOfPreferences). Empty when neither has
// one; `failed` (optional) tells that the store could not be asked.
fw::String ReadMailPassword(const fw::String& key, bool* failed = nullptr);

// Moves a password left in the preferences under `key` into the store:
// stored there (an item the store has already wins), the key is removed and
// the preferences file is written.
// True when the preferences hold no password under the key afterwards (also
// when they held none); false when the store failed, and then the
// preferences are left as they were.
bool MovePasswordOutOfPreferences(const fw::String& key);

// Stores the password (an empty one too) under `key`; on success a value
// left in the preferences under the key is removed from them (in memory;
// the caller saves the preferences). False when the store failed: nothing
// is written anywhere, and the preferences keep what they held.
bool StoreMailPassword(const fw::String& key, const fw::String& password);

// The store's message of the last failure ("" after a success).
fw::String MailPasswordError();
