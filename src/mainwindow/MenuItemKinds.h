// The special kinds of menu items a menu bar may hold. They behave as plain
// items except the quit item, which quits the application itself when
// chosen, before any handler of the program is asked. The others only mark
// where a platform with an application menu would move the item.
#pragma once

#include "fw/Application.h"
#include "fw/MenuItem.h"

// The application's quit item.
class QuitMenuItem : public fw::MenuItem {
 public:
  using fw::MenuItem::MenuItem;
  bool Event_Action() override {
    fw::App().Quit();
    return true;
  }
  // Always enabled: the item quits by itself, whatever handlers exist.
  bool ActsItself() const override { return true; }
};

// The application's preferences item.
class PrefsMenuItem : public fw::MenuItem {
 public:
  using fw::MenuItem::MenuItem;
};

// A menu whose items the platform may show in its application menu.
class ApplicationMenuItem : public fw::MenuItem {
 public:
  using fw::MenuItem::MenuItem;
};

// An item the platform may move into its application menu.
class AppleMenuItem : public fw::MenuItem {
 public:
  using fw::MenuItem::MenuItem;
};
