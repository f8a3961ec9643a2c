// Serial: a non-visual control for a serial port (termios), as a receipt
// printer needs it: settings by index, open, write, close.
//
// Ports. Only a port of the system's enumerated serial ports can be opened
// (SerialPortList(): devices under /sys/class/tty that have a driver, sorted
// by name), chosen by its index in that list or by its name ("ttyUSB0") or
// device path ("/dev/ttyUSB0"). Anything else is refused with a message and
// never opened as a path. With an expected device path kept beside a stored
// index, the index must still name that device. Pseudo-terminals named in
// the environment variable ZOV_PTY_PORTS (paths joined by ":", each
// resolving to /dev/pts/<n>) are listed besides, as "pts<n>".
//
// Settings (table properties Baud, Bits, Parity, Stop, XON, CTS, DTR):
//   Baud index 0..15: 300 600 1200 1800 2400 3600 4800 7200 9600 14400 19200
//     28800 38400 57600 115200 230400 (8 = 9600);
//   Bits index 0..3: 5 6 7 8 data bits (3 = 8);
//   Parity 0 none, 1 odd, 2 even; Stop 0 one stop bit, 1 one and a half (as
//   two), 2 two; XON software flow control; CTS hardware flow control; DTR
//   raised while open.
// Setting a value while open applies it at once. Out-of-range indexes are
// refused (the setter returns false and keeps the old value).
//
// Write returns once every byte has reached the device (tcdrain); Close
// waits for the same. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "fw/Bytes.h"
#include "fw/RectControl.h"
#include "fw/String.h"

namespace fw {

struct SerialPortInfo {
  String name;  // "ttyUSB0"
  String path;  // "/dev/ttyUSB0"
};

// The system's serial ports, sorted by name (or the test seam's list).
std::vector<SerialPortInfo> SerialPortList();

class Serial : public RectControl {
 public:
  Serial();
  ~Serial() override;

  int Baud() const;
  bool SetBaud(int index);
  // The baud rate an index stands for; 0 for a bad index.
  static int BaudRate(int index);
  int Bits() const;
  bool SetBits(int index);
  int Parity() const;
  bool SetParity(int parity);
  int Stop() const;
  bool SetStop(int index);
  bool XON() const;
  void SetXON(bool v);
  bool CTS() const;
  void SetCTS(bool v);
  bool DTR() const;
  void SetDTR(bool v);

  // Chooses the port; false (with LastErrorMessage) when the list has no
  // such port or, with `expectedPath`, when the index names another device.
  bool SelectPort(int index, const String& expectedPath = String());
  bool SelectPort(const String& nameOrPath);
  const String& PortName() const;
  const String& PortPath() const;

  // Opens the chosen port with the settings; false with a message when no
  // port is chosen, the port is no longer listed, or the device refuses.
  bool Open();
  bool IsOpen() const;
  // Waits until every byte written has left, then closes. Closing a closed
  // port does nothing.
  void Close();
  // Writes every byte and waits until they have reached the device; false
  // (with a message) when the port is closed or the device fails.
  bool Write(const Bytes& data);
  const String& LastErrorMessage() const;

  // Table properties: Baud, Bits, Parity, Stop, XON, CTS, DTR.
  bool SetProperty(const String& name, const Variant& value) override;
  bool SetDesignText(const String&) override { return true; }

 protected:
  bool Focusable() const override { return false; }
  QWidget* CreateWidget(QWidget*) override { return nullptr; }

 private:
  struct Data;
  std::unique_ptr<Data> s_;
};

namespace testing::SerialPorts {
// Replaces the enumerated ports (a test's pty pair, say); Clear returns to
// the system's list.
void Set(std::vector<SerialPortInfo> ports);
void Clear();
}  // namespace testing::SerialPorts

}  // namespace fw
