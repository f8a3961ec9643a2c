/*
 * Turns numbers into text through a mask, and reads numbers and dates back from text. Format cuts
 * the mask into sections, parses the one that applies into tokens, rounds the decimal text of the
 * number, and lets Render merge the digits into those tokens. CDbl goes the other way: it copies
 * the parts it accepts into a locale-free string and converts that. Format and CDbl each hold one
 * locale snapshot for the whole call, so their separators stay consistent. The two date functions
 * share one parser and differ only in whether day or month comes first.
 */
#include "fw/Format.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/Civil_p.h"
#include "core/Locale_p.h"
#include "fw/Date.h"

namespace fw {

namespace {

// ---- Format ---------------------------------------------------------------

enum class Tok { Literal, Minus, Plus, IntDigit, Point, FracDigit, Percent };

struct Token {
  Tok kind;
  std::string text;  // Literal
};

// One parsed section. The tokens keep the order of the mask, while the counts sum up its
// placeholders for Render: "#,##0.0#" gives group on, fracCount 2, minFrac 1 and minInt 1. The
// comma leaves no token.
struct Mask {
  std::vector<Token> tokens;
  bool group = false;
  bool percent = false;
  bool hasSign = false;
  int fracCount = 0;  // decimal placeholders
  int minFrac = 0;    // decimals kept even when zero (up to the last "0")
  int minInt = 0;     // integer digits forced (from the leftmost "0" on)
};

// A stray continuation byte or an invalid lead counts as 1.
std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

// Splits at ";" outside quotes and escapes.
std::vector<std::string_view> Sections(std::string_view m) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < m.size(); ++i) {
    // Skipping one byte is enough even before a multi-byte character, as its later bytes can never
    // equal a quote, a backslash or ";". Inside quotes a backslash is an ordinary character, as it
    // is in ParseMask.
    if (m[i] == '\\' && !quoted) {
      ++i;
    } else if (m[i] == '"') {
      quoted = !quoted;
    } else if (m[i] == ';' && !quoted) {
      out.push_back(m.substr(start, i - start));
      start = i + 1;
    }
  }
  // The rest is added even when empty, so there is at least one section and Format can use
  // sections[0] unchecked.
  out.push_back(m.substr(start));
  return out;
}

Mask ParseMask(std::string_view m) {
  Mask r;
  bool afterPoint = false;
  int intCount = 0;
  int leftmostZero = -1;
  // Neighbouring literal pieces join into one token, which also puts multi-byte characters back
  // together when the default case below adds them byte by byte.
  auto literal = [&](std::string_view t) {
    if (!r.tokens.empty() && r.tokens.back().kind == Tok::Literal)
      r.tokens.back().text += t;
    else
      r.tokens.push_back({Tok::Literal, std::string(t)});
  };
  for (std::size_t i = 0; i < m.size(); ++i) {
    char c = m[i];
    switch (c) {
      case '\\':
        if (i + 1 < m.size()) {
          // An escaped character is taken whole, not just its first byte; substr stops at the end
          // of the mask if the sequence is cut short. A backslash at the very end adds nothing.
          std::size_t len = Utf8Length(static_cast<unsigned char>(m[i + 1]));
          literal(m.substr(i + 1, len));
          i += len;
        }
        break;
      case '"': {
        std::size_t end = m.find('"', i + 1);
        // An unclosed quote runs to the end of the section.
        if (end == std::string_view::npos) end = m.size();
        literal(m.substr(i + 1, end - i - 1));
        i = end;
        break;
      }
      case '#':
      case '0':
        if (!afterPoint) {
          // Remembers how many integer placeholders stand before the first "0"; minInt is worked
          // out from it after the loop.
          if (c == '0' && leftmostZero < 0) leftmostZero = intCount;
          ++intCount;
          r.tokens.push_back({Tok::IntDigit, {}});
        } else {
          ++r.fracCount;
          // Overwritten at each "0", so the last one counts: ".#0#" gives fracCount 3 and minFrac
          // 2.
          if (c == '0') r.minFrac = r.fracCount;
          r.tokens.push_back({Tok::FracDigit, {}});
        }
        break;
      case '.':
        // Only the first point separates the decimals; later ones are plain text.
        if (afterPoint) {
          literal(".");
        } else {
          afterPoint = true;
          r.tokens.push_back({Tok::Point, {}});
        }
        break;
      case ',':
        // A comma anywhere before the point turns grouping on for the whole number; its position
        // does not matter.
        if (!afterPoint) r.group = true;
        break;
      case '-':
        r.hasSign = true;
        r.tokens.push_back({Tok::Minus, {}});
        break;
      case '+':
        r.hasSign = true;
        r.tokens.push_back({Tok::Plus, {}});
        break;
      case '%':
        r.percent = true;
        r.tokens.push_back({Tok::Percent, {}});
        break;
      default:
        literal(std::string_view(&m[i], 1));
    }
  }
  // For "#00#" intCount is 4 and leftmostZero is 1, so three digits are forced.
  r.minInt = leftmostZero < 0 ? 0 : intCount - leftmostZero;
  return r;
}

// A rounded magnitude as text, without a sign; the caller keeps track of that.
struct Digits {
  std::string integer;  // no leading zeros; empty for 0
  std::string frac;     // exactly the requested number of decimals
  bool IsZero() const {
    return integer.empty() && frac.find_first_not_of('0') == std::string::npos;
  }
};

// |value| rounded half away from zero to `decimals`, working on the shortest
// decimal text of the double (so 1.005 rounds as the 1.005 it was typed as).
Digits RoundDecimal(double magnitude, int decimals) {
  // The plain decimal form of a finite double can run to more than 300 characters, for very large
  // and very small values alike, hence the size.
  char buf[512];
  auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed);
  std::string s(buf, res.ptr);
  std::size_t dot = s.find('.');
  std::string ip = s.substr(0, dot);
  std::string fp = dot == std::string::npos ? std::string() : s.substr(dot + 1);
  // Must be read before fp is cut, since it looks at the first dropped digit. That digit alone
  // decides: 1.005 to two decimals has '5' there and becomes 1.01.
  bool up = static_cast<int>(fp.size()) > decimals && fp[decimals] >= '5';
  if (static_cast<int>(fp.size()) > decimals) fp.resize(decimals);
  fp.append(decimals - fp.size(), '0');
  if (up) {
    // Adds one to the last kept digit and carries through integer and decimals as one string. 9.99
    // to one decimal starts as "99", turns into "00", gets a leading '1' and is split into "10"
    // and "0".
    std::string all = ip + fp;
    int i = static_cast<int>(all.size()) - 1;
    for (; i >= 0; --i) {
      if (all[i] == '9') {
        all[i] = '0';
      } else {
        ++all[i];
        break;
      }
    }
    if (i < 0) all.insert(all.begin(), '1');
    // Split from the right, because the carry may have made the integer part one digit longer.
    ip = all.substr(0, all.size() - fp.size());
    fp = all.substr(all.size() - fp.size());
  }
  // A lone "0" becomes empty, so that the mask decides whether a leading zero shows: 0.5 gives
  // ".5" with "#.#" and "0.5" with "0.#".
  std::size_t nz = ip.find_first_not_of('0');
  ip = nz == std::string::npos ? std::string() : ip.substr(nz);
  return {ip, fp};
}

std::string Group(const std::string& digits, const std::string& sep) {
  if (sep.empty() || digits.size() <= 3) return digits;
  std::string out;
  // The first group takes what is left over after groups of three, or a full three, so the result
  // never starts with a separator: 7 digits give a lead of 1, as in 1,234,567.
  std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out += digits.substr(0, lead);
  for (std::size_t i = lead; i < digits.size(); i += 3) out += sep + digits.substr(i, 3);
  return out;
}

// Walks the tokens in order and fills in sign, digits and locale separators. The digits must
// already be rounded to the fracCount of this same mask; here trailing zeros are only trimmed and
// leading ones added. Format passes signAuto only for the first section.
std::string Render(const Mask& mask, const Digits& dg, bool negative, bool signAuto,
                   const internal::LocaleData& loc) {
  std::string integer = dg.integer;
  std::string frac = dg.frac;
  while (static_cast<int>(frac.size()) > mask.minFrac && frac.back() == '0') frac.pop_back();
  // Padding comes before grouping, so forced zeros are grouped too: 5 with "0,000" gives "0,005"
  // where the separator is a comma.
  if (static_cast<int>(integer.size()) < mask.minInt)
    integer.insert(0, mask.minInt - integer.size(), '0');
  // Without this a zero would vanish under a mask such as "#.##".
  if (integer.empty() && frac.empty()) integer = "0";
  if (mask.group) integer = Group(integer, loc.thousands);

  // The integer digits go where the first integer placeholder is, else
  // before the point, else before the first decimal, else at the end.
  // A mask without any digit placeholder is text only.
  bool anyDigit = false;
  for (const Token& t : mask.tokens) anyDigit |= t.kind == Tok::IntDigit || t.kind == Tok::FracDigit;
  if (!anyDigit) integer.clear();
  // The token count stands for "not found yet" and also for "at the end".
  std::size_t intAt = mask.tokens.size();
  for (Tok want : {Tok::IntDigit, Tok::Point, Tok::FracDigit}) {
    for (std::size_t i = 0; i < mask.tokens.size() && intAt == mask.tokens.size(); ++i)
      if (mask.tokens[i].kind == want) intAt = i;
    if (intAt != mask.tokens.size()) break;
  }

  std::string out;
  // The sign goes in front of everything unless the mask has a place of its own for it.
  if (negative && signAuto && !mask.hasSign) out += '-';
  std::size_t fracIndex = 0;
  // Runs one step past the last token, so that an integer part placed at the end is still written.
  for (std::size_t i = 0; i <= mask.tokens.size(); ++i) {
    if (i == intAt) out += integer;
    if (i == mask.tokens.size()) break;
    const Token& t = mask.tokens[i];
    switch (t.kind) {
      case Tok::Literal: out += t.text; break;
      case Tok::Minus:
        if (negative && signAuto) out += '-';
        break;
      case Tok::Plus:
        if (signAuto) out += negative ? '-' : '+';
        break;
      // The whole integer was written at the first placeholder, so a number longer than the mask
      // is not cut, and literals between integer placeholders come after it.
      case Tok::IntDigit: break;
      case Tok::Point:
        // With all decimals trimmed away the point goes too: 5 with "0.##" gives "5".
        if (!frac.empty()) out += loc.decimal;
        break;
      case Tok::FracDigit:
        // Placeholders beyond the trimmed decimals print nothing.
        if (fracIndex < frac.size()) out += frac[fracIndex];
        ++fracIndex;
        break;
      case Tok::Percent: out += '%'; break;
    }
  }
  return out;
}

// The shortest text that reads back as the same double. Comparing with 0 also catches negative
// zero, which would otherwise print as "-0".
std::string Shortest(double value, const internal::LocaleData& loc) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value == 0 ? 0.0 : value);
  std::string s(buf, res.ptr);
  std::size_t dot = s.find('.');
  if (dot != std::string::npos) s.replace(dot, 1, loc.decimal);
  return s;
}

}  // namespace

String Format(double value, const String& mask) {
  auto loc = internal::CurrentLocale();
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (mask.IsEmpty()) return String(Shortest(value, *loc));

  std::vector<std::string_view> sections = Sections(mask.Utf8());
  Mask first = ParseMask(sections[0]);
  // Scaling comes before rounding, so the decimals of the mask apply to the percentage: 0.1234
  // with "0.0%" gives "12.3%".
  double v = first.percent ? value * 100 : value;
  Digits dg = RoundDecimal(std::fabs(v), first.fracCount);

  // Zero is judged after rounding by the first section, so -0.001 with two decimals uses the third
  // section if there is one.
  if (dg.IsZero() && sections.size() >= 3) {
    Mask zero = ParseMask(sections[2]);
    // Renders an exact 0, so no remainder shows even if this section has more decimals than the
    // first.
    return String(Render(zero, RoundDecimal(0, zero.fracCount), false, false, *loc));
  }
  // A value that rounds to zero gets no minus, which avoids "-0.00".
  bool negative = v < 0 && !dg.IsZero();
  if (negative && sections.size() >= 2) {
    // The second section has its own decimals and percent flag, so scaling and rounding start
    // again from the original value. It receives the magnitude without an automatic sign: -5 with
    // "0;(0)" gives "(5)".
    Mask neg = ParseMask(sections[1]);
    double nv = neg.percent ? value * 100 : value;
    return String(Render(neg, RoundDecimal(std::fabs(nv), neg.fracCount), false, false, *loc));
  }
  return String(Render(first, dg, negative, true, *loc));
}

// ---- CDbl -----------------------------------------------------------------

double CDbl(const String& text) {
  auto loc = internal::CurrentLocale();
  const std::string& s = text.Utf8();
  const std::string& dec = loc->decimal;
  const std::string& thou = loc->thousands;
  auto at = [&](std::size_t pos, const std::string& what) {
    // An empty separator must not count as found, since it would match at every position.
    return !what.empty() && s.compare(pos, what.size(), what) == 0;
  };
  auto isDigit = [&](std::size_t pos) { return pos < s.size() && s[pos] >= '0' && s[pos] <= '9'; };

  std::size_t p = 0;
  while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
  std::string plain;  // "-123.45e6", read locale-free at the end
  if (p < s.size() && (s[p] == '-' || s[p] == '+')) {
    // A plus is skipped, not copied, because from_chars does not accept one.
    if (s[p] == '-') plain += '-';
    ++p;
  }
  std::size_t groupStart = p;
  while (isDigit(p)) plain += s[p++];
  std::size_t intDigits = p - groupStart;
  // Thousands separators only in a well-formed grouping: a first group of 1
  // to 3 digits, then separator + exactly 3 digits each.
  if (intDigits >= 1 && intDigits <= 3 && !thou.empty()) {
    // The fourth digit is checked as well, so with a comma as separator "1,234,56" reads as 1234
    // and "1,2345" as 1.
    while (at(p, thou) && isDigit(p + thou.size()) && isDigit(p + thou.size() + 1) &&
           isDigit(p + thou.size() + 2) && !isDigit(p + thou.size() + 3)) {
      plain.append(s, p + thou.size(), 3);
      p += thou.size() + 3;
      intDigits += 3;
    }
  }
  std::size_t fracDigits = 0;
  if (at(p, dec)) {
    std::size_t q = p + dec.size();
    // A separator with no digits after it is still consumed when digits came before, so that in a
    // locale with a decimal point "5.e3" reads as 5000.
    if (isDigit(q) || intDigits > 0) {
      p = q;
      if (isDigit(p)) plain += '.';
      while (isDigit(p)) {
        plain += s[p++];
        ++fracDigits;
      }
    }
  }
  if (intDigits == 0 && fracDigits == 0) return 0;
  if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
    std::size_t q = p + 1;
    std::string exp = "e";
    if (q < s.size() && (s[q] == '-' || s[q] == '+')) exp += s[q++];
    // The exponent is copied only if it has digits; "5e" reads as 5.
    if (isDigit(q)) {
      while (isDigit(q)) exp += s[q++];
      plain += exp;
    }
  }
  double result = 0;
  const char* b = plain.data();
  if (*b == '-') ++b;
  std::from_chars(b, plain.data() + plain.size(), result);  // out of range leaves 0
  return plain[0] == '-' ? -result : result;
}

// ---- ParseDate ------------------------------------------------------------

namespace {

// Accepts day, month and year with one separator or as eight digits, and sets `out` only on
// success.
bool ParseDateFields(const String& text, bool monthFirst, Ref<Date>& out) {
  std::string_view s = text.Utf8();
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);

  int fields[3] = {0, 0, 0};
  int widths[3] = {0, 0, 0};
  // Checked on the trimmed text, so blanks around the eight digits do no harm.
  bool allDigits = !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
  if (allDigits && s.size() == 8) {  // ddMMyyyy: a locale without a date separator
    auto num = [&](std::size_t pos, std::size_t len) {
      int v = 0;
      for (std::size_t i = pos; i < pos + len; ++i) v = v * 10 + (s[i] - '0');
      return v;
    };
    fields[0] = num(0, 2);
    fields[1] = num(2, 2);
    fields[2] = num(4, 4);
    widths[0] = widths[1] = 2;
    widths[2] = 4;
  } else {
    std::size_t p = 0;
    char sep = 0;
    for (int f = 0; f < 3; ++f) {
      if (f > 0) {
        if (p >= s.size()) return false;
        char c = s[p];
        if (c != '.' && c != '/' && c != '-') return false;
        // The second separator must repeat the first: "1.2/2024" is refused.
        if (f == 1) sep = c;
        else if (c != sep) return false;
        ++p;
      }
      std::size_t start = p;
      // Stopping after four digits keeps the value small; a fifth digit then fails as a separator
      // or as trailing text.
      while (p < s.size() && s[p] >= '0' && s[p] <= '9' && p - start < 4) {
        fields[f] = fields[f] * 10 + (s[p] - '0');
        ++p;
      }
      widths[f] = static_cast<int>(p - start);
    }
    if (p != s.size()) return false;
    // Also refuses dates that start with the year, such as 2024-12-31, as their first field is
    // four digits wide.
    if (widths[0] < 1 || widths[0] > 2 || widths[1] < 1 || widths[1] > 2) return false;
  }
  int day = monthFirst ? fields[1] : fields[0];
  int month = monthFirst ? fields[0] : fields[1];
  int year = fields[2];
  // Two-digit years pivot at 50: 49 becomes 2049 and 50 becomes 1950. Years of one or three digits
  // are refused.
  if (widths[2] == 2) {
    year += year < 50 ? 2000 : 1900;
  } else if (widths[2] != 4) {
    return false;
  }
  // The month is checked first, so DaysInMonth gets only 1 to 12.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > civil::DaysInMonth(year, month))
    return false;
  out = New<Date>(year, month, day);
  return true;
}

}  // namespace

bool ParseDate(const String& text, Ref<Date>& out) { return ParseDateFields(text, false, out); }
bool ParseDateMDY(const String& text, Ref<Date>& out) { return ParseDateFields(text, true, out); }

}  // namespace fw
