// What the form tables of the two composers share (their own places
// differ): the header band's settings, the body's, the drop hint and the
// handler rows.
#pragma once

#include <initializer_list>

#include "fw/FormBuilder.h"
#include "mail/MailComposer.h"

namespace mailcomposer {

inline const char* const kDropHint = "Anhänge per Drag and Drop in das obere Feld ziehen oder CTRL+G";

// The header band: no text, no buttons, no focus.
static const std::initializer_list<fw::Prop> kBandProps = {
    {"HeaderText", ""},   {"Transparent", true}, {"Typ", 1},          {"NextX", 5},
    {"ActionBar", false}, {"Flat", false},       {"Border", false},   {"Resizeable", false},
    {"HeaderCenter", false}, {"HeaderTextHeight", 12}, {"RowTextHeight", 0}, {"AcceptFocus", false},
};

// The body: several lines, styled, a vertical scroll bar only, spelling
// checked; Tab moves on.
static const std::initializer_list<fw::Prop> kBodyProps = {
    {"MultiLine", true},   {"Styled", true},      {"ScrollbarVertical", true}, {"ScrollbarHorizontal", false},
    {"SpellCheck", true},  {"LineSpacing", 1.0},  {"AcceptTabs", false},       {"TextFont", "System"},
};

// Document window with a close box only, centred on the screen of the
// window it is opened from.
void SetWindowKind(MailComposer& window);

}  // namespace mailcomposer

#define MAILCOMPOSER_HANDLERS                                           \
  FW_ON(txtan, Open, &MailComposer::txtan_Open),                        \
      FW_ON(subjectFld, Open, &MailComposer::subjectFld_Open),          \
      FW_ON(fromAddressFld, KeyDown, &MailComposer::fromAddressFld_KeyDown), \
      FW_ON(txtan, KeyDown, &MailComposer::txtan_KeyDown),              \
      FW_ON(subjectFld, KeyDown, &MailComposer::subjectFld_KeyDown),    \
      FW_ON(txtBody, KeyDown, &MailComposer::txtBody_KeyDown),          \
      FW_ON(btclose, Action, &MailComposer::btclose_Action),            \
      FW_ON(btnClose, Action, &MailComposer::btnClose_Action)
