// DocumentHost: what the central view asks of the window it sits in - the
// working period, the section list and the dialogs that window owns. The
// main window implements it; a view outside any host works on the current
// year and all months and leaves the rest undone. Main thread only.
#pragma once

#include <cstdint>

#include "fw/String.h"

class DocumentHost {
 public:
  virtual ~DocumentHost() = default;

  // Working year and month ("0" all months, else "01" .. "12").
  virtual std::int32_t Jahr() const = 0;
  virtual const fw::String& Monat() const = 0;
  // Shows the working period (menus and header captions).
  virtual void SetYear() = 0;
  // Rebuilds the section list (after a new document type).
  virtual void LoadSource(const fw::String& type) = 0;
  // Selects the section of that name in the section list.
  virtual void SelectSection(const fw::String& name) = 0;
  // The new-document dialog for a document of `type`; returns when it closed.
  virtual void ShowNewDocumentDialog(const fw::String& type) = 0;
  // The search dialog; returns when it closed, its query in the view's
  // SearchSQL.
  virtual void ShowSearchDialog() = 0;
  // The search dialog with the client `clientID` chosen in its client list;
  // returns when it closed. The plain search dialog by default.
  virtual void ShowSearchDialogFor(const fw::String& clientID) {
    (void)clientID;
    ShowSearchDialog();
  }
  // The client chooser for the shown document: its client (carrier false,
  // titled "Kunden auswählen") or its carrier; the choice comes back through
  // the view's NewDocument. Returns when it closed. None by default.
  virtual void ShowClientChooser(bool /*carrier*/) {}

  // The host a view outside any host window falls back on: the main window
  // that registered itself last (nullptr when none is open).
  static DocumentHost* Registered() { return registered_; }
  static void Register(DocumentHost* host) { registered_ = host; }
  static void Unregister(DocumentHost* host) {
    if (registered_ == host) registered_ = nullptr;
  }

 private:
  static inline DocumentHost* registered_ = nullptr;
};
