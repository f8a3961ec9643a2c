// The report engine's RTF services: a styled text filled from an RTF text,
// and a styled text written as RTF. Thin wrappers over the layer's
// StyledText (fw/StyledText.h), where the reader's and writer's contract is.
#pragma once

#include "fw/String.h"
#include "fw/StyledText.h"

// Removes every style run of `text`; when `rtf` begins with "{\rtf" appends
// the runs and paragraph alignments read from it (1 left or justified,
// 2 centred, 3 right), otherwise leaves `text` empty. Never throws on
// malformed RTF: what was read up to the fault stays.
void StyledTextFromRtf(fw::StyledText& text, const fw::String& rtf);

// `text` as an RTF document of pure ASCII: "{\rtf1\ansi\ansicpg1252", font
// table, colour table, "\uc0 ", the runs with the control words that change,
// "}".
fw::String RtfFromStyledText(const fw::StyledText& text);
