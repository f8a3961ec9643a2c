/*
 * Switches the working year from the menu once LeaveChangedPage agrees, storing it before
 * LoadDoks, because the workspace reads the year while listing.
 */
#include "mainwindow/Jahrmenuitem.h"

#include "documents/Dokucontrol.h"
#include "fw/Text.h"
#include "mainwindow/Invoiceform.h"

Jahrmenuitem::Jahrmenuitem(const fw::String& text) : fw::MenuItem(text) { SetAutoEnable(false); }

bool Jahrmenuitem::Event_Action() {
  Invoiceform* main = Invoiceform::Current();
  if (!main || !main->Doks().LeaveChangedPage()) return false;
  main->SetJahr(static_cast<std::int32_t>(fw::Val(Text())));
  main->Doks().LoadDoks("", false, {});
  return false;
}
