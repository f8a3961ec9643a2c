/*
 * Keeps three more columns beside the names and values of CNamedValues, with one cell per entry at
 * the same position. Whatever adds, removes or reorders entries must do so in all columns. The
 * base calls Append and Reorder as virtual functions, so its Change, AppendValues and SortByName
 * keep these columns in step as well.
 */
#include "controls/CListedValues.h"

CListedValues::CListedValues(const std::vector<fw::String>& lines) : CNamedValues(lines) {
  // The base constructor cannot reach the override: give its entries their cells.
  eaTags.assign(eaNames.size(), 0);
  eaTexts.assign(eaNames.size(), fw::String());
  eaVariants.assign(eaNames.size(), fw::Variant());
}

void CListedValues::Clear() {
  CNamedValues::Clear();
  eaTags.clear();
  eaTexts.clear();
  eaVariants.clear();
}

void CListedValues::Append(const fw::String& name, const fw::Variant& value, bool unique) {
  Append(name, value, fw::Variant(), fw::String(), 0, unique);
}

void CListedValues::Append(const fw::String& name, const fw::Variant& value, const fw::Variant& variant,
                           const fw::String& text, std::int32_t tag, bool unique) {
  // The duplicate test must come before all the pushes: a pair skipped on its own would leave the
  // columns longer than the names.
  if (unique && PosOfName(name) >= 0) return;
  AppendPair(name, value);
  eaTags.push_back(tag);
  eaTexts.push_back(text);
  eaVariants.push_back(variant);
}

void CListedValues::Delete(int position) {
  // The base ignores a negative position silently, so without this return the erases below would
  // run with it.
  if (position < 0) return;
  // Goes first because it throws for a position past the end, before a column has changed.
  CNamedValues::Delete(position);
  eaTags.erase(eaTags.begin() + position);
  eaTexts.erase(eaTexts.begin() + position);
  eaVariants.erase(eaVariants.begin() + position);
}

fw::Variant CListedValues::Variant(int position) const {
  CheckPosition(position);
  return eaVariants[position];
}

void CListedValues::SetVariant(int position, const fw::Variant& variant) {
  CheckPosition(position);
  eaVariants[position] = variant;
}

fw::String CListedValues::Text(int position) const {
  CheckPosition(position);
  return eaTexts[position];
}

void CListedValues::SetText(int position, const fw::String& text) {
  CheckPosition(position);
  eaTexts[position] = text;
}

std::int32_t CListedValues::Tag(int position) const {
  CheckPosition(position);
  return eaTags[position];
}

void CListedValues::SetTag(int position, std::int32_t tag) {
  CheckPosition(position);
  eaTags[position] = tag;
}

void CListedValues::Reorder(const std::vector<int>& order) {
  std::vector<std::int32_t> tags;
  std::vector<fw::String> texts;
  std::vector<fw::Variant> variants;
  // Cells are moved out, so `order` must name each old position exactly once.
  for (int i : order) {
    tags.push_back(eaTags[i]);
    texts.push_back(std::move(eaTexts[i]));
    variants.push_back(std::move(eaVariants[i]));
  }
  eaTags = std::move(tags);
  eaTexts = std::move(texts);
  eaVariants = std::move(variants);
  CNamedValues::Reorder(order);
}

void CListedValues::SortByName() { CNamedValues::SortByName(); }

void CListedValues::SortByText() {
  std::vector<std::string> keys;
  keys.reserve(eaTexts.size());
  // Folded copies serve as keys, so "b" and "B" compare equal and keep their present order.
  for (const fw::String& t : eaTexts) keys.push_back(t.Folded().Utf8());
  Reorder(SortedOrder(keys));
}
