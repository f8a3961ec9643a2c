#include "controls/labLink.h"

#include "common/ControlRoutines.h"
#include "common/EnvironmentUtilities.h"
#include "runtime/MessageBox.h"
#include "fw/Clipboard.h"
#include "fw/Exceptions.h"
#include "fw/Keyboard.h"
#include "fw/MenuItem.h"
#include "fw/Ref.h"

labLink::labLink() { SetMouseCursor(fw::MouseCursor::FingerPointer); }
labLink::~labLink() = default;

fw::String labLink::URL() const { return esURL_.IsEmpty() ? Text() : esURL_; }

void labLink::SetURL(const fw::String& address) {
  if (Text().IsEmpty() || Text() == esURL_) SetText(address);
  esURL_ = address;
  SetHelpTag(address);
}

void labLink::Click() {
  if (OnClick(*this)) return;
  OpenURL();
}

void labLink::CopyURL() {
  fw::Clipboard clip;
  clip.SetText(URL());
  clip.Close();
}

void labLink::OpenURL() {
  if (Text().IsEmpty()) return;
  // The wait cursor is the label's own, so a cursor the application shows
  // (a caller's wait cursor) is left alone; the label's comes back after.
  const fw::MouseCursor before = MouseCursor();
  SetMouseCursor(fw::MouseCursor::Wait);
  // OpenWebAddress opens only http, https and mailto and shows its own error
  // box; whatever else goes wrong becomes an error box here too, so a link
  // never ends in the crash report.
  try {
    OpenWebAddress(URL());
  } catch (const std::exception&) {
    SetMouseCursor(before);
    ShowErrorBox("Die Adresse konnte nicht geöffnet werden.", URL());
    return;
  }
  SetMouseCursor(before);
}

void labLink::Menu_Action(fw::MenuItem* item) {
  if (!item || !Enabled()) return;
  if (item->Name() == "popPush") OpenURL();
  else if (item->Name() == "popCopy") CopyURL();
}

void labLink::Menu_Show() {
  fw::Ref<fw::MenuItem> menu = fw::New<fw::MenuItem>();
  fw::Ref<fw::MenuItem> open = fw::New<fw::MenuItem>("&Aufrufen");
  open->SetName("popPush");
  menu->Append(open);
  fw::Ref<fw::MenuItem> copy = fw::New<fw::MenuItem>("&Kopieren");
  copy->SetName("popCopy");
  menu->Append(copy);
  fw::Ref<fw::MenuItem> chosen = menu->PopUp();
  Menu_Action(chosen.get());
}

bool labLink::Event_MouseDown(int, int) {
  if (fw::IsContextualClick() && Enabled() && !Text().IsEmpty()) {
    Menu_Show();
    return true;
  }
  Click();
  return false;
}

void labLink::Event_Open() {
  if (!formatted_) {
    SetUnderline(true);
    SetTextColor(fw::Color::RGB(0, 0, 255));
  }
  SetTextFont("System");
  SetTextSize(DefaultTextSize());
}

bool labLink::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "URL") SetURL(value.StringValue());
  else if (name == "Formatted") SetFormatted(value.BooleanValue());
  else return fw::Label::SetProperty(name, value);
  return true;
}
