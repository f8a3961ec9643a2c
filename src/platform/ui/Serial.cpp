// Serial: termios on a port of the enumerated list.
#include "fw/Serial.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <optional>

#include "fw/Variant.h"

namespace fw {

namespace {

// Baud() is an index into this table, not a rate, so the order is part of the interface: index 8
// is 9600.
constexpr int kBaudRates[] = {300, 600, 1200, 1800, 2400, 3600, 4800, 7200, 9600, 14400, 19200, 28800, 38400, 57600,
                              115200, 230400};
constexpr int kBaudCount = int(std::size(kBaudRates));

// Rates termios has no constant for are set to the next lower standard one.
speed_t SpeedOf(int rate) {
  switch (rate) {
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 3600: return B2400;
    case 4800: return B4800;
    case 7200: return B4800;
    case 9600: return B9600;
    case 14400: return B9600;
    case 19200: return B19200;
    case 28800: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    // Also catches the 0 that BaudRate returns for an index out of range.
    default: return B9600;
  }
}

// While this is set, its list replaces the system's ports, ptys included; an empty list then means
// no ports at all.
std::optional<std::vector<SerialPortInfo>>& SeamPorts() {
  static std::optional<std::vector<SerialPortInfo>> ports;
  return ports;
}

// Pseudo-terminals named in ZOV_PTY_PORTS (paths joined by ":"), say one
// end of a socat pair standing in for a receipt printer in a whole-program
// test: each that resolves to a character device under /dev/pts is listed
// as "pts<n>"; anything else there is ignored.
void AddListedPtys(std::vector<SerialPortInfo>& out) {
  const char* listed = std::getenv("ZOV_PTY_PORTS");
  if (!listed) return;
  std::string all = listed;
  // Each pass takes the text up to the next colon. For "/dev/pts/3:/dev/pts/4" the first entry
  // ends at 10 and start becomes 11; the second ends at 21, the length, so start becomes 22 and
  // the loop stops.
  for (std::size_t start = 0; start <= all.size();) {
    std::size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    const std::string entry = all.substr(start, end - start);
    start = end + 1;
    if (entry.empty()) continue;
    char resolved[PATH_MAX];
    // Links are resolved first, so the test below applies to the real device and not to the link's
    // name. A path that does not exist fails here.
    if (!realpath(entry.c_str(), resolved)) continue;
    const std::string path = resolved;
    const std::string prefix = "/dev/pts/";
    if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size()) continue;
    const std::string number = path.substr(prefix.size());
    // Digits alone are accepted, which keeps out /dev/pts/ptmx and anything in a deeper directory.
    if (number.find_first_not_of("0123456789") != std::string::npos) continue;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) continue;
    out.push_back({String("pts" + number), String(path)});
  }
}

std::vector<SerialPortInfo> SystemPorts() {
  std::vector<SerialPortInfo> out;
  DIR* d = opendir("/sys/class/tty");
  // Without this directory the list is empty, and the named ptys are not added either.
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    // A tty with a driver behind it; the virtual consoles and ptys have none.
    std::string driver = "/sys/class/tty/" + name + "/device/driver";
    struct stat st {};
    if (stat(driver.c_str(), &st) != 0) continue;
    std::string dev = "/dev/" + name;
    // The name in /sys is no proof of a usable device, so the node in /dev must exist and be a
    // character device.
    if (stat(dev.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) continue;
    out.push_back({String(name), String(dev)});
  }
  closedir(d);
  AddListedPtys(out);
  return out;
}

String ErrnoText(const char* what, int err) { return String(what) + ": " + String(std::strerror(err)); }

}  // namespace

// Sorted by the bytes of the name, as directory order is arbitrary and SelectPort takes an index
// into this list. ttyS10 comes before ttyS2. The list is read anew on each call, so an index can
// shift when a device comes or goes.
std::vector<SerialPortInfo> SerialPortList() {
  std::vector<SerialPortInfo> ports = SeamPorts() ? *SeamPorts() : SystemPorts();
  std::sort(ports.begin(), ports.end(),
            [](const SerialPortInfo& a, const SerialPortInfo& b) { return a.name.Utf8() < b.name.Utf8(); });
  return ports;
}

namespace testing::SerialPorts {
void Set(std::vector<SerialPortInfo> ports) { SeamPorts() = std::move(ports); }
void Clear() { SeamPorts().reset(); }
}  // namespace testing::SerialPorts

struct Serial::Data {
  // An index into kBaudRates; 8 stands for 9600.
  int baud = 8;
  // An index into the sizes 5 to 8, so 3 stands for 8 data bits.
  int bits = 3;
  // 0 is none, 1 odd, 2 even.
  int parity = 0;
  int stop = 0;
  bool xon = false;
  bool cts = false;
  bool dtr = false;
  String name;
  String path;
  // -1 while closed; the other methods test this to tell whether the port is open.
  int fd = -1;
  String error;
};

Serial::Serial() : s_(std::make_unique<Data>()) { SetVisible(false); }

// Waits for pending output too, as Close drains the port before closing it.
Serial::~Serial() { Close(); }

namespace {

// Brings an open descriptor in line with all the settings at once. It reads them through the
// getters, so a setter must store its value before calling this.
bool Apply(int fd, const Serial& s, String* error) {
  termios t {};
  if (tcgetattr(fd, &t) != 0) {
    *error = ErrnoText("Schnittstelle", errno);
    return false;
  }
  // Raw mode turns off echo, line editing and character translation, so bytes pass unchanged. It
  // also sets size and parity flags itself, so it has to come before the lines that choose them.
  cfmakeraw(&t);
  speed_t sp = SpeedOf(Serial::BaudRate(s.Baud()));
  cfsetispeed(&t, sp);
  cfsetospeed(&t, sp);
  // The flags chosen below are cleared first, because they are merely OR-ed in and old ones would
  // remain.
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  static const tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  // CLOCAL ignores the modem status lines, so the port works without a carrier; CREAD enables the
  // receiver.
  t.c_cflag |= kSizes[s.Bits()] | CLOCAL | CREAD;
  if (s.Parity() == 1) t.c_cflag |= PARENB | PARODD;
  if (s.Parity() == 2) t.c_cflag |= PARENB;
  // Indices 1 and 2 both set two stop bits.
  if (s.Stop() != 0) t.c_cflag |= CSTOPB;
  if (s.CTS()) t.c_cflag |= CRTSCTS;
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  if (s.XON()) t.c_iflag |= IXON | IXOFF;
  // With VMIN and VTIME both 0, a read returns at once with whatever has arrived, even nothing.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  if (tcsetattr(fd, TCSANOW, &t) != 0) {
    *error = ErrnoText("Schnittstelle", errno);
    return false;
  }
  // Modem lines: a pty has none, so a refusal there is no error.
  int line = TIOCM_DTR;
  (void)ioctl(fd, s.DTR() ? TIOCMBIS : TIOCMBIC, &line);
  return true;
}

}  // namespace

int Serial::BaudRate(int index) { return index >= 0 && index < kBaudCount ? kBaudRates[index] : 0; }

int Serial::Baud() const { return s_->baud; }
int Serial::Bits() const { return s_->bits; }
int Serial::Parity() const { return s_->parity; }
int Serial::Stop() const { return s_->stop; }
bool Serial::XON() const { return s_->xon; }
bool Serial::CTS() const { return s_->cts; }
bool Serial::DTR() const { return s_->dtr; }

// Rejects a value out of range without changing anything; otherwise stores it and applies it at
// once if the port is open. The return value reports the range check alone; a failure in Apply
// shows in LastErrorMessage.
#define FW_SERIAL_SET(field, value, ok)            \
  do {                                             \
    if (!(ok)) return false;                       \
    s_->field = value;                             \
    if (s_->fd >= 0) Apply(s_->fd, *this, &s_->error); \
    return true;                                   \
  } while (0)

bool Serial::SetBaud(int index) { FW_SERIAL_SET(baud, index, index >= 0 && index < kBaudCount); }
bool Serial::SetBits(int index) { FW_SERIAL_SET(bits, index, index >= 0 && index <= 3); }
bool Serial::SetParity(int parity) { FW_SERIAL_SET(parity, parity, parity >= 0 && parity <= 2); }
bool Serial::SetStop(int index) { FW_SERIAL_SET(stop, index, index >= 0 && index <= 2); }
#undef FW_SERIAL_SET

// The three switches take any value; on a closed port they are just stored, and Open applies them.
void Serial::SetXON(bool v) {
  s_->xon = v;
  if (s_->fd >= 0) Apply(s_->fd, *this, &s_->error);
}
void Serial::SetCTS(bool v) {
  s_->cts = v;
  if (s_->fd >= 0) Apply(s_->fd, *this, &s_->error);
}
void Serial::SetDTR(bool v) {
  s_->dtr = v;
  if (s_->fd >= 0) Apply(s_->fd, *this, &s_->error);
}

// The list may have changed since the caller read the index from it, so expectedPath can confirm
// the choice: if a new ttyACM0 has moved /dev/ttyS0 from index 0 to 1, index 0 with that path is
// refused. An empty path skips the check. A refusal keeps the earlier choice, and a port already
// open stays open as it is.
bool Serial::SelectPort(int index, const String& expectedPath) {
  std::vector<SerialPortInfo> ports = SerialPortList();
  if (index < 0 || index >= int(ports.size())) {
    s_->error = "Die gewählte serielle Schnittstelle gibt es nicht.";
    return false;
  }
  if (!expectedPath.IsEmpty() && !ports[index].path.Exact(expectedPath)) {
    s_->error = "Die serielle Schnittstelle " + expectedPath + " steht nicht mehr an ihrem Platz; bitte neu wählen.";
    return false;
  }
  s_->name = ports[index].name;
  s_->path = ports[index].path;
  return true;
}

// Matches a name or a full path exactly; like the version by index, it leaves the earlier choice
// alone on failure.
bool Serial::SelectPort(const String& nameOrPath) {
  std::vector<SerialPortInfo> ports = SerialPortList();
  for (const SerialPortInfo& p : ports) {
    if (p.name.Exact(nameOrPath) || p.path.Exact(nameOrPath)) {
      s_->name = p.name;
      s_->path = p.path;
      return true;
    }
  }
  s_->error = "Die serielle Schnittstelle \"" + nameOrPath + "\" gibt es nicht.";
  return false;
}

const String& Serial::PortName() const { return s_->name; }
const String& Serial::PortPath() const { return s_->path; }
const String& Serial::LastErrorMessage() const { return s_->error; }
bool Serial::IsOpen() const { return s_->fd >= 0; }

bool Serial::Open() {
  // An open port counts as success whatever has been selected since; to change ports, call Close
  // first.
  if (s_->fd >= 0) return true;
  if (s_->path.IsEmpty()) {
    s_->error = "Keine serielle Schnittstelle gewählt.";
    return false;
  }
  // The chosen device must still be one of the listed ports.
  bool listed = false;
  for (const SerialPortInfo& p : SerialPortList()) listed = listed || p.path.Exact(s_->path);
  if (!listed) {
    s_->error = "Die serielle Schnittstelle " + s_->path + " ist nicht mehr vorhanden.";
    return false;
  }
  // O_NONBLOCK keeps the open call itself from waiting for a carrier, O_NOCTTY keeps the port from
  // becoming the controlling terminal, and O_CLOEXEC keeps it out of programs started from here.
  int fd = ::open(s_->path.Utf8().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    s_->error = ErrnoText(s_->path.Utf8().c_str(), errno);
    return false;
  }
  if (!isatty(fd)) {
    ::close(fd);
    s_->error = s_->path + " ist keine serielle Schnittstelle.";
    return false;
  }
  // Settings go in while the descriptor is still non-blocking, and a failure closes it again.
  if (!Apply(fd, *this, &s_->error)) {
    ::close(fd);
    return false;
  }
  // Writes block until the bytes are taken.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Stored after the last step that can fail, so a failed Open leaves the object closed.
  s_->fd = fd;
  s_->error = "";
  return true;
}

// Waits until written bytes have been sent, starting again if a signal interrupts; any other error
// ends the wait and the port is closed all the same. Name and path stay, so Open can be called
// again.
void Serial::Close() {
  if (s_->fd < 0) return;
  while (tcdrain(s_->fd) != 0 && errno == EINTR) {
  }
  ::close(s_->fd);
  s_->fd = -1;
}

// Blocks until the data has been sent. On failure part of it may already be out, and the count is
// not reported. Empty data skips the loop and just drains.
bool Serial::Write(const Bytes& data) {
  if (s_->fd < 0) {
    s_->error = "Die serielle Schnittstelle ist nicht geöffnet.";
    return false;
  }
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(s_->fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      s_->error = ErrnoText(s_->path.Utf8().c_str(), errno);
      return false;
    }
    // write may take fewer bytes than offered; the next pass goes on from there.
    done += std::size_t(n);
  }
  while (tcdrain(s_->fd) != 0) {
    if (errno == EINTR) continue;
    s_->error = ErrnoText(s_->path.Utf8().c_str(), errno);
    return false;
  }
  return true;
}

// The first four return the setter's own result, so a value out of range gives false, just like an
// unknown name.
bool Serial::SetProperty(const String& n, const Variant& v) {
  if (n == "Baud") return SetBaud(v.IntegerValue());
  if (n == "Bits") return SetBits(v.IntegerValue());
  if (n == "Parity") return SetParity(v.IntegerValue());
  if (n == "Stop") return SetStop(v.IntegerValue());
  if (n == "XON") SetXON(v.BooleanValue());
  else if (n == "CTS") SetCTS(v.BooleanValue());
  else if (n == "DTR") SetDTR(v.BooleanValue());
  else return RectControl::SetProperty(n, v);
  return true;
}

}  // namespace fw
