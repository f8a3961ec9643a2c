// Invoiceform: the main window. For now it shows the program's name; the
// section list, menus and the central view come with their own work.
#pragma once

#include "fw/Window.h"

class Invoiceform : public fw::Window {
 public:
  Invoiceform();
};
