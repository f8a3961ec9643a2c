// CSettingsStream: a CSettings store kept in bytes held in memory (Stream),
// in the line grammar of CSettingsIni. The report engine reads a layout it
// holds as text this way.
//
// WindowsANSI: Stream is Windows-1252; reading drops trailing white space of
// the whole text and splits at CR LF only (a lone CR or LF stays inside its
// line); writing joins the lines with CR LF, none after the last.
// Otherwise: Stream is Mac OS Roman, split at LF (a CR before the LF is
// dropped); every written line ends in LF, the last one too.
//
// Stream is read on the first access (Clear arms that again); assigning it
// later does not change the store. Save rebuilds Stream from the store, items
// of tag 3 included; it loads Stream first when the store had not loaded yet,
// so the old text is never simply dropped. What would not read back as it is
// in the mode (a CR LF, or a lone LF without Windows-ANSI, the trailing blanks
// of the last value, a character the encoding lacks) is written as an
// escape (see CSettings::ReadLine); comments are kept. Always writable.
#pragma once

#include "controls/CSettings.h"
#include "fw/Bytes.h"
#include "fw/String.h"

class CSettingsStream : public CSettings {
 public:
  CSettingsStream();
  ~CSettingsStream() override;

  const fw::Bytes& Stream() const { return stream_; }
  void SetStream(fw::Bytes bytes) { stream_ = std::move(bytes); }

  bool IsWritable() override { return true; }

  // Why the last Save failed; "" after a successful one.
  fw::String LastError() const { return lastError_; }

 protected:
  bool Item_Init() override;
  // Reads the bytes into the store; false (store unchanged) for a text that
  // is empty or white space only.
  virtual bool Stream_Load(const fw::Bytes& bytes);
  int Item_SaveAll() override;

 private:
  fw::Bytes stream_;
  fw::String lastError_;
};
