/*
 * Reads the four gross figures of a note as numbers and derives the net figures from them on each
 * call, keeping no result. Read comes first; the text methods format what NetPrice and NetAmount
 * return, and Agree tests the typed figures against each other.
 */
#include "documents/ExpressAmounts.h"

#include <algorithm>
#include <cmath>

#include "common/AmountTexts.h"
#include "fw/Format.h"
#include "runtime/ZOVShared.h"

ExpressAmounts ExpressAmounts::Read(const fw::String& quantity, const fw::String& grossPrice,
                                    const fw::String& rate, const fw::String& grossAmount) {
  ExpressAmounts a;
  a.quantity = TypedAmountValue(quantity);
  a.grossPrice = TypedAmountValue(grossPrice);
  a.rate = TypedAmountValue(rate);
  a.grossAmount = TypedAmountValue(grossAmount);
  return a;
}

double ExpressAmounts::NetPrice() const {
  if (rate == 0 || grossPrice == 0) return 0;
  return grossPrice / (1 + rate / 100);
}

double ExpressAmounts::NetAmount() const {
  if (rate != 0 && grossAmount != 0) return RoundQuantity(grossAmount / (1 + rate / 100));
  return RoundQuantity(quantity * NetPrice());
}

fw::String ExpressAmounts::NetPriceText() const { return FormatAmount(NetPrice(), true, false); }

fw::String ExpressAmounts::NetAmountText() const { return FormatQuantity(NetAmount()); }

// Compares the rounded texts read back as numbers, as these are what a reader can multiply. With q
// = 3, A = 10, r = 22 and two places, N is 8.20 and the fallback price starts from 2.7333. A zero
// quantity returns early, before the division.
fw::String ExpressAmounts::CheckableNetPriceText() const {
  const fw::String amount = NetAmountText(), stored = NetPriceText();
  const double net = AmountValue(amount);
  const int places = AmountPlaces(amount);
  if (quantity == 0 || PriceGivesAmount(quantity, AmountValue(stored), 0, net, places)) return stored;
  // The net amount comes from the gross amount, not from q x n: the price
  // printed is the one it came to, N / q, with the places that give N.
  const double exact = net / quantity;
  return CheckablePrice(FormatAmount(exact, true, false), exact, quantity, 0, net, places);
}

fw::String ExpressAmounts::RateText() const { return fw::Format(rate, "##"); }

bool ExpressAmounts::Agree() const {
  const double halfQuantityPlace = ZOVShared::Menge3 ? 0.0005 : 0.005;
  const double halfPricePlace = 0.0005;
  const double off = std::fabs(quantity * grossPrice - grossAmount);
  // The largest bound is enough, as one value at most was rounded. For 3 x 3.333 against 10 the
  // gap is 0.001 and 0.0167 is allowed; against 10.05 the gap of 0.051 fails.
  const double allowed = std::max({halfQuantityPlace * std::fabs(grossPrice), halfPricePlace * std::fabs(quantity),
                                   halfQuantityPlace});
  // The products carry the doubles' own error on top.
  return off <= allowed + 1e-9 * std::max(1.0, std::fabs(grossAmount));
}
