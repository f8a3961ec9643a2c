/*
 * Keeps a styled text as a list of runs and works out the whole text, the offsets and the
 * paragraphs from them on demand. A shared counter ties the parts together: an owned run holds the
 * styled text's stamp and raises it when its text changes, and Layout rebuilds its cache once the
 * stamps differ. Alignments are stored apart from the runs, by paragraph index. RTF leaves through
 * rtf::Write and comes in through rtf::Read, whose pieces become runs.
 */
#include "fw/StyledText.h"

#include <utility>

#include "fw/Exceptions.h"
#include "styled/Rtf_p.h"

namespace fw {

namespace {

// Skips UTF-8 continuation bytes (10xxxxxx), so each character counts once: "é" is the bytes C3 A9
// and gives 1.
int CodePoints(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

// ---- StyleRun ---------------------------------------------------------------

StyleRun::StyleRun() = default;

// A copy is a free run: it belongs to no styled text.
StyleRun::StyleRun(const StyleRun& o)
    : Object(o),
      text_(o.text_),
      font_(o.font_),
      size_(o.size_),
      bold_(o.bold_),
      italic_(o.italic_),
      underline_(o.underline_),
      color_(o.color_) {}

// The owner's stamp is not assigned, so a run stays in the styled text it belongs to. The text
// goes last and through SetText, which tells that owner about the change.
StyleRun& StyleRun::operator=(const StyleRun& o) {
  if (this != &o) {
    font_ = o.font_;
    size_ = o.size_;
    bold_ = o.bold_;
    italic_ = o.italic_;
    underline_ = o.underline_;
    color_ = o.color_;
    SetText(o.text_);
  }
  return *this;
}

StyleRun::~StyleRun() = default;

void StyleRun::SetText(const String& text) {
  text_ = text;
  // A free run has no stamp to raise; an owned one makes its styled text's cached offsets stale.
  if (ownerStamp_) ++*ownerStamp_;
}

int StyleRun::Length() const { return CodePoints(text_.Utf8()); }

bool StyleRun::SameStyle(const StyleRun& o) const {
  return font_.Exact(o.font_) && size_ == o.size_ && bold_ == o.bold_ && italic_ == o.italic_ &&
         underline_ == o.underline_ && color_ == o.color_;
}

// ---- StyledText -------------------------------------------------------------

// Offsets worked out from the runs, rebuilt when the stamp has moved on.
struct StyledText::Cache {
  // Below the counter's starting value of 1.
  unsigned stamp = 0;
  std::string text;
  std::vector<int> runStart;   // code points, one per run
  std::vector<int> paraStart;  // code points, one per paragraph
  std::vector<int> paraLength;
};

StyledText::StyledText() : stamp_(std::make_shared<unsigned>(1)) {}

StyledText::~StyledText() {
  // Runs still held elsewhere live on as free runs.
  for (auto& r : runs_) r->ownerStamp_.reset();
}

void StyledText::Touch() { ++*stamp_; }

// The reference holds until the next rebuild, so don't keep it across a change to the runs. With
// no runs there is still one paragraph, at 0 with length 0.
const StyledText::Cache& StyledText::Layout() const {
  if (cache_ && cache_->stamp == *stamp_) return *cache_;
  auto c = std::make_unique<Cache>();
  c->stamp = *stamp_;
  std::size_t bytes = 0;
  for (const auto& r : runs_) bytes += r->text_.ByteLength();
  c->text.reserve(bytes);
  c->runStart.reserve(runs_.size());
  int pos = 0;
  int paraStart = 0;
  c->paraStart.push_back(0);
  for (const auto& r : runs_) {
    c->runStart.push_back(pos);
    const std::string& t = r->text_.Utf8();
    c->text += t;
    for (unsigned char ch : t) {
      if ((ch & 0xC0) == 0x80) continue;
      if (ch == '\n') {
        // The line end belongs to no paragraph's length, but it does take up an offset: "a\nb"
        // gives starts 0 and 2, lengths 1 and 1.
        c->paraLength.push_back(pos - paraStart);
        paraStart = pos + 1;
        c->paraStart.push_back(paraStart);
      }
      ++pos;
    }
  }
  // The last paragraph has no line end to close it, so it is closed here; this keeps paraLength as
  // long as paraStart.
  c->paraLength.push_back(pos - paraStart);
  cache_ = std::move(c);
  return *cache_;
}

String StyledText::Text() const { return String(Layout().text); }

// Alignments go with the old runs. Empty text leaves no run at all, other text a single run in the
// default style.
void StyledText::SetText(const String& text) {
  RemoveAll();
  if (!text.IsEmpty()) {
    fw::StyleRun r;
    r.SetText(text);
    AppendStyleRun(r);
  }
}

int StyledText::StyleRunCount() const { return static_cast<int>(runs_.size()); }

Ref<fw::StyleRun> StyledText::StyleRun(int index) const {
  if (index < 0 || index >= StyleRunCount())
    throw OutOfBoundsException("StyleRun index out of range");
  return runs_[static_cast<std::size_t>(index)];
}

TextRange StyledText::StyleRunRange(int index) const {
  if (index < 0 || index >= StyleRunCount())
    throw OutOfBoundsException("StyleRun index out of range");
  const Cache& c = Layout();
  return TextRange{c.runStart[static_cast<std::size_t>(index)], runs_[static_cast<std::size_t>(index)]->Length()};
}

// Stores a copy, so later changes to the caller's run don't reach this text; changes to a run got
// from StyleRun(index) do.
void StyledText::AppendStyleRun(const fw::StyleRun& run) {
  auto r = New<fw::StyleRun>(run);
  r->ownerStamp_ = stamp_;
  runs_.push_back(std::move(r));
  Touch();
}

void StyledText::RemoveAll() {
  // Runs held elsewhere must stop raising this text's stamp before the list lets go of them.
  for (auto& r : runs_) r->ownerStamp_.reset();
  runs_.clear();
  alignments_.clear();
  Touch();
}

int StyledText::ParagraphCount() const { return static_cast<int>(Layout().paraStart.size()); }

fw::Paragraph StyledText::Paragraph(int index) const {
  const Cache& c = Layout();
  if (index < 0 || index >= static_cast<int>(c.paraStart.size()))
    throw OutOfBoundsException("Paragraph index out of range");
  const auto i = static_cast<std::size_t>(index);
  return fw::Paragraph{c.paraStart[i], c.paraLength[i], ParagraphAlignment(index)};
}

int StyledText::ParagraphAlignment(int index) const {
  if (index < 0 || index >= ParagraphCount())
    throw OutOfBoundsException("Paragraph index out of range");
  const auto i = static_cast<std::size_t>(index);
  // The list may be shorter than the paragraph count; paragraphs past its end have alignment 0.
  return i < alignments_.size() ? alignments_[i] : 0;
}

void StyledText::SetParagraphAlignment(int index, int alignment) {
  if (index < 0 || index >= ParagraphCount())
    throw OutOfBoundsException("Paragraph index out of range");
  const auto i = static_cast<std::size_t>(index);
  // Fills the gap with 0, the value unset paragraphs report anyway. No Touch is needed, as the
  // cache holds no alignments.
  if (i >= alignments_.size()) alignments_.resize(i + 1, 0);
  alignments_[i] = alignment;
}

String StyledText::RTFData() const { return String(rtf::Write(*this)); }

void StyledText::SetRTFData(const String& rtf) {
  RemoveAll();
  rtf::Document doc = rtf::Read(rtf.Utf8());
  // The old content is gone by now, so refused input leaves the text empty.
  if (!doc.accepted) return;
  // Resolved styles can meet again (two font numbers, one name): merge those.
  std::vector<std::string> texts;
  // texts runs parallel to runs_, which RemoveAll emptied: texts[i] collects the text of runs_[i],
  // and a merged piece adds to the last entry of both.
  for (auto& p : doc.pieces) {
    fw::StyleRun style;
    style.font_ = String(rtf::FontName(doc, p.style.font));
    style.size_ = p.style.halfPoints / 2.0;
    style.bold_ = p.style.bold;
    style.italic_ = p.style.italic;
    style.underline_ = p.style.underline;
    style.color_ = Color(rtf::ColourOf(doc, p.style.colour));
    if (!runs_.empty() && runs_.back()->SameStyle(style)) {
      texts.back() += p.text;
      continue;
    }
    runs_.push_back(New<fw::StyleRun>(style));
    runs_.back()->ownerStamp_ = stamp_;
    texts.push_back(std::move(p.text));
  }
  // Written straight to text_, since SetText would raise the stamp for every run; the one Touch
  // below covers them all.
  for (std::size_t i = 0; i < runs_.size(); ++i) runs_[i]->text_ = String(std::move(texts[i]));
  alignments_ = std::move(doc.alignments);
  Touch();
}

}  // namespace fw
