// ExpressAmounts: the amounts of an express delivery note as its page holds
// them, all including VAT: quantity q, unit price p, VAT rate r in percent
// and amount A, each read from its field's text with TypedAmountValue
// (either separator; an empty text, or one that is no number, reads as 0). The net
// values derive from them: the net unit price n = p / (1 + r / 100), 0 unless
// both r and p are not 0, and the net amount from the amount, the figure the
// note is for: N = RoundQuantity(A / (1 + r / 100)), so that N and its VAT
// add up to A (quantity and prices as the page has them need not give N to
// the cent); without A or r, N = RoundQuantity(q * n), n not rounded before
// the multiplication. A is kept as typed.
#pragma once

#include "fw/String.h"

struct ExpressAmounts {
  double quantity = 0;
  double grossPrice = 0;
  double rate = 0;
  double grossAmount = 0;

  static ExpressAmounts Read(const fw::String& quantity, const fw::String& grossPrice, const fw::String& rate,
                             const fw::String& grossAmount);
  double NetPrice() const;
  double NetAmount() const;
  // As the note stores them: n with the configured decimals, N in the
  // quantity format, r as a whole number.
  fw::String NetPriceText() const;
  fw::String NetAmountText() const;
  fw::String RateText() const;
  // The unit price a printed row shows beside q and N: NetPriceText when q x
  // n gives N as printed; else N / q (the price N came to, as N comes from
  // A) with the places that make q x price give N.
  fw::String CheckableNetPriceText() const;

  // Whether q, p and A can come from the page's own calculation, which
  // fills each from the other two in its format: q = A / p in the quantity
  // format, p = A / q with three places, A = q * p in the quantity format.
  // A value rounded to its last place is within half a unit of that place
  // of the exact one, so q * p is within that half unit times p (a rounded
  // quantity), times q (a rounded price) or alone (a rounded amount) of A.
  // Figures further apart come from no calculation of the page.
  bool Agree() const;
};
