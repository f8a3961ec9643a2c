// The Italian tax code (codice fiscale) of a person, by the published rules:
// three letters of the surname, three of the first name, the last two digits
// of the birth year, the month letter, the day (plus 40 for a woman), the
// cadastral code of the birth municipality and the check letter.
//
// Names are upper-cased first (so "ß" becomes "SS"); letters with
// diacritics count as their base letter (Ä, À, Á as A; È, É as E; Ö as O;
// Ü as U; Ç as C; Ñ as N ...); blanks, apostrophes, hyphens and digits are
// skipped. `sex` "F" in any case is a woman, every other text a man. The
// municipality code is taken as given (case kept); only the first 15
// characters enter the check letter, and a position missing from a code
// shorter than four characters adds nothing. Pure function, any thread.
#pragma once

#include "fw/Date.h"
#include "fw/String.h"

fw::String CalcCodiceFiscale(const fw::String& surname, const fw::String& firstName, const fw::Date& birth,
                             const fw::String& sex, const fw::String& municipalityCode);

// The name parts alone (exposed for the calculator's tests).
fw::String CodiceFiscaleSurnamePart(const fw::String& surname);
fw::String CodiceFiscaleFirstNamePart(const fw::String& firstName);
