/*
 * Passes both conversions straight to the styled text's own RTF methods.
 */
#include "reports/StyledTextRtf.h"

void StyledTextFromRtf(fw::StyledText& text, const fw::String& rtf) { text.SetRTFData(rtf); }

fw::String RtfFromStyledText(const fw::StyledText& text) { return text.RTFData(); }
