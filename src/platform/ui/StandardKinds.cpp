/*
 * Ties the kind names used in form descriptions to the control classes that stand for them. One
 * call enters the whole table in the form builder and then installs the menu hooks, so both are
 * ready together. Controls without a visible face, such as SMTPSecureSocket, are entered the same
 * way as the visible ones.
 */
#include "ui/StandardKinds_p.h"

#include "fw/BevelButton.h"
#include "fw/Canvas.h"
#include "fw/CheckBox.h"
#include "fw/ComboBox.h"
#include "fw/ContainerControl.h"
#include "fw/FormBuilder.h"
#include "fw/GroupBox.h"
#include "fw/HTMLViewer.h"
#include "fw/ImageWell.h"
#include "fw/Label.h"
#include "fw/Line.h"
#include "fw/Listbox.h"
#include "fw/PagePanel.h"
#include "fw/PopupMenu.h"
#include "fw/ProgressBar.h"
#include "fw/ProgressWheel.h"
#include "fw/PushButton.h"
#include "fw/RadioButton.h"
#include "fw/Rectangle.h"
#include "fw/ScrollBar.h"
#include "fw/Separator.h"
#include "fw/Serial.h"
#include "fw/Slider.h"
#include "fw/Smtp.h"
#include "fw/TabPanel.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Timer.h"
#include "fw/Toolbar.h"
#include "fw/UpDownArrows.h"

namespace fw::detail {

// Each name is spelled exactly like its class, and rows passed to BuildForm use the same text, so
// renaming one here breaks the forms that mention it. A new standard control needs its header
// above and an entry here.
void RegisterStandardKinds() {
  RegisterKind<Label>("Label");
  RegisterKind<PushButton>("PushButton");
  RegisterKind<TabPanel>("TabPanel");
  RegisterKind<PagePanel>("PagePanel");
  RegisterKind<ContainerControl>("ContainerControl");
  RegisterKind<Canvas>("Canvas");
  RegisterKind<Timer>("Timer");
  RegisterKind<Serial>("Serial");
  RegisterKind<SMTPSecureSocket>("SMTPSecureSocket");
  RegisterKind<TextField>("TextField");
  RegisterKind<TextArea>("TextArea");
  RegisterKind<PopupMenu>("PopupMenu");
  RegisterKind<ComboBox>("ComboBox");
  RegisterKind<CheckBox>("CheckBox");
  RegisterKind<RadioButton>("RadioButton");
  RegisterKind<BevelButton>("BevelButton");
  RegisterKind<GroupBox>("GroupBox");
  RegisterKind<ProgressBar>("ProgressBar");
  RegisterKind<ProgressWheel>("ProgressWheel");
  RegisterKind<Slider>("Slider");
  RegisterKind<ScrollBar>("ScrollBar");
  RegisterKind<HTMLViewer>("HTMLViewer");
  RegisterKind<ImageWell>("ImageWell");
  RegisterKind<Rectangle>("Rectangle");
  RegisterKind<Line>("Line");
  RegisterKind<Separator>("Separator");
  RegisterKind<Toolbar>("Toolbar");
  RegisterKind<UpDownArrows>("UpDownArrows");
  RegisterKind<Listbox>("Listbox");
  // Menus are not a kind and have no entry, so their hooks are put in place by this separate call,
  // which may be repeated without harm.
  InstallMenuHooks();
}

}  // namespace fw::detail
