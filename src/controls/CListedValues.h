// CListedValues: a CNamedValues whose entries carry three more columns: a
// second Variant, a Text and an Int32 Tag. The inherited appends (Append with
// three arguments, Change, AppendValues, the constructor from lines, Move into
// this list) give a new entry a nil variant, an empty text and tag 0.
// Column getters and setters take positions 0 .. Last().
#pragma once

#include <cstdint>

#include "controls/CNamedValues.h"

class CListedValues : public CNamedValues {
 public:
  CListedValues() = default;
  explicit CListedValues(const std::vector<fw::String>& lines);

  void Clear() override;
  void Append(const fw::String& name, const fw::Variant& value, bool unique) override;
  void Delete(int position) override;
  void SortByName() override;

  // With `unique` and the name present, nothing is added.
  void Append(const fw::String& name, const fw::Variant& value, const fw::Variant& variant,
              const fw::String& text, std::int32_t tag, bool unique);

  fw::Variant Variant(int position) const;
  void SetVariant(int position, const fw::Variant& variant);
  fw::String Text(int position) const;
  void SetText(int position, const fw::String& text);
  std::int32_t Tag(int position) const;
  void SetTag(int position, std::int32_t tag);

  // Ascending by the text column, case ignored; every column travels along.
  void SortByText();

 protected:
  void Reorder(const std::vector<int>& order) override;

  std::vector<std::int32_t> eaTags;
  std::vector<fw::String> eaTexts;
  std::vector<fw::Variant> eaVariants;
};
