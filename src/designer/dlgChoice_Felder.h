// dlgChoice_Felder: the modal dialog "Feld einfügen" that picks a data field
// as a placeholder for a text or a condition. A popup of the data domains
// offered (in a fixed order) and the list of the chosen domain's fields,
// read from a new data-field catalogue at every change of the domain. The
// one entry is ChooseDomainField: it hands the offered domains in through
// DialogValues ("domaine") and takes the chosen placeholder back from there
// ("field") when the dialog ended with OK.
#pragma once

#include <cstdint>

#include "controls/infDialog.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Window.h"

class CFelder;
class btnPushButton;
class labLabel;
class lstListBox;
class lstPopup;
namespace fw {
class Listbox;
class PushButton;
}

// The placeholder "[domain.field]" the user chose, "" when cancelled or
// nothing was chosen. `domains`: one domain or several joined by ";".
fw::String ChooseDomainField(const fw::String& domains, fw::Window* parent);

class dlgChoice_Felder : public fw::Window, public infDialog {
 public:
  dlgChoice_Felder();
  ~dlgChoice_Felder() override;

  btnPushButton& btnOK() const;
  btnPushButton& btnCancel() const;
  labLabel& labLabel1() const;
  lstPopup& lstDomain() const;
  labLabel& labLabel2() const;
  lstListBox& lstFields() const;

  void btnOK_Action(fw::PushButton& sender);
  void btnCancel_Action(fw::PushButton& sender);
  void lstDomain_OnKeyChanged(lstPopup& sender);
  void lstFields_DoubleClick(fw::Listbox& sender);
  bool lstFields_OnKeyDown(lstListBox& sender, const fw::String& key);

  std::int32_t Load() override;

 protected:
  virtual void AddDomain(const fw::String& caption, const fw::String& key, const fw::String& offered);
  virtual void LoadFields(const fw::String& domain);

 private:
  static fw::Ref<CFelder> GetFelder();
};
