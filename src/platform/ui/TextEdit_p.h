// State of TextEdit shared with the TextField and TextArea widget code.
#pragma once

#include <QString>
#include <functional>

#include "fw/TextEdit.h"
#include "ui/Control_p.h"
#include "ui/TextMask_p.h"

namespace fw {

struct TextEdit::Data {
  TextEdit* self = nullptr;
  bool multiline = false;     // TextArea: CR accepted, Return typed
  QString text;               // line ends "\n" in a TextArea
  int selStart = 0;           // UTF-16 units
  int selLength = 0;
  String maskSource;
  internal::TextMask mask;
  int limit = 0;
  bool readOnly = false;
  bool password = false;
  String format;
  String cue;
  int alignment = 0;
  Color textColor = Color::RGB(0, 0, 0);
  Color backColor = Color::RGB(255, 255, 255);
  bool textColorSet = false, backColorSet = false;
  bool border = true, focusRing = true, acceptTabs = false, spellCheck = false;
  // Called when `text` has just changed, before TextChange (TextArea: drops
  // its style runs).
  std::function<void()> textReplaced;

  // The text as the field may hold it: line ends, length limit.
  QString Normalized(const QString& t) const;
  // A change from the user, as the widget now shows it (text, caret, and
  // the selection's other end). Applies mask and limit, pushes a corrected
  // text back to the widget, then raises TextChange inside the guard.
  void UserEdited(const QString& widgetText, int caret, int anchor);
  // The user moved the caret or the selection.
  void UserSelected(int caret, int anchor);
  // Sets the text from code (or a menu command); raises TextChange when it
  // changed. The caret goes to `caret` (-1 = the end).
  void Assign(const QString& t, int caret, bool guarded);
  // Focus left the field: apply Format.
  void FocusLost();
};

}  // namespace fw
