// NewClient: the modal dialog in which the user picks a client from the list
// of all clients, for one of three purposes, chosen by the caller after
// taking the shared instance and before showing it:
//   NewDoc      a new document: also type, running number and date (prepare
//               with ShowWahl); confirming numbers and inserts it;
//   Fraechter   the client becomes the carrier text of the shown document;
//   otherwise   the client replaces the shown document's client.
// The chosen client goes to the main window's workspace through
// Dokucontrol::NewDocument; then the dialog closes. The dialog itself writes
// nothing but the numbering row NextNumber makes for a new type.
//
// The type box looks up the next number when a type is chosen from its list
// or confirmed with Return, never for each typed letter (each lookup of an
// unknown type makes it a new document type).
#pragma once

#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Window.h"

namespace fw {
class ComboBox;
class Date;
class Graphics;
class Label;
class PopupMenu;
class PushButton;
class RectControl;
class TextEdit;
class TextField;
}  // namespace fw

class ActionBar;
class Listencontrol;
class PSButton;

class NewClient : public fw::Window {
 public:
  NewClient();
  ~NewClient() override;

  bool NewDoc = false;
  bool Fraechter = false;
  bool ChangeClient = false;

  // ---- controls ------------------------------------------------------------------
  fw::Label& lbTyp() const;
  fw::ComboBox& cboTyp() const;
  fw::Label& lbNummer() const;
  fw::TextField& txNummer() const;
  ActionBar& Header() const;
  Listencontrol& Controlneu() const;
  fw::PushButton& btnOK() const;
  fw::PushButton& btnClose() const;
  fw::Label& lbDatum() const;
  fw::TextField& txtDatum() const;
  PSButton& pKalender() const;
  // Shown under the number when none could be read, saying why.
  fw::Label& lbNummerFehlt() const;

  // ---- handlers --------------------------------------------------------------------
  bool cboTyp_KeyDown(fw::RectControl& sender, const fw::String& key);
  void cboTyp_Change(fw::ComboBox& sender);
  void Controlneu_Commandkey(Listencontrol& sender, std::int32_t key);
  void btnOK_Action(fw::PushButton& sender);
  void btnClose_Action(fw::PushButton& sender);
  void pKalender_Action(PSButton& sender);
  void txtDatum_TextChange(fw::TextEdit& sender);
  void Event_Open() override;
  void Event_Paint(fw::Window& sender, fw::Graphics& g);

  // The new-document form for `type`: title, header, the type, number and
  // date rows, the offered types, and the type's next number when `type` is
  // not empty.
  void ShowWahl(const fw::String& type);

 protected:
  // Takes the chosen client (the marked row; the only client is marked when
  // the dialog opens) and hands it on by the mode. Without one nothing is
  // handed on: the dialog says that no client was found and stays open
  // with the search text as typed.
  void SetClient();

 private:
  // The type's next running number into txNummer; an empty type looks
  // nothing up (it would become a type of its own). A number that cannot be
  // read leaves the field empty, with the reason under it.
  void ShowNextNumber();
  // The date in txtDatum, today when it holds none.
  fw::Ref<fw::Date> ProposedDate() const;
};
