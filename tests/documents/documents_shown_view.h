// The central view embedded in a plain window of its design size beside the
// record list's width, shown, as the view tests without a host window use it.
#pragma once

#include "documents/Dokucontrol.h"
#include "fw/FormBuilder.h"
#include "fw/Ref.h"
#include "fw/Window.h"
#include "fw/testing.h"

inline void ShowViewInWindow(fw::Ref<fw::Window>& window, fw::Ref<Dokucontrol>& view) {
  window = fw::New<fw::Window>();
  window->SetWidth(1162 + 238);
  window->SetHeight(710);
  fw::BuildForm(*window, {});
  view = fw::New<Dokucontrol>();
  view->EmbedWithin(*window, 0, 0, 1162, 710);
  window->Show();
  fw::testing::ProcessEvents();
}
