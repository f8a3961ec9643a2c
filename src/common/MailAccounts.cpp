/*
 * Holds the preset mail servers and moves account passwords between callers, the credential store
 * and old entries in the preferences. Reading asks the store first and falls back to the
 * preferences; storing and moving write the store first and remove the preferences entry only
 * after that succeeded. The functions share one text for the last store failure.
 */
#include "common/MailAccounts.h"

#include "fw/CredentialStore.h"
#include "fw/Log.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/ZOVShared.h"

const char* const kMailPasswordService = "ZOV";

namespace {

// Overwritten by each store failure and emptied when StoreMailPassword succeeds. It has no lock.
fw::String g_lastError;

// Nil while no preferences are loaded. The pointer is borrowed from Prefs and must not be kept.
plistDict* Root() { return ZOVShared::Prefs && ZOVShared::Prefs->root ? ZOVShared::Prefs->root.get() : nullptr; }

}  // namespace

const std::vector<fw::String>& SmtpPresetHosts() {
  static const std::vector<fw::String> hosts = {"mail.gmx.net", "smtp.googlemail.com", "mail.zov.it", "smtp.web.de"};
  return hosts;
}

const std::vector<fw::String>& PopPresetHosts() {
  static const std::vector<fw::String> hosts = {"pop.gmx.net", "pop.googlemail.com", "mail.zov.it", "pop3.web.de"};
  return hosts;
}

const std::vector<fw::String>& CertifiedSmtpPresetHosts() {
  static const std::vector<fw::String> hosts = {"smtps.pec.aruba.it"};
  return hosts;
}

const std::vector<fw::String>& CertifiedPopPresetHosts() {
  static const std::vector<fw::String> hosts = {"pop3s.pec.aruba.it"};
  return hosts;
}

fw::String ReadMailPassword(const fw::String& key, bool* failed) {
  if (failed) *failed = false;
  fw::CredentialLookup found = fw::CredentialStore::Get(kMailPasswordService, key);
  if (found.status == fw::CredentialLookup::Found) return found.secret;
  // A failed lookup does not end the read: the preferences are still tried, so a password can come
  // back together with `failed` set to true.
  if (found.status == fw::CredentialLookup::Failed) {
    if (failed) *failed = true;
    g_lastError = found.message;
    fw::Log("credential store: reading the item " + key + " failed: " + found.message, 1);
  }
  plistDict* root = Root();
  if (root && root->Exists(key)) return root->GetString(key, fw::String());
  return fw::String();
}

bool MovePasswordOutOfPreferences(const fw::String& key) {
  plistDict* root = Root();
  if (!root || !root->Exists(key)) return true;
  // An item in the store wins over a copy left in the preferences.
  const fw::CredentialLookup found = fw::CredentialStore::Get(kMailPasswordService, key);
  // Stops here because it is unknown whether the store has an item; the copy in the preferences
  // may be the only one.
  if (found.status == fw::CredentialLookup::Failed) {
    g_lastError = found.message;
    return false;
  }
  const fw::String password = root->GetString(key, fw::String());
  // Written only when the item is missing, so a newer password in the store is not replaced by the
  // old copy.
  if (found.status == fw::CredentialLookup::Missing && !fw::CredentialStore::Set(kMailPasswordService, key, password)) {
    g_lastError = fw::CredentialStore::LastError();
    fw::Log("credential store: moving the item " + key + " failed: " + g_lastError, 1);
    return false;
  }
  root->Remove(key);
  ZOVShared::Prefs->Save();
  return true;
}

bool StoreMailPassword(const fw::String& key, const fw::String& password) {
  if (!fw::CredentialStore::Set(kMailPasswordService, key, password)) {
    g_lastError = fw::CredentialStore::LastError();
    fw::Log("credential store: storing the item " + key + " failed: " + g_lastError, 1);
    return false;
  }
  g_lastError = fw::String();
  if (plistDict* root = Root(); root && root->Exists(key)) root->Remove(key);
  return true;
}

fw::String MailPasswordError() { return g_lastError; }
