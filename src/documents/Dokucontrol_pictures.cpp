// The pictures of clients and articles: the wells `Pics1` (client page) and
// `Pics` (article page) take dropped pictures and picture files, a file
// chosen from their context menu, lose their picture with Backspace or the
// context menu, and can be dragged out. They only change what they show;
// the form binding stores the picture when the record is saved.
//
// Files are read with fw::Picture::Open, under the layer's read limit: a
// file that is no picture (or too large a one) gives none, and the well
// keeps what it showed.
#include "common/FileTypes.h"
#include "controls/ImageWellex.h"
#include "documents/Dokucontrol.h"
#include "fw/DragItem.h"
#include "fw/FolderItem.h"
#include "fw/Keyboard.h"
#include "fw/MenuItem.h"
#include "fw/OpenDialog.h"
#include "fw/Picture.h"
#include "fw/SpecialFolder.h"
#include "fw/Text.h"
#include "fw/Window.h"

namespace {

void AcceptPictures(ImageWellex& well) {
  well.AcceptPictureDrop();
  well.AcceptFileDrop(ImageFileTypes());
}

// A dropped picture as it is; else a dropped file, read and fitted.
void TakeDrop(ImageWellex& well, fw::DragItem& item) {
  if (item.PictureAvailable()) {
    well.SetImage(item.Picture());
    return;
  }
  if (!item.FolderItemAvailable()) return;
  if (fw::Ref<fw::Picture> p = fw::Picture::Open(*item.FolderItem())) well.DrawPicture(p);
}

bool BackspaceKey(ImageWellex& well, const fw::String& key) {
  if (key.Exact(fw::Chr(8))) well.DelPicture();
  return false;
}

}  // namespace

void Dokucontrol::DelPic(ImageWellex& well) {
  auto menu = fw::New<fw::MenuItem>();
  menu->Append(fw::New<fw::MenuItem>("Bild einfügen"));
  menu->Append(fw::New<fw::MenuItem>("-"));
  menu->Append(fw::New<fw::MenuItem>("Bild entfernen"));
  fw::Ref<fw::MenuItem> chosen = menu->PopUp();
  if (!chosen) return;
  if (!chosen->Text().Exact("Bild einfügen")) {
    well.DelPicture();
    return;
  }
  fw::OpenDialog dialog;
  dialog.SetTitle("Bilddatei auswählen");
  dialog.SetInitialDirectory(fw::SpecialFolder::Documents());
  dialog.SetFilter(ImageFileTypes());
  fw::Ref<fw::FolderItem> file = Window() ? dialog.ShowModalWithin(*Window()) : dialog.ShowModal();
  if (!file) return;
  if (fw::Ref<fw::Picture> p = fw::Picture::Open(*file)) well.DrawPicture(p);
}

// A contextual click opens the well's menu; any other press drags the
// well's picture out (a well without one has nothing to drag). The article
// well's drag carries the picture; the client well's only shows it.
bool Dokucontrol::PictureMouseDown(ImageWellex& well, bool carryPicture) {
  if (fw::IsContextualClick()) {
    DelPic(well);
    return true;
  }
  fw::Ref<fw::Picture> shown = well.Image();
  if (!shown) return false;
  fw::DragItem drag(well, well.Left(), well.Top(), well.Width(), well.Height(), carryPicture ? nullptr : shown);
  if (carryPicture) drag.SetPicture(shown);
  drag.Drag();
  return false;
}

void Dokucontrol::Pics1_Open(ImageWellex& sender) { AcceptPictures(sender); }
void Dokucontrol::Pics1_DropObject(ImageWellex& sender, fw::DragItem& item, int) { TakeDrop(sender, item); }
bool Dokucontrol::Pics1_DragOver(ImageWellex&, int, int, fw::DragItem&, int) { return false; }
bool Dokucontrol::Pics1_KeyDown(ImageWellex& sender, const fw::String& key) { return BackspaceKey(sender, key); }
bool Dokucontrol::Pics1_MouseDown(ImageWellex& sender, int, int) { return PictureMouseDown(sender, false); }

void Dokucontrol::Pics_Open(ImageWellex& sender) { AcceptPictures(sender); }
void Dokucontrol::Pics_DropObject(ImageWellex& sender, fw::DragItem& item, int) { TakeDrop(sender, item); }
bool Dokucontrol::Pics_DragOver(ImageWellex&, int, int, fw::DragItem&, int) { return false; }
bool Dokucontrol::Pics_KeyDown(ImageWellex& sender, const fw::String& key) { return BackspaceKey(sender, key); }
bool Dokucontrol::Pics_MouseDown(ImageWellex& sender, int, int) { return PictureMouseDown(sender, true); }
