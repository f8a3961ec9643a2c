/*
 * Shows the text of an unexpected error and offers two ways on: quitting the program or mailing
 * the report. The text is held in the control txtinfo, and the mail button reads it from there, so
 * it must be filled in before the user clicks. BugMailLink joins address, subject and body into a
 * mailto link, with encodeURL escaping each part. typeOfException turns a framework exception into
 * a class name for such a report.
 */
#include "windows/ErrorWindow.h"

#include "common/WindowStyle.h"
#include "fw/Application.h"
#include "fw/Canvas.h"
#include "fw/Exceptions.h"
#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/PushButton.h"
#include "fw/System.h"
#include "fw/TextArea.h"

const char* ErrorWindow::kSupportAddress = "support@zov.invalid";

namespace {

const fw::ControlSpec kControls[] = {
    {"Rectangle1", -1, "Rectangle", nullptr, 0, 0, 0, 738, 53, "", -1, nullptr,
     {{"FillColor", fw::Color::RGB(0xCC, 0x33, 0x33)}, {"BorderColor", fw::Color::RGB(0, 0, 0)},
      {"BorderWidth", 1}}},
    {"iconCanvas", -1, "Canvas", nullptr, 0, 686, 10, 32, 32, "", -1, nullptr, {}},
    {"Label1", -1, "Label", nullptr, 0, 24, 65, 556, 20, "", -1, "Unerwarteter Fehler aufgetreten:",
     {{"TextColor", fw::Color::RGB(0x99, 0x00, 0x00)}}},
    {"txtinfo", -1, "TextArea", nullptr, 0, 24, 90, 694, 325, "", 0, "",
     {{"ReadOnly", true}, {"MultiLine", true}, {"ScrollbarVertical", true}, {"ScrollbarHorizontal", false},
      {"HasBorder", true}}},
    {"PushButton1", -1, "PushButton", nullptr, 0, 573, 434, 145, 20, "", 1, "Beenden", {}},
    {"btnMail", -1, "PushButton", nullptr, 0, 24, 434, 234, 20, "", 2, "E-Mail the Bug!", {}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(iconCanvas, Paint, &ErrorWindow::iconCanvas_Paint),
    FW_ON(PushButton1, Action, &ErrorWindow::PushButton1_Action),
    FW_ON(btnMail, Action, &ErrorWindow::btnMail_Action),
};

}  // namespace

ErrorWindow::ErrorWindow() {
  SetTitle("Schwerwiegender Fenler aufgetreten");
  SetFrame(1);
  SetWidth(738);
  SetHeight(474);
  SetResizeable(false);
  SetVisible(false);  // shown modally by the handler
  fw::BuildForm(*this, kControls, kHandlers);
}

void ErrorWindow::Event_Open() {
  // The crash may have come before the preferences: the look then without
  // the configured font.
  try {
    // A failure in here must not escape, or the error window would itself fail while reporting an
    // error. The fallback sets a plain background and nothing else.
    ApplyWindowStyle(*this);
  } catch (const fw::RuntimeException&) {
    SetHasBackColor(true);
    SetBackColor(fw::Color::RGB(0xEC, 0xEC, 0xE6));
  }
  fw::Window::Event_Open();
}

void ErrorWindow::iconCanvas_Paint(fw::Canvas&, fw::Graphics& g) {
  // The caution sign: a yellow triangle with an exclamation mark.
  g.SetForeColor(fw::Color::RGB(0xF2, 0xC0, 0x00));
  // The numbers are x,y pairs: the tip at 16,1 and the base from 1,30 to 31,30, which just fits
  // the 32 by 32 canvas.
  g.FillPolygon({16, 1, 31, 30, 1, 30});
  g.SetForeColor(fw::Color::RGB(0x40, 0x30, 0x00));
  g.DrawPolygon({16, 1, 31, 30, 1, 30});
  // Bar and dot are both 3 wide from x 15, so they are centred on the tip at 16.
  g.FillRect(15, 10, 3, 11);
  g.FillRect(15, 24, 3, 3);
}

void ErrorWindow::PushButton1_Action(fw::PushButton&) { fw::App().Quit(); }

void ErrorWindow::btnMail_Action(fw::PushButton&) {
  fw::ShowURL(BugMailLink(Get<fw::TextArea>("txtinfo").Text()));
}

// The parts are escaped one by one and the separators added afterwards; escaping the finished link
// would also destroy its "?", "&" and "=".
fw::String ErrorWindow::BugMailLink(const fw::String& body) {
  fw::String subject = fw::App().LongVersion() + " bug report";
  return "mailto:" + encodeURL(kSupportAddress) + "?subject=" + encodeURL(subject) + "&body=" + encodeURL(body);
}

fw::String ErrorWindow::encodeURL(const fw::String& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Works on the UTF-8 bytes, so "ä" becomes "%C3%A4". The bytes must be unsigned: a negative char
  // shifted right would index outside kHex.
  for (unsigned char c : text.Utf8()) {
    // Just ASCII letters and digits pass unchanged. A space becomes "%20", a line feed "%0A" and
    // "@" "%40".
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return fw::String(out);
}

fw::String ErrorWindow::typeOfException(const fw::RuntimeException& error) {
  // In the order of the framework's list; a subclass answers with the
  // first class it derives from.
  if (dynamic_cast<const fw::IllegalCastException*>(&error)) return "IllegalCastException";
  if (dynamic_cast<const fw::KeyNotFoundException*>(&error)) return "KeyNotFoundException";
  if (dynamic_cast<const fw::OutOfBoundsException*>(&error)) return "OutOfBoundsException";
  if (dynamic_cast<const fw::OutOfMemoryException*>(&error)) return "OutOfMemoryException";
  if (dynamic_cast<const fw::RegExException*>(&error)) return "RegExException";
  if (dynamic_cast<const fw::ShellNotAvailableException*>(&error)) return "ShellNotAvailableException";
  if (dynamic_cast<const fw::StackOverflowException*>(&error)) return "StackOverflowException";
  if (dynamic_cast<const fw::TypeMismatchException*>(&error)) return "TypeMismatchException";
  if (dynamic_cast<const fw::UnsupportedFormatException*>(&error)) return "UnsupportedFormatException";
  if (dynamic_cast<const fw::InvalidParentException*>(&error)) return "InvalidParentException";
  if (dynamic_cast<const fw::EndException*>(&error)) return "EndException";
  if (dynamic_cast<const fw::NilObjectException*>(&error)) return "NilObjectException";
  // An exception outside the list gives an empty text, which the caller must be ready for.
  return fw::String();
}
