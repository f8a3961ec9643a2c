// ImageWellex: the picture field of the program's forms - an ImageWell with
// the data-field code the form binding reads (the control's DataField, e.g.
// "Pic02"), a picture shown fitted into the well, and a way to remove it.
//
// The well keeps two pictures: the one it was given (GivenPicture, what the
// form binding saves) and the one it shows (Image: the given one, or a copy
// scaled down with its proportions kept so that the whole picture fits
// inside the well; nothing is cut off). Saving never stores the scaled copy.
// A picture loaded from the database keeps its stored bytes, so saving an
// unchanged picture writes them back as they were instead of re-encoding.
//
// Form kind "ImageWellex" (registered by RegisterProgramKinds).
#pragma once

#include "fw/Bytes.h"
#include "fw/ImageWell.h"
#include "fw/Picture.h"
#include "fw/Ref.h"

class ImageWellex : public fw::ImageWell {
 public:
  ImageWellex();
  ~ImageWellex() override;

  // Makes the kind known to the form builder; harmless when repeated.

  // The well shows no picture any more; the given picture is gone too.
  virtual void DelPicture();
  // Shows `picture` fitted into the well (unscaled when it fits); nil does
  // nothing and keeps what the well shows.
  virtual void DrawPicture(fw::Ref<fw::Picture> picture);

  // The picture the well was given (nil when it shows none). A picture set
  // directly with SetImage counts as given.
  fw::Ref<fw::Picture> GivenPicture() const;

  // Shows the picture encoded in `data` (any format Picture reads) and keeps
  // the bytes for SavedData. Undecodable or empty data changes nothing and
  // returns false.
  bool LoadData(const fw::Bytes& data);
  // What the binding stores: the bytes loaded when the picture is unchanged
  // since, else the given picture as JPEG; empty when the well shows none.
  fw::Bytes SavedData() const;

 protected:
  // The well is a stop of the tab order and takes keys (the forms remove
  // its picture with Backspace); a plain ImageWell takes no focus.
  bool Focusable() const override { return true; }

 private:
  fw::Ref<fw::Picture> given_;   // the picture handed to DrawPicture
  fw::Ref<fw::Picture> shown_;   // what DrawPicture put into Image
  fw::Bytes loadedData_;         // bytes of given_ when it came from LoadData
};
