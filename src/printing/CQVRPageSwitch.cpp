/*
 * Draws the page switcher into an off-screen picture and turns presses into page changes. The
 * host's setters store the atomic count and index and arm a timer, whose action invalidates the
 * control; the painting that follows renders anew from the numbers as they are then. A press takes
 * a shorter path: it changes the index, raises ItemChanged and draws at once. Rendering also
 * stores the width of the page-select cell, which the hit test for the menu reads, so that test
 * depends on the last drawing.
 */
#include "printing/CQVRPageSwitch.h"

#include "fw/Graphics.h"
#include "fw/Keyboard.h"
#include "fw/MenuItem.h"
#include "fw/Picture.h"
#include "fw/SystemColors.h"
#include "fw/Text.h"

namespace {

constexpr int kCell = 20;  // width of every button cell

// Positions are made whole by cutting off the fraction, throughout.
int Whole(double v) { return static_cast<int>(v); }

// The button pictures, loaded once and shared for the run. Each gets its
// mask from the enabled picture of its button (black shows, white stays
// clear), taken from a plain copy made before any mask exists.
struct ButtonPictures {
  fw::Ref<fw::Picture> down, downDisabled, up, upDisabled, select;
};

fw::Ref<fw::Picture> PlainCopy(const fw::Ref<fw::Picture>& p) {
  if (!p) return nullptr;
  auto copy = fw::New<fw::Picture>(p->Width(), p->Height(), 32);
  copy->Graphics()->DrawPicture(p, 0, 0);
  return copy;
}

// Either picture may be null when its resource is missing; the picture then simply stays without a
// mask.
void MaskFrom(const fw::Ref<fw::Picture>& p, const fw::Ref<fw::Picture>& shape) {
  if (!p || !shape) return;
  p->Mask(true)->Graphics()->DrawPicture(shape, 0, 0);
}

const ButtonPictures& Pictures() {
  // The static is filled on the first call, which comes from the first Render of a switch at least
  // 1 pixel wide and high; later calls return the same set.
  static const ButtonPictures pictures = [] {
    ButtonPictures b;
    b.down = fw::Picture::FromResource("pageDown.jpg");
    b.downDisabled = fw::Picture::FromResource("pageDownDisabled.jpg");
    b.up = fw::Picture::FromResource("pageUp.jpg");
    b.upDisabled = fw::Picture::FromResource("pageUpDisabled.jpg");
    b.select = fw::Picture::FromResource("pageSelect.jpg");
    const auto downShape = PlainCopy(b.down), upShape = PlainCopy(b.up), selectShape = PlainCopy(b.select);
    MaskFrom(b.down, downShape);
    MaskFrom(b.downDisabled, downShape);
    MaskFrom(b.up, upShape);
    MaskFrom(b.upDisabled, upShape);
    MaskFrom(b.select, selectShape);
    return b;
  }();
  return pictures;
}

}  // namespace

CQVRPageSwitch::CQVRPageSwitch() {
  eoRefreshTimer = fw::New<fw::Timer>();
  eoRefreshTimer->SetEnabled(false);
  eoRefreshTimer->SetPeriod(10);
  eoRefreshTimer->SetMode(0);
  eoRefreshTimer->AddActionNotificationReceiver(this);
}

// The timer is stopped and this object taken off its receivers before the members go, so that a
// late action does not call into a destroyed switch.
CQVRPageSwitch::~CQVRPageSwitch() {
  if (eoRefreshTimer) {
    eoRefreshTimer->SetEnabled(false);
    eoRefreshTimer->RemoveActionNotificationReceiver(this);
    eoRefreshTimer = nullptr;
  }
}

void CQVRPageSwitch::SetCount(std::int32_t n) {
  if (n < 1) {
    eiCount = 0;
    eiIndex = 0;
  } else {
    eiCount = n;
    eiIndex = 1;
  }
  // Armed only after both numbers are stored: a painting that falls between the two stores may
  // show a mixed pair, and the one started here replaces it.
  RefreshTimer(true);
}

void CQVRPageSwitch::SetIndex(std::int32_t i) {
  eiIndex = i;
  RefreshTimer(true);
}

void CQVRPageSwitch::RefreshTimer(bool on) {
  if (!eoRefreshTimer) return;
  if (on) {
    eoRefreshTimer->SetMode(1);
    eoRefreshTimer->SetEnabled(true);
  } else {
    eoRefreshTimer->SetEnabled(false);
    eoRefreshTimer->SetMode(0);
  }
}

bool CQVRPageSwitch::RefreshPending() const {
  return eoRefreshTimer && eoRefreshTimer->Mode() != 0 && eoRefreshTimer->Enabled();
}

void CQVRPageSwitch::PerformAction() {
  Invalidate(true);
  RefreshTimer(false);
}

void CQVRPageSwitch::Event_Open() {
  fw::Canvas::Event_Open();  // raises Open for the host
  // A switch not on screen yet (on a hidden page, its window not shown) is
  // drawn when it first paints: its pictures are read only then.
  if (IsShown()) draw();
}

void CQVRPageSwitch::Event_Close() { eoBuffer = nullptr; }

void CQVRPageSwitch::Event_Paint(fw::Graphics& g) {
  Render();
  // Render returns early when the width or height is below 1, so there may be no buffer yet.
  if (eoBuffer) g.DrawPicture(eoBuffer, 0, 0);
}

void CQVRPageSwitch::draw() {
  Render();
  Refresh(false);
}

void CQVRPageSwitch::Render() {
  const int W = Width(), H = Height();
  if (W < 1 || H < 1) return;
  // A new picture each time leaves one that a caller got from Buffer() unchanged.
  eoBuffer = fw::New<fw::Picture>(W, H, 32);
  auto g = eoBuffer->Graphics();
  g->SetUseOldRenderer(true);
  g->SetForeColor(fw::SystemFillColor());
  g->FillRect(0, 0, W, H);
  g->SetForeColor(fw::SystemTextColor());

  // Each number is read once, so the text and the buttons agree even when another thread stores
  // new values during the drawing.
  const std::int32_t index = eiIndex.load(), count = eiCount.load();
  const fw::String text = fw::Replace(fw::Replace("^1 / ^2", "^1", fw::Str(index)), "^2", fw::Str(count));

  const int S = ShowPageSelectButton && count > 1 ? kCell : 0;
  const int R = kCell, L = kCell;
  eiCenterButtonWidth = S;
  eiRightButtonWidth = R;
  eiLeftButtonWidth = L;

  const ButtonPictures& pics = Pictures();
  // The "up" pictures serve the next page and the "down" ones the previous page. On page 1 of 12
  // only next is enabled, on page 12 only previous, and at index 0 neither.
  const auto& next = index > 0 && index < count ? pics.up : pics.upDisabled;
  const auto& previous = index >= 2 ? pics.down : pics.downDisabled;

  const double sw = g->StringWidth(text);
  const int y = Whole(H / 2.0 + g->TextHeight() - g->TextAscent() + 2);
  int x;
  // With W 100 and no select cell the band is 60 wide. A text of 50 fits (20 + 50 < 80) and starts
  // at 20 + 30 - 25 = 25; a text of 60 does not (80 < 80 fails) and starts at 20.
  if (Whole(L + sw) < W - R - S) {
    x = Whole(L + (W - L - R - S) / 2.0 - sw / 2);
    // Clears the tag that an earlier, longer text may have left.
    SetHelpTag("");
  } else {
    x = L;
    SetHelpTag(text);
  }
  g->DrawString(text, x, y);

  if (L != 0) g->DrawPicture(previous, 0, Whole(H / 2.0 - 10));
  if (R != 0) g->DrawPicture(next, W - R, Whole(H / 2.0 - 10));
  if (ShowPageSelectButton && S != 0) g->DrawPicture(pics.select, W - R - S, H - 16);

  // The frames come after the pictures, which would otherwise cover their lines.
  g->SetForeColor(fw::DarkBevelColor());
  g->DrawRect(0, 0, W, H);
  if (L != 0) g->DrawRect(0, 0, L, H);
  if (R != 0) g->DrawRect(W - R, 0, R, H);
  if (ShowPageSelectButton && S != 0) g->DrawRect(W - R - S, 0, R + S, H);
}

// False means the index was left alone, at 1 or below, and the caller then neither raises
// ItemChanged nor draws.
bool CQVRPageSwitch::DecItemIndex() {
  const std::int32_t i = eiIndex.load();
  if (i - 1 < 1) return false;
  eiIndex = i - 1;
  return true;
}

bool CQVRPageSwitch::IncItemIndex() {
  const std::int32_t i = eiIndex.load();
  if (i + 1 > eiCount.load()) return false;
  eiIndex = i + 1;
  return true;
}

fw::Ref<fw::MenuItem> CQVRPageSwitch::CustomMenu() const {
  auto menu = fw::New<fw::MenuItem>();
  const std::int32_t count = eiCount.load();
  if (count > 1)
    for (std::int32_t page = 1; page <= count; ++page) menu->Append(fw::New<fw::MenuItem>(fw::Str(page)));
  return menu;
}

bool CQVRPageSwitch::InMenuZone(int x) const {
  // With a width of 200 and a drawn select cell the limit is 200 - 20 - 20 = 160, and the callers
  // keep x below 180, so 160 to 179 opens the menu. Until the select cell has been rendered its
  // width is 0, the limit is 180, and no x passes both tests.
  return eiCount.load() > 1 && (!ShowPageSelectButton || x >= Width() - eiCenterButtonWidth - kCell);
}

void CQVRPageSwitch::PageMenu() {
  auto menu = CustomMenu();
  fw::Ref<fw::MenuItem> picked = menu->PopUp();
  if (!picked) return;
  // The page is read back from the item's text, so CustomMenu must keep the items plain numbers.
  eiIndex = static_cast<std::int32_t>(fw::Val(picked->Text()));
  // Raised before the drawing, so an index or count that the handler sets is already in the
  // picture drawn next.
  ItemChanged(*this, eiIndex.load());
  draw();
}

bool CQVRPageSwitch::Event_MouseDown(int x, int /*y*/) {
  if (bPageChange || eiCount.load() < 1) return false;
  const int W = Width();
  if (fw::IsContextualClick()) {
    if (x >= kCell && x < W - kCell && InMenuZone(x)) PageMenu();
    return false;
  }
  // The back button is tested first, so it wins where the two cells overlap in a control narrower
  // than 40 pixels.
  if (x <= kCell) {
    if (DecItemIndex()) {
      ItemChanged(*this, eiIndex.load());
      draw();
    }
  } else if (x >= W - kCell) {
    if (IncItemIndex()) {
      ItemChanged(*this, eiIndex.load());
      draw();
    }
  } else if (ShowPopUp_LeftButtonClick && InMenuZone(x)) {
    PageMenu();
  }
  // An ordinary press returns true even when it changed nothing, such as one on the back button at
  // page 1.
  return true;
}

// The flags are only stored here: a changed ShowPageSelectButton shows at the next painting. Other
// names go to the base class.
bool CQVRPageSwitch::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "ShowPageSelectButton") ShowPageSelectButton = value.BooleanValue();
  else if (name == "ShowPopUp_LeftButtonClick") ShowPopUp_LeftButtonClick = value.BooleanValue();
  else if (name == "bPageChange") bPageChange = value.BooleanValue();
  else return fw::Canvas::SetProperty(name, value);
  return true;
}
