/*
 * Builds the greeting window from a control table and a handler table, then puts the text into its
 * label. Opening the window centres it, and its one button leads on to the shared download window.
 * The window keeps no state of its own.
 */
#include "app/introform.h"

#include "fw/FormBuilder.h"
#include "fw/Label.h"
#include "fw/PushButton.h"
#include "fw/Screen.h"
#include "fw/Text.h"
#include "online/Downloadform.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"Label1", -1, "Label", nullptr, 0, 27, 44, 700, 238, "", -1, "", {{"Multiline", true}}},
    {"PushButton1", -1, "PushButton", nullptr, 0, 322, 294, 134, 20, "", 0, "OK", {{"Default", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(PushButton1, Action, &introform::PushButton1_Action),
};

}  // namespace

introform::introform() {
  SetTitle("Einführung");
  SetWidth(778);
  SetHeight(334);
  SetResizeable(false);
  fw::BuildForm(*this, kControls, kHandlers, false);
  // The table leaves Label1 empty, so the label can be filled only once BuildForm has created it.
  Get<fw::Label>("Label1").SetText(IntroText());
  Finish();
}

fw::String introform::IntroText() {
  const char* lines[] = {
      "ZOV wurde erstmals auf diesem Computer ausgeführt, daher wurde eine neue Datenbank im Benutzerordner angelegt.",
      "",
      "Rufen Sie nach dem Start als erstes die Einstellungen auf und geben sie dort ihre eigenen Daten ein.",
      "Wenn der Benutzerordner durch ein Sicherungsprogramm gesichert wird, sind so alle Daten von ZOV mitgesichert.",
      "",
      "Im Hauptmenu finden sie einen Link für die Anleitung.",
      "",
      "Das automatische Downloadfenster wird jetzt angezeigt, wo die zusätzlichen Komponenten (Drucklayouts, Hilfe, "
      "Datenbanken usw.) heruntergeladen werden können, einfach nur den Downloadknopf drücken.",
  };
  fw::String text;
  // Each line gets a line end, the last one too; the empty strings become blank lines between the
  // paragraphs.
  for (const char* line : lines) text += fw::String(line) + fw::EndOfLine;
  return text;
}

void introform::Event_Open() {
  fw::Window::Event_Open();
  if (fw::ScreenCount() > 0) {
    fw::DisplayScreen s = fw::Screen(0);
    // Half the free width minus half the window: with 1440 available from 0, the left edge is 720
    // - 389 = 331.
    SetLeft(s.AvailableLeft() + static_cast<int>(s.AvailableWidth() / 2.0 - Width() / 2.0));
  }
}

void introform::PushButton1_Action(fw::PushButton&) {
  Close();
  fw::Shared<Downloadform>().Show();
}
