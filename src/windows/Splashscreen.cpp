/*
 * Builds the start window from a control table, fills in the version when it opens and paints the
 * logo behind the controls. Progress lives in the bar itself: SetProgress and Progress go straight
 * to the control, and no copy is kept here.
 */
#include "windows/Splashscreen.h"

#include "windows/ZOVLogo.h"
#include "fw/Application.h"
#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/Label.h"
#include "fw/ProgressBar.h"
#include "fw/Text.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"ProgressBar1", -1, "ProgressBar", nullptr, 0, 45, 274, 235, 6, "", -1, nullptr,
     {{"Maximum", 100}, {"Value", 1}}},
    {"lblVer", -1, "Label", nullptr, 0, 337, 23, 183, 20, "", -1, "Ver",
     {{"TextColor", fw::Color::RGB(0xFF, 0xFF, 0xFF)}, {"TextFont", "Arial"}, {"TextSize", 10},
      {"TextAlign", 2}, {"Transparent", true}}},
};

// Binds the window's own Paint event, not one of a control, to Window_Paint.
const fw::HandlerSpec kHandlers[] = {
    FW_ON_SELF(Paint, &Splashscreen::Window_Paint),
};

}  // namespace

Splashscreen::Splashscreen() {
  SetTitle("ZOV Start");
  SetFrame(4);
  SetPlacement(2);
  SetWidth(546);
  SetHeight(300);
  SetResizeable(false);
  fw::BuildForm(*this, kControls, kHandlers);
}

fw::String Splashscreen::VersionText() {
  const fw::Application& app = fw::App();
  return "Version: " + fw::Str(static_cast<std::int32_t>(app.MajorVersion())) + "." +
         fw::Str(static_cast<std::int32_t>(app.MinorVersion())) + "." +
         fw::Str(static_cast<std::int32_t>(app.NonReleaseVersion()));
}

void Splashscreen::SetProgress(int value) { Get<fw::ProgressBar>("ProgressBar1").SetValue(value); }

int Splashscreen::Progress() const { return Get<fw::ProgressBar>("ProgressBar1").Value(); }

void Splashscreen::Event_Open() {
  fw::Label& ver = Get<fw::Label>("lblVer");
  // Replaces the placeholder "Ver" from the control table; version numbers 1, 2 and 3 give
  // "Version: 1.2.3".
  ver.SetText(VersionText());
  ver.Refresh();
  fw::Window::Event_Open();
}

// Drawn from the top left corner without scaling; the built-in logo's 546 by 300 pixels match the
// window size.
void Splashscreen::Window_Paint(fw::Window&, fw::Graphics& g) { g.DrawPicture(ZOVLogo(), 0, 0); }
