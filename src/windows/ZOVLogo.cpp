/*
 * Supplies the logo picture, loading it from the application bundle or drawing a replacement, and
 * keeps the result in a static reference for later calls.
 */
#include "windows/ZOVLogo.h"

#include "fw/Color.h"
#include "fw/FolderItem.h"
#include "fw/Graphics.h"
#include "fw/SpecialFolder.h"

namespace {

fw::Ref<fw::Picture> DrawLogo() {
  auto p = fw::New<fw::Picture>(546, 300);
  fw::Ref<fw::Graphics> g = p->Graphics();
  // Dark band fading to a lighter one: drawn in strips, no gradient needed.
  for (int y = 0; y < 300; y += 4) {
    // Integer division gives three neighbouring strips the same shade. It runs from 30 at y = 0 to
    // 30 + 296 / 12 = 54 in the last strip.
    int shade = 0x1E + y / 12;
    g->SetForeColor(fw::Color::RGB(shade / 2, shade, shade + 0x30));
    g->FillRect(0, y, 546, 4);
  }
  g->SetForeColor(fw::Color::RGB(0xCC, 0x33, 0x33));
  g->FillRect(0, 250, 546, 4);
  g->SetForeColor(fw::Color::RGB(0xFF, 0xFF, 0xFF));
  g->SetTextFont("System");
  g->SetBold(true);
  g->SetTextSize(96);
  g->DrawString("ZOV", 40, 170);
  g->SetBold(false);
  g->SetTextSize(18);
  g->DrawString("Fakturierung und Verwaltung", 44, 215);
  return p;
}

}  // namespace

fw::Ref<fw::Picture> ZOVLogo() {
  static fw::Ref<fw::Picture> logo;
  if (logo) return logo;
  fw::Ref<fw::FolderItem> bundle = fw::SpecialFolder::ApplicationBundle();
  fw::Ref<fw::FolderItem> file = bundle ? bundle->Child("images")->Child("zovlogo.png") : nullptr;
  if (file && file->Exists()) logo = fw::Picture::Open(*file);
  // Covers a missing bundle, a missing file and a picture that Open could not deliver, as each
  // leaves the reference null.
  if (!logo) logo = DrawLogo();
  return logo;
}
