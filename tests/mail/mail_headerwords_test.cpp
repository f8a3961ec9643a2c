// Header words and mail dates: encoded words in Q and B with their charsets,
// blanks between words, "_" only inside Q words, the box for a word without
// a charset; dates with and without weekday, runs of white space, month
// names in any case, the alert and the error box when no date can be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/System.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "mail/MailHeaders.h"

namespace {

namespace Expect = fw::testing::Expect;
namespace Recorded = fw::testing::Recorded;

struct WordCase {
  const char* value;
  const char* text;
};

TEST(MailHeaderWords, DecodesEncodedWordsAndKeepsOrdinaryText) {
  fw::testing::Enable();
  Expect::ClearDialogs();
  const std::vector<WordCase> cases = {
      {"Hallo_Welt a_b@example.org", "Hallo_Welt a_b@example.org"},  // no encoded word: as it is
      {"=?ISO-8859-1?Q?Gr=FC=DFe_aus_M=FCnchen?=", "Grüße aus München"},
      {"=?iso-8859-1?q?Gr=fc=dfe?=", "Grüße"},  // lower-case letter, charset and hex
      {"=?UTF-8?Q?J=C3=BCrgen_M=C3=BCller?= <a_b@example.org>", "Jürgen Müller <a_b@example.org>"},
      {"a_b@example.org =?UTF-8?Q?x?=", "a_b@example.org x"},  // "_" outside a Q word stays
      {"=?UTF-8?B?YV9i?=", "a_b"},                               // ... and in a B word
      {"=?UTF-8?Q?a=5Fb_c?=", "a_b c"},                          // an encoded "_" is one
      {"=?UTF-8?B?R3LDvMOfZQ==?= 42", "Grüße 42"},               // two pad characters
      {"=?utf-8?b?R3LDvMOfZSE=?=!", "Grüße!!"},                  // one
      {"Re: =?UTF-8?Q?Gr=C3=BC=C3=9Fe?= 42", "Re: Grüße 42"},
      {"AW: =?windows-1252?Q?=80_100?= und mehr", "AW: € 100 und mehr"},
      {"=?UTF-8?Q?Teil_eins?=\r\n =?UTF-8?Q?_und_zwei?=", "Teil eins und zwei"},  // folded: blanks dropped
      {"=?UTF-8?Q?a?=  und  =?UTF-8?Q?b?=", "a  und  b"},                          // a word between stays
      {"=?x-no-such-charset?Q?Gr=FC=DFe?=", "Grüße"},  // unknown: bytes kept readable
      {"=?UTF-8?B?w4RyZ2Vy?= =?UTF-8?X?Yg==?=", "Ärgerb"},  // an unknown letter keeps the method
      {"Vorher_ =?UTF-8?Q?offen_bleibt", "Vorher_ "},  // an open word adds nothing
      {"=?UTF-8?Q?x?= =?UTF-8", "x"},
      {"=?", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeMailHeader(fw::String(c.value)).Utf8(), c.text) << c.value;
  EXPECT_TRUE(Recorded::Messages().empty());  // none of them is reported
}

TEST(MailHeaderWords, WordWithoutCharsetIsReportedOnceEachAndStillDecoded) {
  fw::testing::Enable();
  Expect::ClearDialogs();
  Expect::Message().Answer(1);
  Expect::Message().Answer(1);
  const fw::String value("=??Q?a_b?= und =??B?Yw==?=");
  EXPECT_EQ(DecodeMailHeader(value).Utf8(), "a b und c");
  ASSERT_EQ(Recorded::Messages().size(), 2u);
  const auto& m = Recorded::Messages()[0];
  EXPECT_EQ((m.message + m.explanation).Utf8(), "Kann Kodierung nicht lesen\n=??Q?a_b?= und =??B?Yw==?=");
  EXPECT_EQ(Expect::PendingDialogs(), 0);
}

TEST(MailHeaderWords, MailDates) {
  fw::testing::Enable();
  Expect::ClearDialogs();
  struct DateCase {
    const char* text;
    int year, month, day;
  };
  const std::vector<DateCase> cases = {
      {"Thu, 5 Mar 2015 10:00:00 +0100", 2015, 3, 5},
      {"5 Mar 2015 10:00:00 +0100", 2015, 3, 5},
      {"Thu,  5 Mar 2015 10:00:00 +0100", 2015, 3, 5},  // a run of blanks is one separator
      {"Thu, 05  MAR \t2015", 2015, 3, 5},
      {"  Sun, 1 mar 2015 23:59:59 -0800 (PST)", 2015, 3, 1},
      {"20 Feb 2015", 2015, 2, 20},
      {"Mon, 31 Dec 1999 00:00:00 GMT", 1999, 12, 31},
      {"Thu, 5 Mär 2015", 2015, 1, 5},  // not in the month table: January
      {"5 Sept 2015", 2015, 1, 5},
  };
  for (const auto& c : cases) {
    const auto d = DecodeMaildate(fw::String(c.text));
    ASSERT_TRUE(d) << c.text;
    EXPECT_EQ(d->Year(), c.year) << c.text;
    EXPECT_EQ(d->Month(), c.month) << c.text;
    EXPECT_EQ(d->Day(), c.day) << c.text;
  }
  EXPECT_TRUE(Recorded::Messages().empty());
}

TEST(MailHeaderWords, UnreadableDatesGiveNoDateWithTheAlertOrTheErrorBox) {
  fw::testing::Enable();
  Expect::ClearDialogs();
  int beeps = 0;
  fw::SetBeepHandler([&] { ++beeps; });
  EXPECT_FALSE(DecodeMaildate(""));
  EXPECT_FALSE(DecodeMaildate(" \t "));
  EXPECT_EQ(beeps, 2);
  EXPECT_TRUE(Recorded::Messages().empty());
  for (const char* text : {"Thu, 5 Mar", "5 Mar", "Thu,   5    Mar"}) {
    Expect::Message({.title = "Fehler"}).Answer(1);
    EXPECT_FALSE(DecodeMaildate(fw::String(text))) << text;
    ASSERT_FALSE(Recorded::Messages().empty()) << text;
    EXPECT_EQ(Recorded::Messages().back().explanation.Utf8(), "Bei der Verarbeitung eines Mail Datums!") << text;
  }
  EXPECT_EQ(beeps, 2);
  fw::SetBeepHandler(nullptr);
}

}  // namespace
