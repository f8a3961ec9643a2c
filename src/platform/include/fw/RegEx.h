// fw::RegEx: regular-expression search and replace with PCRE syntax.
//
// Set SearchPattern (and ReplacementPattern for Replace), adjust Options,
// then Search or Replace. Texts are matched as code points, case-insensitively
// unless Options().CaseSensitive; \w and \b know letters such as "ü".
// Positions are 0-based BYTE offsets into the UTF-8 text
// (SubExpressionStartB, the start of Search), as the framework's RegEx has
// them.
//
// Replacement patterns: "\0" / "$0" the whole match, "\1" ... "\9" / "$1" ...
// "$9" a group ("${12}" for more), "\\" a backslash, "$$" a dollar sign.
// Replace changes the first match, or every match with ReplaceAllMatches.
//
// A pattern that does not compile throws RegExException from Search/Replace.
#pragma once

#include <memory>
#include <vector>

#include "fw/Object.h"
#include "fw/String.h"

namespace fw {

struct RegExOptions {
  bool CaseSensitive = false;
  bool ReplaceAllMatches = false;
  bool Greedy = true;
  // False (the default): "^" and "$" also match at line breaks inside the
  // text. True: only at the ends of the whole text.
  bool TreatTargetAsOneLine = false;
  // "." also matches line breaks.
  bool DotMatchAll = false;
};

class RegExMatch : public Object {
 public:
  // Groups including group 0 (the whole match).
  int SubExpressionCount() const;
  // Text of group i; "" for a group that did not take part or i out of range.
  String SubExpressionString(int i) const;
  // Byte offset of group i in the searched text; -1 when it did not take part.
  int SubExpressionStartB(int i) const;

  struct Group {
    String text;
    int startB;
  };
  explicit RegExMatch(std::vector<Group> groups) : groups_(std::move(groups)) {}

 private:
  std::vector<Group> groups_;
};

class RegEx : public Object {
 public:
  RegEx();
  ~RegEx() override;

  const String& SearchPattern() const;
  void SetSearchPattern(const String& pattern);
  const String& ReplacementPattern() const;
  void SetReplacementPattern(const String& pattern);
  RegExOptions& Options();
  const RegExOptions& Options() const;

  // First match at or after byte offset startB, nil when none.
  Ref<RegExMatch> Search(const String& text, int startB = 0);
  // The next match in the text of the last Search, after that match; nil when
  // none (or no Search before).
  Ref<RegExMatch> Search();
  String Replace(const String& text);

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace fw
