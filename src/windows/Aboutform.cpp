/*
 * Builds a small fixed-size window from a control table and fills in what is known only at run
 * time. The constructor creates the controls and gives the link its target; Event_Open then writes
 * version and build date into lblVer and centres the window. Painting draws the logo underneath,
 * and the labels are transparent so that it shows through.
 */
#include "windows/Aboutform.h"

#include "windows/Splashscreen.h"
#include "windows/ZOVLogo.h"
#include "common/DateTexts.h"
#include "controls/labLink.h"
#include "fw/Application.h"
#include "fw/Date.h"
#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/Label.h"
#include "fw/Screen.h"
#include "fw/Text.h"

const char* Aboutform::kWebAddress = "https://zov.invalid";

namespace {

const fw::ControlSpec kControls[] = {
    {"Label1", -1, "Label", nullptr, 0, 261, 14, 264, 36, "", -1,
     "ZOV - Fakturierung und Verwaltung\nvon den Entwicklern von ZOV",
     {{"TextColor", fw::Color::RGB(0xFF, 0xFF, 0xFF)}, {"TextAlign", 2}, {"Transparent", true},
      {"Multiline", true}}},
    {"labLink1", -1, "labLink", nullptr, 0, 319, 56, 206, 20, "", -1, "https://zov.invalid",
     {{"Underline", true}, {"TextColor", fw::Color::RGB(0xCC, 0xCC, 0x00)}, {"TextAlign", 2},
      {"Transparent", true}}},
    {"lblVer", -1, "labDescription", nullptr, 0, 261, 101, 264, 20, "", -1, "ZOV",
     {{"TextColor", fw::Color::RGB(0x80, 0x80, 0x80)}, {"TextSize", 10}, {"TextAlign", 2},
      {"Transparent", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON_SELF(Paint, &Aboutform::Window_Paint),
};

// The build date as the program carries it ("YYYY-MM-DD"); nil when unset.
fw::Ref<fw::Date> BuildDate() {
  // An empty or malformed date both end as nil, so a bad build stamp cannot keep the window from
  // opening.
  fw::String text = fw::App().BuildDate();
  if (text.IsEmpty()) return nullptr;
  auto d = fw::New<fw::Date>();
  try {
    d->SetSQLDate(text);
  } catch (const fw::RuntimeException&) {
    return nullptr;
  }
  return d;
}

}  // namespace

Aboutform::Aboutform() {
  SetTitle("ZOV");
  SetFrame(3);
  SetWidth(545);
  SetHeight(291);
  SetResizeable(false);
  SetHasBackColor(true);
  SetBackColor(fw::Color::RGB(0xFF, 0xFF, 0xFF));
  fw::BuildForm(*this, kControls, kHandlers, false);
  // Get finds the control by its name in the table, so BuildForm must have run before.
  labLink& link = Get<labLink>("labLink1");
  link.SetFormatted(true);
  link.SetURL(kWebAddress);
  Finish();
}

void Aboutform::Event_Open() {
  fw::Label& ver = Get<fw::Label>("lblVer");
  ver.SetText(Splashscreen::VersionText() + " Builddate: " + DateToText(BuildDate()));
  ver.Refresh();
  if (fw::ScreenCount() > 0) {
    fw::DisplayScreen s = fw::Screen(0);
    // Centres within the area the system leaves free: with left 0 and width 1440, 720 - 272 gives
    // 448.
    SetLeft(s.AvailableLeft() + s.AvailableWidth() / 2 - Width() / 2);
    SetTop(s.AvailableTop() + s.AvailableHeight() / 2 - Height() / 2);
  }
  fw::Window::Event_Open();
}

void Aboutform::Window_Paint(fw::Window&, fw::Graphics& g) { g.DrawPicture(ZOVLogo(), 0, 0); }
