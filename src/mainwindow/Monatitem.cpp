/*
 * Switches the working month once LeaveChangedPage agrees, storing it before LoadDoks, which would
 * otherwise list documents of the old month.
 */
#include "mainwindow/Monatitem.h"

#include "documents/Dokucontrol.h"
#include "mainwindow/Invoiceform.h"

Monatitem::Monatitem(const fw::String& text) : fw::MenuItem(text) { SetAutoEnable(false); }

bool Monatitem::Event_Action() {
  Invoiceform* main = Invoiceform::Current();
  if (!main || !main->Doks().LeaveChangedPage()) return false;
  main->SetMonat(Invoiceform::MonthFromCaption(Text()));
  main->Doks().LoadDoks("", false, {});
  return false;
}
