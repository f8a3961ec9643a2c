/*
 * Computes an Italian codice fiscale from a person's names, birth date, sex and municipality code.
 * Split sorts a name's letters into consonants and vowels, from which the two name functions each
 * build three letters. CalcCodiceFiscale joins them with the date parts and the municipality code,
 * then adds a check letter from the two value tables. Nothing is validated or reported: unusable
 * input still yields a string.
 */
#include "registry/CodiceFiscale.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "fw/Text.h"

namespace {

const char* const kVowels = "AEIOU";
const char* const kConsonants = "BCDFGHJKLMNPQRSTVWXYZ";
// Indexed by month - 1, so 1 gives A and 12 gives T.
const char* const kMonths = "ABCDEHLMPRST";
const char* const kOdd = "B1A0KKPPLLC2QQD3RRE4VVOOSSF5TTG6UUH7MMI8NNJ9WWZZYYXX";
const char* const kEven = "A0B1C2D3E4F5G6H7I8J9KKLLMMNNOOPPQQRRSSTTUUVVWWXXYYZZ";

// Base letters of the upper-case Latin-1 letters U+00C0..U+00DD ('#' for
// the multiplication sign); everything else outside A..Z gives 0.
char BaseLetter(std::uint32_t cp) {
  static const char* const kLatin1 = "AAAAAAACEEEEIIIIDNOOOOO#OUUUUY";
  if (cp >= 'A' && cp <= 'Z') return static_cast<char>(cp);
  // The range spans 30 code points, one for each character of kLatin1; both must change together.
  if (cp >= 0xC0 && cp <= 0xDD) {
    const char c = kLatin1[cp - 0xC0];
    return c == '#' ? 0 : c;
  }
  return 0;
}

struct Letters {
  std::string consonants, vowels;
};

// Walks the upper-cased name; with `stopAtThree` it ends once three
// consonants are found.
Letters Split(const fw::String& name, bool stopAtThree) {
  Letters out;
  const fw::String upper = fw::Uppercase(name);
  const int n = fw::Len(upper);
  for (int i = 1; i <= n; ++i) {
    const char c = BaseLetter(fw::Asc(fw::Mid(upper, i, 1)));
    if (c == 0) continue;
    if (std::string(kVowels).find(c) != std::string::npos)
      out.vowels += c;
    else if (std::string(kConsonants).find(c) != std::string::npos)
      out.consonants += c;
    if (stopAtThree && out.consonants.size() == 3) break;
  }
  return out;
}

// A character's value is its table position halved, so neighbours share one: in kEven, B at 2 and
// 1 at 3 both give 1. Reordering a table changes the check letters.
int CheckValue(const std::string& table, char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const std::size_t p = table.find(c);
  return p == std::string::npos ? 16383 : static_cast<int>(p / 2);
}

std::string TwoDigits(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

fw::String CodiceFiscaleSurnamePart(const fw::String& surname) {
  // May stop at three consonants, as vowels are used only when there are fewer. "Fo" gives F, then
  // O, then the filler: FOX.
  const Letters l = Split(surname, true);
  std::string part = l.consonants;
  for (std::size_t i = 0; part.size() < 3 && i < l.vowels.size(); ++i) part += l.vowels[i];
  while (part.size() < 3) part += 'X';
  return fw::String(part);
}

fw::String CodiceFiscaleFirstNamePart(const fw::String& firstName) {
  const Letters l = Split(firstName, false);
  const std::string& c = l.consonants;
  // With four or more consonants the second is skipped: "Gianfranco" has G, N, F, R, N, C and
  // gives GFR. Split must therefore read on past the third.
  if (c.size() >= 4) return fw::String(std::string{c[0], c[2], c[3]});
  if (c.size() == 3) return fw::String(c);
  std::string part = (c + l.vowels).substr(0, 3);
  if (part.size() < 3) part = (part + "XXX").substr(0, 3);
  return fw::String(part);
}

fw::String CalcCodiceFiscale(const fw::String& surname, const fw::String& firstName, const fw::Date& birth,
                             const fw::String& sex, const fw::String& municipalityCode) {
  std::string year = std::to_string(birth.Year());
  while (year.size() < 4) year = "0" + year;
  const int month = birth.Month();
  // Women's days are raised by 40, so the 9th becomes 49.
  const int day = birth.Day() + (fw::Uppercase(sex).Exact("F") ? 40 : 0);
  const fw::String head = CodiceFiscaleSurnamePart(surname) + CodiceFiscaleFirstNamePart(firstName) +
                          fw::String(year.substr(year.size() - 2)) +
                          fw::String(std::string(1, (month >= 1 && month <= 12) ? kMonths[month - 1] : 'X')) +
                          fw::String(TwoDigits(day)) + municipalityCode;
  // The check letter over the first 15 characters (1-based odd positions use
  // the odd table).
  long sum = 0;
  // The parts before the municipality code make 11 characters, so a code of four gives 15; the
  // minimum covers shorter ones.
  const int n = std::min(15, fw::Len(head));
  for (int i = 1; i <= n; ++i) {
    const std::uint32_t cp = fw::Asc(fw::Mid(head, i, 1));
    const char c = cp < 128 ? static_cast<char>(cp) : '\0';
    sum += c == '\0' ? 16383 : CheckValue(i % 2 == 1 ? kOdd : kEven, c);
  }
  return head + fw::String(std::string(1, static_cast<char>('A' + sum % 26)));
}
