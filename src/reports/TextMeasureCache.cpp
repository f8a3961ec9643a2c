/*
 * Remembers text widths, heights and ascents under keys made of font, flags, size and text. Each
 * lookup in Caches runs under the lock, the measuring runs with the lock released, and the lock is
 * taken again to store the result. Two threads may therefore measure the same text at once; the
 * later store just overwrites the value.
 */
#include "reports/TextMeasureCache.h"

#include <algorithm>

namespace textmeasure {

bool BoundedCache::Find(const std::string& key, double& value) const {
  auto it = map_.find(key);
  if (it == map_.end()) return false;
  value = it->second;
  return true;
}

// map_ and order_ must hold the same keys, each once in order_. Updating an existing key returns
// early for that reason and leaves its age as it was.
void BoundedCache::Store(const std::string& key, double value) {
  auto it = map_.find(key);
  if (it != map_.end()) {
    it->second = value;
    return;
  }
  // Age counts from the first store, not from the last use: the 1001st distinct key pushes out the
  // first one stored, however often that was read.
  if (map_.size() >= kLimit && !order_.empty()) {
    map_.erase(order_.front());
    order_.pop_front();
  }
  map_.emplace(key, value);
  order_.push_back(key);
}

void BoundedCache::Clear() {
  map_.clear();
  order_.clear();
}

namespace {

std::string Flags(const FontSpec& f, bool printing) {
  std::string s;
  if (f.bold) s += ";b";
  if (f.italic) s += ";i";
  if (f.underline) s += ";u";
  if (printing) s += ";p";
  return s;
}

// Number of code points of a UTF-8 text.
std::size_t Chars(const std::string& s) {
  // UTF-8 continuation bytes have the top bits 10 and are not counted, so "ü" with its two bytes
  // counts as one character.
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

std::string HeightKey(const FontSpec& f, bool printing, const std::string& text) {
  return f.name + Flags(f, printing) + ";" + std::to_string(f.size) + ";" + text;
}
std::string WidthKey(const FontSpec& f, bool printing, const std::string& text) {
  return text + ";" + f.name + Flags(f, printing) + ";" + std::to_string(f.size);
}
std::string AscentKey(const FontSpec& f) { return f.name + Flags(f, false) + ";" + std::to_string(f.size); }

double Caches::Width(TextMeasurer& m, const FontSpec& f, bool printing, const std::string& text) {
  if (text.empty()) return 0;
  const std::string key = WidthKey(f, printing, text);
  {
    std::lock_guard<std::mutex> g(lock_);
    double v = 0;
    if (StringWidth_Cache.Find(key, v)) return v;
  }
  double width = 0;
  // A lone line end is measured as it stands. Otherwise "ab\ncd" is measured as "ab" and "cd", and
  // the wider one counts.
  if (Chars(text) == 1 || text.find('\n') == std::string::npos) {
    width = m.Width(f, printing, text);
  } else {
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = text.find('\n', start);
      width = std::max(width, m.Width(f, printing, text.substr(start, end == std::string::npos ? end : end - start)));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  std::lock_guard<std::mutex> g(lock_);
  if (WidthCache_Store) StringWidth_Cache.Store(key, width);
  return width;
}

double Caches::Height(TextMeasurer& m, const FontSpec& f, bool printing, const std::string& text) {
  if (text.empty()) return 0;
  const std::string key = HeightKey(f, printing, text);
  {
    std::lock_guard<std::mutex> g(lock_);
    double v = 0;
    if (StringHeight_Cache.Find(key, v)) return v;
  }
  double height = 0;
  if (Chars(text) == 1) {
    height = m.Width(f, printing, "W");
  } else {
    // The 20 extra pixels outweigh the fraction lost in the cast: a width of 73.6 wraps at 93, so
    // a line does not break for lack of room.
    const int wrap = static_cast<int>(m.Width(f, printing, text) + 20);
    height = m.WrappedHeight(f, printing, text, wrap);
  }
  std::lock_guard<std::mutex> g(lock_);
  if (HeightCache_Store) StringHeight_Cache.Store(key, height);
  return height;
}

double Caches::Ascent(TextMeasurer& m, const FontSpec& f) {
  // The key carries no printing flag, as the measurer's Ascent takes none.
  const std::string key = AscentKey(f);
  {
    std::lock_guard<std::mutex> g(lock_);
    double v = 0;
    if (TextAscent_Cache.Find(key, v)) return v;
  }
  const double ascent = m.Ascent(f);
  std::lock_guard<std::mutex> g(lock_);
  if (HeightCache_Store) TextAscent_Cache.Store(key, ascent);
  return ascent;
}

}  // namespace textmeasure
