// The input mask of TextField/TextArea, applied by the layer itself (Qt's
// inputMask shows placeholders, keeps them in text() and knows no system
// separators).
//
// Mask characters: "#" or "9" a digit; "/" and ":" the system's date and time
// separators; ">" upper-cases and "<" lower-cases the letters that follow;
// "\x" the character x literally; anything else literal. A mask made only of
// ">" or "<" converts case and leaves the length free.
//
// Fit takes the text after a user edit and returns what the field holds:
// digits fill "#" slots (anything else there is dropped), literals are taken
// when typed and inserted when the next slot is filled, input past the end of
// the mask is dropped. An empty input stays "", so an untouched masked field
// reads "".
#pragma once

#include <QString>
#include <vector>

namespace fw::internal {

class TextMask {
 public:
  TextMask() = default;
  explicit TextMask(const QString& mask);

  bool IsEmpty() const { return slots_.empty() && caseOnly_ == Case::None; }
  // True when the mask has character positions (not only ">" or "<").
  bool HasSlots() const { return !slots_.empty(); }

  struct Result {
    QString text;
    int caret;
  };
  // `caret` is the position in `input`; the result maps it into the output.
  Result Fit(const QString& input, int caret) const;

 private:
  enum class Case { None, Upper, Lower };
  struct Slot {
    bool digit;      // "#"
    QChar literal;   // when !digit
    Case letterCase;
  };
  QString FitText(const QString& input) const;

  std::vector<Slot> slots_;
  Case caseOnly_ = Case::None;  // mask without slots: case rule for every letter
};

}  // namespace fw::internal
