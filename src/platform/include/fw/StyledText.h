// StyledText: a plain text with style runs and paragraphs, and its RTF form.
//
// Model
//   - The plain text is the style runs' texts one after the other: runs tile
//     the text, without gaps or overlaps. Offsets and lengths count code
//     points and are 0-based (StyleRunRange, Paragraph).
//   - A run (StyleRun) carries font name, size in points, bold, italic,
//     underline and text colour. AppendStyleRun stores a copy; StyleRun(i)
//     gives the styled text's own run, so the same index gives the same
//     object until the runs change. Changing a run's text through that
//     reference moves the offsets of the runs after it.
//   - Paragraphs are the pieces of the plain text between the line ends
//     (EndOfLine, "\n"): n line ends make n + 1 paragraphs, so an empty text
//     has one empty paragraph and a text ending in a line end has an empty
//     last paragraph. Each paragraph has an alignment code: 0 default, 1 left,
//     2 centred, 3 right (the RTF reader gives 1, 2, 3; justified reads as 1).
//     Codes are kept by paragraph index; a paragraph without a code set has 0.
//
// RTF (RTFData / SetRTFData)
//   - SetRTFData replaces everything. A text that does not begin with the
//     five characters "{\rtf" leaves the styled text empty (no runs, no text).
//     Malformed RTF (unbalanced braces, a cut-off text, groups nested deeper
//     than kMaxRtfDepth) gives the runs read up to the fault; it never throws.
//   - RTFData writes pure ASCII: "{\rtf1\ansi\ansicpg1252", the font table,
//     the colour table, "\uc0 ", then per run the control words that change
//     (\ql \qc \qr, \b \b0, \i \i0, \ul \ul0, \fN, \cfN, \fsN), the text with
//     "\\", "\{", "\}" escaped, tabs as \tab, line ends as \par and every
//     other character outside printable ASCII as \uN (N signed 16-bit,
//     characters above U+FFFF as their UTF-16 surrogate pair); then "}".
//   - Round trip: text, runs (merged where two neighbours have equal style)
//     and alignments survive RTFData -> SetRTFData, with these exceptions:
//     code 0 (and any code outside 0..3) comes back as 1, an empty font name
//     as "System", sizes as whole half points (a size <= 0 as 12), colours
//     opaque.
//
// Not thread-safe for concurrent changes; distinct objects are independent.
#pragma once

#include <memory>
#include <vector>

#include "fw/Color.h"
#include "fw/Object.h"
#include "fw/String.h"

namespace fw {

// Groups nested deeper than this end the reading of an RTF text.
inline constexpr int kMaxRtfDepth = 256;

class StyleRun : public Object {
 public:
  StyleRun();
  StyleRun(const StyleRun& other);
  StyleRun& operator=(const StyleRun& other);
  ~StyleRun() override;

  const String& Text() const { return text_; }
  void SetText(const String& text);
  // "System" unless set.
  const String& Font() const { return font_; }
  void SetFont(const String& font) { font_ = font; }
  // Points; 12 unless set.
  double Size() const { return size_; }
  void SetSize(double points) { size_ = points; }
  bool Bold() const { return bold_; }
  void SetBold(bool v) { bold_ = v; }
  bool Italic() const { return italic_; }
  void SetItalic(bool v) { italic_ = v; }
  bool Underline() const { return underline_; }
  void SetUnderline(bool v) { underline_ = v; }
  // Black unless set.
  Color TextColor() const { return color_; }
  void SetTextColor(Color c) { color_ = c; }

  // Length of the text in code points.
  int Length() const;
  // Same font (exact), size, flags and colour.
  bool SameStyle(const StyleRun& other) const;

 private:
  friend class StyledText;

  String text_;
  String font_ = "System";
  double size_ = 12;
  bool bold_ = false;
  bool italic_ = false;
  bool underline_ = false;
  Color color_;
  // Set while the run belongs to a styled text: bumped when the text changes.
  std::shared_ptr<unsigned> ownerStamp_;
};

// A 0-based range of code points.
struct TextRange {
  int StartPos = 0;
  int Length = 0;
  int EndPos() const { return StartPos + Length; }
};

struct Paragraph {
  int StartPos = 0;  // 0-based, code points
  int Length = 0;    // without the line end
  int Alignment = 0;
  int EndPos() const { return StartPos + Length; }
};

class StyledText : public Object {
 public:
  StyledText();
  ~StyledText() override;
  StyledText(const StyledText&) = delete;
  StyledText& operator=(const StyledText&) = delete;

  // The plain text: all runs' texts joined.
  String Text() const;
  // Replaces everything with one run of the default style (or no run for "").
  void SetText(const String& text);

  int StyleRunCount() const;
  // The styled text's own run; OutOfBoundsException outside 0..count-1.
  Ref<fw::StyleRun> StyleRun(int index) const;
  TextRange StyleRunRange(int index) const;
  // Appends a copy of `run` (a run with an empty text is kept as well).
  void AppendStyleRun(const fw::StyleRun& run);
  // Removes every run and every alignment: the text becomes "".
  void RemoveAll();

  int ParagraphCount() const;
  // OutOfBoundsException outside 0..ParagraphCount()-1.
  fw::Paragraph Paragraph(int index) const;
  int ParagraphAlignment(int index) const;
  void SetParagraphAlignment(int index, int alignment);

  // The whole styled text as RTF, and back (see the header comment).
  String RTFData() const;
  void SetRTFData(const String& rtf);

 private:
  struct Cache;
  void Touch();
  const Cache& Layout() const;

  std::vector<Ref<fw::StyleRun>> runs_;
  std::vector<int> alignments_;
  std::shared_ptr<unsigned> stamp_;
  mutable std::unique_ptr<Cache> cache_;
};

}  // namespace fw
