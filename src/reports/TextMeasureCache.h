// The caches of the report engine's text measurement and the one lock that
// serialises them (together with the page margins, see modPrintingGlobals).
//
// Plain C++ without the drawing layer: the measuring itself comes from a
// TextMeasurer, so the caches and the lock can be checked over a stub. Texts
// are UTF-8; the line end is "\n".
//
// Keys (flag parts only when set, in the order ";b", ";i", ";u", ";p"):
//   heights  name flags ";" size ";" text       Helvetica;b;p;40;Summe
//   widths   text ";" name flags ";" size       Summe;Helvetica;b;p;40
//   ascents  name flags-without-;p ";" size     Helvetica;b;40
// Each cache holds at most kLimit entries; a store into a full cache first
// drops the oldest entry. Heights and ascents are stored while
// HeightCache_Store is on (the default), widths while WidthCache_Store is on
// (off by default: widths are measured afresh every time).
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace textmeasure {

struct FontSpec {
  std::string name;
  int size = 0;  // the measuring size
  bool bold = false, italic = false, underline = false;
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width of the text drawn on one line.
  virtual double Width(const FontSpec& font, bool printing, const std::string& text) = 0;
  // Height of the text wrapped to `wrapWidth` (whole pixels).
  virtual double WrappedHeight(const FontSpec& font, bool printing, const std::string& text, int wrapWidth) = 0;
  virtual double Ascent(const FontSpec& font) = 0;
};

class BoundedCache {
 public:
  static constexpr std::size_t kLimit = 1000;
  bool Find(const std::string& key, double& value) const;
  // Drops the oldest entry first when full; an existing key is updated.
  void Store(const std::string& key, double value);
  std::size_t Count() const { return map_.size(); }
  void Clear();

 private:
  std::unordered_map<std::string, double> map_;
  std::deque<std::string> order_;
};

std::string HeightKey(const FontSpec& f, bool printing, const std::string& text);
std::string WidthKey(const FontSpec& f, bool printing, const std::string& text);
std::string AscentKey(const FontSpec& f);

class Caches {
 public:
  // 0 for an empty text. A text with line ends: its widest line.
  double Width(TextMeasurer& m, const FontSpec& f, bool printing, const std::string& text);
  // 0 for an empty text; one character: the width of "W"; else the text
  // wrapped wider than itself, so only its line ends break it.
  double Height(TextMeasurer& m, const FontSpec& f, bool printing, const std::string& text);
  double Ascent(TextMeasurer& m, const FontSpec& f);

  // Every access to the caches and switches below holds this lock.
  std::mutex& Lock() { return lock_; }
  BoundedCache StringHeight_Cache, StringWidth_Cache, TextAscent_Cache;
  bool HeightCache_Store = true;
  bool WidthCache_Store = false;

 private:
  std::mutex lock_;
};

}  // namespace textmeasure
