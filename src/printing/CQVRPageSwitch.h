// CQVRPageSwitch: the print preview's page switcher, a small painted control
// showing "3 / 12" between a previous-page button at its left edge and a
// next-page button at its right edge (each a cell 20 pixels wide), with an
// optional page-select button just left of the next-page one and a popup
// menu listing every page.
//
// It knows nothing of reports: the host sets the page count (SetCount, which
// also goes to page 1, or to 0 pages for n < 1) and the current page
// (SetIndex, unchecked), and hears through ItemChanged which page the user
// chose. Those two setters may be called from the build thread: they only
// store the numbers and arm the refresh timer, which repaints the control
// 10 ms later on the main thread. A page change made by the user is drawn at
// once and raises ItemChanged; a change made by the host never raises it.
//
// Mouse (on the press itself; releasing, dragging and moving do nothing):
// while bPageChange is set or there are no pages, nothing happens. An
// ordinary click at x <= 20 goes one page back, at x >= width - 20 one page
// forward (no further than 1 and the count); in the text band it opens the
// page menu only with ShowPopUp_LeftButtonClick. A contextual click (right
// button or Control-click) on the text band opens the page menu; on an arrow
// it does nothing. With ShowPageSelectButton and more than one page the menu
// opens only from the page-select cell. The menu lists "1" to the count when
// there are at least two pages; picking one raises ItemChanged, also for the
// page already shown.
//
// Look: filled in the system fill colour, the text in the system text colour
// in the default font (centred in the band; when it does not fit it starts
// at x 20 and the help tag holds it), the five button pictures of the
// application ("pageDown.jpg", "pageDownDisabled.jpg", "pageUp.jpg",
// "pageUpDisabled.jpg", "pageSelect.jpg"; a missing one is left out), each
// drawn through a mask taken from the enabled picture of its button, and
// frames in the system dark bevel colour around the control and each
// button cell.
//
// `Index`/`SetIndex` are the current page; they hide the control-set index
// of RectControl, which the form builder reaches through the base.
//
// Form kind "CQVRPageSwitch"; table properties ShowPageSelectButton,
// ShowPopUp_LeftButtonClick, bPageChange.
#pragma once

#include <atomic>
#include <cstdint>

#include "fw/Canvas.h"
#include "fw/Event.h"
#include "fw/Ref.h"
#include "fw/Timer.h"

namespace fw {
class MenuItem;
class Picture;
}  // namespace fw

class CQVRPageSwitch : public fw::Canvas, public fw::ActionNotificationReceiver {
 public:
  CQVRPageSwitch();
  ~CQVRPageSwitch() override;

  // The user chose a page (the new current page).
  fw::Event<void(CQVRPageSwitch&, std::int32_t page)> ItemChanged;

  bool ShowPageSelectButton = false;
  bool ShowPopUp_LeftButtonClick = false;
  // While set the control ignores the mouse (the host builds or turns pages).
  bool bPageChange = false;

  std::int32_t Count() const { return eiCount.load(); }
  void SetCount(std::int32_t n);
  std::int32_t Index() const { return eiIndex.load(); }
  void SetIndex(std::int32_t i);

  // True arms the refresh timer (single shot, 10 ms); False turns it off.
  void RefreshTimer(bool on);
  // The refresh timer's action: repaint the whole control, timer off.
  void PerformAction() override;

  // The last drawing (nil before the first and after Close).
  fw::Ref<fw::Picture> Buffer() const { return eoBuffer; }
  // Whether the refresh timer is armed.
  bool RefreshPending() const;

  void Event_Open() override;
  void Event_Close() override;
  void Event_Paint(fw::Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;
  // The rest of the mouse, keys, focus and menus: nothing, nothing reaches
  // the host.
  void Event_MouseDrag(int, int) override {}
  void Event_MouseUp(int, int) override {}
  void Event_MouseMove(int, int) override {}
  void Event_MouseEnter() override {}
  void Event_MouseExit() override {}
  bool Event_MouseWheel(int, int, int, int) override { return false; }
  void Event_DoubleClick(int, int) override {}
  bool Event_KeyDown(const fw::String&) override { return false; }
  void Event_GotFocus() override {}
  void Event_LostFocus() override {}
  void Event_EnableMenuItems() override {}
  bool Event_ConstructContextualMenu(fw::MenuItem&, int, int) override { return false; }
  bool Event_ContextualMenuAction(fw::MenuItem&) override { return false; }

  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

 private:
  // Renders the whole control into a fresh eoBuffer.
  void Render();
  // Renders and shows the drawing at once.
  void draw();
  bool DecItemIndex();
  bool IncItemIndex();
  fw::Ref<fw::MenuItem> CustomMenu() const;
  void PageMenu();
  // Whether x lies where the page menu may open.
  bool InMenuZone(int x) const;

  fw::Ref<fw::Picture> eoBuffer;
  std::atomic<std::int32_t> eiCount{0};
  std::atomic<std::int32_t> eiIndex{0};
  std::int32_t eiCenterButtonWidth = 0;
  std::int32_t eiRightButtonWidth = 0;
  std::int32_t eiLeftButtonWidth = 0;
  fw::Ref<fw::Timer> eoRefreshTimer;
};
