/*
 * Turns header text of a message into program values: encoded words into readable text, date texts
 * into dates, and a marker into the rest of its source line. DecodeMailHeader walks the whole
 * value and joins ordinary text with every finished word, while Mailheader decodes the first word
 * alone; both leave the word itself to DecodeWord. The functions share no state and may be called
 * in any order. A value without an encoded word comes back unchanged, and an unusable date gives
 * null after a beep or an error box.
 */
#include "mail/MailHeaders.h"

#include <string>
#include <vector>

#include "fw/Encoding.h"
#include "fw/MessageDialog.h"
#include "fw/Mime.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "runtime/MessageBox.h"

namespace {

// Folds only A to Z, so the result does not depend on the locale.
bool SameLetter(char a, char b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return lower(a) == lower(b);
}

bool WhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool AllWhiteSpace(const std::string& s) {
  for (char c : s)
    if (!WhiteSpace(c)) return false;
  return true;
}

// One encoded word's text made into program text: the Q form's "_" is a
// blank (before its =XX are read, so an encoded "=5F" stays "_").
fw::String DecodeWord(std::string encoded, bool q, const std::string& charset) {
  if (q)
    for (char& c : encoded)
      if (c == '_') c = ' ';
  // The charset describes the bytes, not their ASCII spelling, so the transfer form is undone
  // first: "=C3=BC" becomes two bytes, which UTF-8 then reads as "ü".
  const std::string bytes = q ? fw::DecodeQuotedPrintable(encoded) : fw::DecodeBase64(encoded);
  return fw::DecodeCharset(bytes, charset);
}

// The number at the start of a text (a sign and digits); 0 when none.
int LeadingNumber(const std::string& s) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  long long n = 0;
  bool any = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    // Further digits are skipped once n has nine, so the result is at most 999999999 and fits an
    // int.
    if (n < 100000000) n = n * 10 + (s[i] - '0');
    ++i;
    any = true;
  }
  if (!any) return 0;
  return static_cast<int>(negative ? -n : n);
}

}  // namespace

fw::String DecodeMailHeader(const fw::String& value) {
  const std::string text = value.Utf8();
  if (text.find("=?") == std::string::npos) return value;
  enum class State { Ordinary, Charset, Encoded };
  State state = State::Ordinary;
  std::string result;      // UTF-8
  std::string ordinary;    // since the last encoded word
  std::string charset;
  std::string encoded;
  bool q = true;           // the method carries over to a word whose letter is neither
  bool afterWord = false;  // an encoded word has ended before `ordinary`
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const bool opens = c == '=' && i + 1 < text.size() && text[i + 1] == '?';
    switch (state) {
      case State::Ordinary:
        if (opens) {
          // Blanks that only separate two encoded words are not part of the text and are dropped.
          // Blanks before the first word, or around ordinary text, are kept.
          if (!(afterWord && AllWhiteSpace(ordinary))) result += ordinary;
          ordinary.clear();
          charset.clear();
          state = State::Charset;
          i += 2;
        } else {
          ordinary += c;
          ++i;
        }
        break;
      case State::Charset:
        // A new "=?" before the charset has ended starts the word afresh.
        if (opens) {
          charset.clear();
          i += 2;
        } else if (c == '?') {
          if (i + 1 < text.size()) {
            if (SameLetter(text[i + 1], 'Q')) q = true;
            if (SameLetter(text[i + 1], 'B')) q = false;
          }
          encoded.clear();
          state = State::Encoded;
          // Jumping over all three characters matters: in "?Q?=41" the second "?" and the "="
          // would otherwise look like the end of the word.
          i += 3;  // "?", the letter and the "?" that opens the text
        } else {
          charset += c;
          ++i;
        }
        break;
      case State::Encoded:
        if (c == '?' && i + 1 < text.size() && text[i + 1] == '=') {
          // The message only informs; the word is still decoded, with an empty charset.
          if (charset.empty()) fw::MsgBox(fw::String("Kann Kodierung nicht lesen\n") + value);
          result += DecodeWord(encoded, q, charset).Utf8();
          afterWord = true;
          state = State::Ordinary;
          i += 2;
        } else {
          encoded += c;
          ++i;
        }
        break;
    }
  }
  if (state == State::Ordinary) result += ordinary;
  return fw::String(result.c_str());
}

fw::Ref<fw::Date> DecodeMaildate(const fw::String& text) {
  std::string t = text.Utf8();
  std::size_t b = 0, e = t.size();
  while (b < e && WhiteSpace(t[b])) ++b;
  while (e > b && WhiteSpace(t[e - 1])) --e;
  t = t.substr(b, e - b);
  // A leading weekday ("Thu,") goes with the first white space.
  if (LeadingNumber(t.substr(0, 3)) == 0) {
    std::size_t ws = 0;
    while (ws < t.size() && !WhiteSpace(t[ws])) ++ws;
    // "Thu, 5 Mar 2020 10:00" becomes "5 Mar 2020 10:00". A text without any white space is kept
    // whole and fails the count of parts below.
    if (ws < t.size()) t = t.substr(ws + 1);
  }
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i < t.size()) {
    while (i < t.size() && WhiteSpace(t[i])) ++i;
    const std::size_t start = i;
    while (i < t.size() && !WhiteSpace(t[i])) ++i;
    if (i > start) parts.push_back(t.substr(start, i - start));
  }
  if (parts.empty()) {
    fw::Beep();
    return nullptr;
  }
  if (parts.size() < 3) {
    ShowErrorBox("Fehler", "Bei der Verarbeitung eines Mail Datums!");
    return nullptr;
  }
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // January stands when the second part is none of the English short names.
  int month = 1;
  for (int m = 0; m < 12; ++m) {
    const std::string& p = parts[1];
    if (p.size() == 3 && SameLetter(p[0], kMonths[m][0]) && SameLetter(p[1], kMonths[m][1]) &&
        SameLetter(p[2], kMonths[m][2])) {
      month = m + 1;
      break;
    }
  }
  // Day, month and year are the first three parts; a time or zone after them is ignored.
  return fw::New<fw::Date>(LeadingNumber(parts[2]), month, LeadingNumber(parts[0]));
}

fw::String Mailheader(const fw::String& value) {
  const std::string text = value.Utf8();
  const std::size_t open = text.find("=?");
  const std::size_t csStart = open == std::string::npos ? 1 : open + 2;
  const std::size_t q1 = csStart <= text.size() ? text.find('?', csStart) : std::string::npos;
  const std::string charset = q1 == std::string::npos ? std::string() : text.substr(csStart, q1 - csStart);
  // Must come before q1 is used: past this line both the "=?" and the "?" after the charset are
  // known to exist.
  if (open == std::string::npos || charset.empty()) return value;
  const bool q = q1 + 1 < text.size() && SameLetter(text[q1 + 1], 'Q');
  const std::size_t close = text.find("?=");
  const std::size_t encStart = q1 + 3;
  // For "=?UTF-8?B?SGk=?=" q1 is 7, encStart 10 and `close` 14, so "SGk=" is decoded to "Hi". Text
  // around the word is not returned.
  if (close == std::string::npos || close <= encStart) return value;
  return DecodeWord(text.substr(encStart, close - encStart), q, charset);
}

fw::String FindinRawSource(const fw::String& search, const fw::String& source, const fw::String& also) {
  const std::string s = search.Utf8();
  const std::string a = also.Utf8();
  const std::string src = source.Utf8();
  std::size_t pos = 0;
  // The bound includes the size itself, so an empty source, or the rest after a final CR LF, is
  // still looked at as one empty line. The first matching line wins, and the result is cut by the
  // length of `search` from the start of the line, which fits a marker that opens it.
  while (pos <= src.size()) {
    std::size_t end = src.find("\r\n", pos);
    if (end == std::string::npos) end = src.size();
    const fw::String line(src.substr(pos, end - pos).c_str());
    if (fw::InStr(line, search) > 0 && (a.empty() || fw::InStr(line, also) > 0))
      return fw::Mid(line, search.Length() + 1);
    if (end == src.size()) break;
    pos = end + 2;
  }
  return fw::String();
}

fw::String DecodeHeaderold(const fw::String&) { return fw::String(); }
