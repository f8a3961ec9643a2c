/*
 * Keeps a private copy of the button image and shows it through the mask that fits the current
 * state. The mouse methods only update the pressed and over flags and report the outcome; the next
 * paint turns the flags into a look. Hit tests use the position last assigned to x and y, so that
 * has to be set before a mouse event is judged.
 */
#include "controls/LibraryListboxRowButton.h"

#include "fw/Color.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"

LibraryListboxRowButton::LibraryListboxRowButton(fw::Ref<fw::Picture> image,
                                                 fw::Ref<fw::Picture> normal,
                                                 fw::Ref<fw::Picture> down,
                                                 fw::Ref<fw::Picture> over)
    : imgData(std::move(image)),
      normalMask(std::move(normal)),
      overMask(std::move(over)),
      downMask(std::move(down)) {
  // The parameter has been moved from, so only the member may be read here. Painting alters the
  // mask of pic, and drawing the image into a new picture keeps the caller's image unchanged. An
  // empty image leaves pic nil, which makes the size 0 and disables drawing and hits.
  if (imgData && imgData->Width() > 0 && imgData->Height() > 0) {
    pic = fw::New<fw::Picture>(imgData->Width(), imgData->Height(), 32);
    pic->Graphics()->DrawPicture(imgData, 0, 0);
  }
}

LibraryListboxRowButton::~LibraryListboxRowButton() = default;

fw::Ref<LibraryListboxRowButton> LibraryListboxRowButton::Standard() {
  const int n = 16;
  auto image = fw::New<fw::Picture>(n, n, 32);
  {
    auto g = image->Graphics();
    g->SetForeColor(fw::Color::RGB(38, 38, 38));
    g->FillRect(0, 0, n, n);
    g->SetAntiAlias(true);
    g->SetForeColor(fw::Color::RGB(204, 204, 204));
    g->FillOval(0, 0, n, n);
    // After the leading 0 the numbers pair up as seven points, symmetric about y 8, the middle of
    // the picture, with the tip at (13, 8).
    g->SetForeColor(fw::Color::RGB(60, 60, 60));
    // An arrow pointing right.
    g->FillPolygon({0, 4, 6.5, 9, 6.5, 9, 3.5, 13, 8, 9, 12.5, 9, 9.5, 4, 9.5});
  }
  // Masks: black shows, white hides, grey shows partly.
  auto mask = [n](int grey) {
    auto m = fw::New<fw::Picture>(n, n, 32);
    auto g = m->Graphics();
    // White covers the whole square first, so the corners outside the disc stay hidden in each
    // state.
    g->SetForeColor(fw::Color::RGB(255, 255, 255));
    g->FillRect(0, 0, n, n);
    g->SetAntiAlias(true);
    g->SetForeColor(fw::Color::RGB(grey, grey, grey));
    g->FillOval(0, 0, n, n);
    return m;
  };
  // The constructor takes normal, down, over in that order. Grey 110 lets roughly 57 percent show,
  // 0 everything and 50 about 80 percent, so the button brightens from normal to over to pressed.
  return fw::New<LibraryListboxRowButton>(image, mask(110), mask(0), mask(50));
}

int LibraryListboxRowButton::width() const { return pic ? pic->Width() : 0; }
int LibraryListboxRowButton::height() const { return pic ? pic->Height() : 0; }

bool LibraryListboxRowButton::hit(int px, int py) const {
  return visible && pic && x <= px && px <= x + width() && y <= py && py <= y + height();
}

void LibraryListboxRowButton::paint(fw::Graphics& g) {
  if (!visible || !pic) return;
  fw::Color saved = g.ForeColor();
  // Pressed is tested first because both flags are usually set while the button is held down.
  const fw::Ref<fw::Picture>& mask = clicked ? downMask : (toggle ? overMask : normalMask);
  if (mask) pic->Mask(true)->Graphics()->DrawPicture(mask, 0, 0);
  g.DrawPicture(pic, x, y);
  g.SetForeColor(saved);
}

bool LibraryListboxRowButton::mouseDown(int px, int py) {
  if (!visible) return false;
  clicked = hit(px, py);
  return clicked;
}

bool LibraryListboxRowButton::mouseDrag(int px, int py) { return mouseDown(px, py); }

bool LibraryListboxRowButton::mouseMove(int px, int py) {
  if (!visible) return false;
  bool old = toggle;
  toggle = hit(px, py);
  // Leaving ends the press, but entering never starts one: a false pressed flag stays false here.
  clicked = clicked && toggle;
  return toggle != old;
}

bool LibraryListboxRowButton::mouseUp(int px, int py) {
  clicked = false;
  toggle = false;
  // The hit test reads the position and visibility, not the flags, so clearing them first does not
  // affect the answer.
  return hit(px, py);
}
