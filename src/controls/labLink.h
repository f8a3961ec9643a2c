// labLink: a label that looks like a web link (blue, underlined, pointing
// finger, the label's own cursor) and opens its address when pressed, with
// the label's cursor the wait cursor meanwhile; a contextual click offers
// "&Aufrufen" and "&Kopieren". OnClick returning True takes the click over.
//
// Only http, https and mailto addresses are opened ("www." gets "http://"
// in front); any other address, and an address the desktop cannot open,
// gives an error box instead (see OpenWebAddress).
#pragma once

#include "fw/Event.h"
#include "fw/Label.h"

namespace fw {
class MenuItem;
}

class labLink : public fw::Label {
 public:
  labLink();
  ~labLink() override;

  // esURL when set, else the label's text.
  fw::String URL() const;
  // A label showing its former address (or nothing) shows the new one.
  void SetURL(const fw::String& address);
  // True keeps the look given where the label is placed.
  bool Formatted() const { return formatted_; }
  void SetFormatted(bool v) { formatted_ = v; }

  fw::Event<bool(labLink&)> OnClick;

  bool Event_MouseDown(int x, int y) override;
  void Event_Open() override;
  virtual void Click();
  virtual void CopyURL();
  virtual void OpenURL();

  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

 protected:
  virtual void Menu_Action(fw::MenuItem* item);

 private:
  void Menu_Show();

  bool formatted_ = false;
  fw::String esURL_;
};
