/*
 * Converts property lists between XML and binary form through libplist and refuses binary input
 * that is damaged, cyclic, too deep or too large once unfolded. Both conversions run through
 * Convert: input that starts like a binary list first passes BinaryWalk, then libplist parses it
 * into a tree, writes the tree in the wanted form and hands back a buffer that is copied and
 * released. CheckBinary runs the walk alone and so needs no libplist. The library's functions sit
 * in one table, filled at the first conversion that gets that far and kept for the life of the
 * process.
 */
#include "fw/PropertyListConverter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>
#include <plist/plist.h>

#include "core/LateLibrary_p.h"

namespace fw {

namespace {

// Names the output form only. The form of the input is left for libplist to recognise.
enum class Form { Xml, Binary };

// Each step shifts the bytes read so far up by eight bits: 0x01 0x02 gives 1 * 256 + 2 = 258. The
// cast keeps a byte of 0x80 or more from being sign-extended into the higher bits. The index is
// not checked here, so callers must keep at + size within bytes and size at 8 or less.
std::uint64_t ReadBigEndian(std::string_view bytes, std::size_t at, std::size_t size) {
  std::uint64_t v = 0;
  for (std::size_t k = 0; k < size; ++k) v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
  return v;
}

// The shape of a binary property list ("bplist00"): a 32-byte trailer at the
// end gives the size of offsets and object references, the object count,
// the top object and where the offset table stands; each object starts with
// a marker byte whose high half is its type and low half its count (15: an
// integer object with the count follows).
class BinaryWalk {
 public:
  // Only a view is kept, so the caller's bytes must outlive the walk.
  explicit BinaryWalk(std::string_view b) : b_(b) {}

  // Starts at the top object and follows references; an object that nothing reaches is not
  // examined. On false, *why points to a string literal, which the caller need not free.
  bool Run(int maxDepth, const char** why) {
    if (b_.size() < 8 + 32) return Fail(why, "binary property list too short");
    const std::size_t t = b_.size() - 32;
    offsetSize_ = static_cast<unsigned char>(b_[t + 6]);
    refSize_ = static_cast<unsigned char>(b_[t + 7]);
    const std::uint64_t count = ReadBigEndian(b_, t + 8, 8);
    const std::uint64_t top = ReadBigEndian(b_, t + 16, 8);
    tableAt_ = ReadBigEndian(b_, t + 24, 8);
    // Eight bytes are the most ReadBigEndian can hold in its result, and a size of zero would
    // divide by zero below.
    if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8)
      return Fail(why, "binary property list damaged");
    // The order matters: tableAt_ > t is ruled out before the subtraction, which would otherwise
    // wrap. Dividing the room avoids a product that could overflow: with t = 100, the table at 90
    // and 2-byte offsets there is room for 5 entries, so a count of 6 is refused.
    if (count == 0 || count > b_.size() || top >= count || tableAt_ > t ||
        (t - tableAt_) / offsetSize_ < count)
      return Fail(why, "binary property list damaged");
    count_ = static_cast<std::size_t>(count);

    // Post-order walk with an explicit stack: height (containers on the
    // longest path down) and unfolded size of every object, each computed once.
    std::vector<unsigned char> state(count_, 0);  // 0 new, 1 on the stack, 2 done
    std::vector<int> height(count_, 0);
    std::vector<long long> size(count_, 0);
    struct Frame {
      std::size_t obj;
      std::uint64_t refsAt, refs, next;
      int height;
      long long size;
    };
    std::vector<Frame> stack;
    // Refs checks the object's marker and reference range before it enters the stack, so the loop
    // can read the references of a frame without checking their position again. The size starts at
    // 1 for the object itself.
    auto push = [&](std::size_t obj) -> bool {
      Frame f{obj, 0, 0, 0, 0, 1};
      if (!Refs(obj, &f.refsAt, &f.refs)) return false;
      state[obj] = 1;
      stack.push_back(f);
      return true;
    };
    if (!push(static_cast<std::size_t>(top))) return Fail(why, "binary property list damaged");
    while (!stack.empty()) {
      Frame& f = stack.back();
      if (f.next < f.refs) {
        const std::uint64_t ref = ReadBigEndian(b_, static_cast<std::size_t>(f.refsAt + f.next * refSize_), refSize_);
        // Advanced before push, because push_back may move the frames and leave f dangling. After
        // a push the loop starts over and fetches the top frame anew.
        ++f.next;
        // The reference indexes state, height and size, so it must be below the object count.
        if (ref >= count_) return Fail(why, "binary property list damaged");
        const auto child = static_cast<std::size_t>(ref);
        // State 1 means the child is still open further up this same path, so following it would
        // never end.
        if (state[child] == 1) return Fail(why, "binary property list contains itself");
        if (state[child] == 0) {
          if (!push(child)) return Fail(why, "binary property list damaged");
          continue;
        }
        // A finished child that is referenced again adds its stored size once more without a
        // second walk. If an array holds the same inner array twice, and that one the same string
        // twice, the sizes are 1, then 1 + 1 + 1 = 3, then 1 + 3 + 3 = 7, from three stored
        // objects.
        f.height = std::max(f.height, height[child]);
        f.size = std::min(f.size + size[child], kCap);
        continue;
      }
      // An empty container has no references, just like a string, and only its marker tells that
      // it still adds a level.
      const bool container = f.refs > 0 || IsContainer(f.obj);
      // Copied because pop_back ends the life of the frame f refers to.
      const Frame done = f;
      stack.pop_back();
      height[done.obj] = done.height + (container ? 1 : 0);
      size[done.obj] = done.size;
      state[done.obj] = 2;
      // The outermost container is depth 0. An array within an array has height 2 and so depth 1,
      // which passes with maxDepth 1 and fails with 0.
      if (height[done.obj] - 1 > maxDepth) return Fail(why, "property list nested too deeply");
      if (done.size > PropertyListConverter::kMaxObjects) return Fail(why, "property list too large");
      // A child walked for the first time reports to its parent here; the branch for finished
      // children above covers repeated references.
      if (!stack.empty()) {
        Frame& parent = stack.back();
        parent.height = std::max(parent.height, height[done.obj]);
        parent.size = std::min(parent.size + done.size, kCap);
      }
    }
    return true;
  }

 private:
  // Sizes can double with every level of sharing. Both terms of each sum are at most this cap, so
  // the addition stays far within long long before min cuts it back.
  static constexpr long long kCap = 1LL << 40;

  static bool Fail(const char** why, const char* message) {
    *why = message;
    return false;
  }

  // Objects lie between the 8-byte header and the offset table, and any other offset is refused.
  // obj must be below count_, which keeps the read inside the table measured in Run.
  bool Offset(std::size_t obj, std::size_t* at) const {
    const std::uint64_t off = ReadBigEndian(b_, static_cast<std::size_t>(tableAt_ + obj * offsetSize_), offsetSize_);
    if (off < 8 || off >= tableAt_) return false;
    *at = static_cast<std::size_t>(off);
    return true;
  }

  bool IsContainer(std::size_t obj) const {
    std::size_t at = 0;
    if (!Offset(obj, &at)) return false;
    const int type = static_cast<unsigned char>(b_[at]) >> 4;
    return type == 0xA || type == 0xB || type == 0xC || type == 0xD;
  }

  // Where the object references of a container start and how many there
  // are; no references for any other object.
  bool Refs(std::size_t obj, std::uint64_t* at, std::uint64_t* refs) const {
    std::size_t pos = 0;
    if (!Offset(obj, &pos)) return false;
    const auto marker = static_cast<unsigned char>(b_[pos]);
    const int type = marker >> 4;
    *refs = 0;
    if (type != 0xA && type != 0xB && type != 0xC && type != 0xD) return true;
    std::uint64_t n = marker & 0x0F;
    ++pos;
    // Example: marker 0xAF, then 0x11 0x01 0x00, is an array whose count takes 2 bytes and is 256.
    // The references start after those bytes.
    if (n == 0x0F) {
      if (pos >= tableAt_) return false;
      const auto intMarker = static_cast<unsigned char>(b_[pos]);
      // The low half is the exponent of the width, so 0 to 3 give 1, 2, 4 or 8 bytes, which is as
      // much as ReadBigEndian can take.
      if ((intMarker >> 4) != 0x1 || (intMarker & 0x0F) > 3) return false;
      const std::size_t width = std::size_t{1} << (intMarker & 0x0F);
      if (pos + 1 + width > tableAt_) return false;
      n = ReadBigEndian(b_, pos + 1, width);
      pos += 1 + width;
    }
    if (type == 0xD) n *= 2;  // keys, then values
    // Keeps the references in front of the offset table: 20 bytes left with 2-byte references hold
    // at most 10.
    if (n > (tableAt_ - pos) / refSize_) return false;
    *at = pos;
    *refs = n;
    return true;
  }

  std::string_view b_;
  std::size_t offsetSize_ = 0, refSize_ = 0, count_ = 0;
  std::uint64_t tableAt_ = 0;
};

// libplist, opened with the first conversion (dlopen): a start, which
// converts nothing, does not load it.
constexpr const char* kPlistLibrary = "libplist-2.0.so.3";

// The pointer types come from the libplist header through decltype, which evaluates nothing, so
// naming the functions here does not require linking against the library.
struct PlistApi {
  bool ok = false;
  decltype(&::plist_from_memory) from_memory = nullptr;
  decltype(&::plist_to_xml) to_xml = nullptr;
  decltype(&::plist_to_bin) to_bin = nullptr;
  decltype(&::plist_to_xml_free) to_xml_free = nullptr;
  decltype(&::plist_to_bin_free) to_bin_free = nullptr;
  decltype(&::plist_free) free = nullptr;
};

const PlistApi& Plist() {
  // A local static is initialised once, even with several threads arriving together. A failed load
  // is kept as well: later calls see ok as false and do not try again.
  static const PlistApi api = [] {
    PlistApi api;
    detail::LateLibrary lib(kPlistLibrary);
    lib.Bind(api.from_memory, "plist_from_memory");
    lib.Bind(api.to_xml, "plist_to_xml");
    lib.Bind(api.to_bin, "plist_to_bin");
    lib.Bind(api.to_xml_free, "plist_to_xml_free");
    lib.Bind(api.to_bin_free, "plist_to_bin_free");
    lib.Bind(api.free, "plist_free");
    api.ok = lib.Complete();
    return api;
  }();
  return api;
}

// On failure *out is left untouched and *error gets the reason; on success *error is emptied. Both
// pointers may be null.
bool Convert(std::string_view in, Form to, Bytes* out, String* error, int maxDepth) {
  auto fail = [error](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (in.empty()) return fail("empty property list");
  // Must come before from_memory, so that depth and unfolded size are bounded before libplist
  // builds its tree.
  if (PropertyListConverter::IsBinary(in)) {
    const char* why = nullptr;
    if (!BinaryWalk(in).Run(maxDepth, &why)) return fail(why);
  }
  // libplist takes the length as 32 bits; without this test the cast below would cut a longer
  // input short.
  if (in.size() > std::numeric_limits<std::uint32_t>::max())
    return fail("property list too large");
  const PlistApi& api = Plist();
  if (!api.ok) return fail((std::string(kPlistLibrary) + " cannot be loaded").c_str());
  plist_t root = nullptr;
  api.from_memory(in.data(), static_cast<std::uint32_t>(in.size()), &root);
  if (!root) return fail("not a property list");
  char* data = nullptr;
  std::uint32_t length = 0;
  if (to == Form::Xml) api.to_xml(root, &data, &length);
  else api.to_bin(root, &data, &length);
  // The written text is a buffer of its own, so the tree can go before the result is looked at.
  api.free(root);
  if (!data || length == 0) {
    if (data) free(data);
    return fail("property list could not be written");
  }
  // Taken over before the buffer goes back to libplist through the release function that matches
  // the writer.
  Bytes result(data, length);
  if (to == Form::Xml) api.to_xml_free(data);
  else api.to_bin_free(data);
  if (out) *out = std::move(result);
  if (error) *error = String();
  return true;
}

}  // namespace

bool PropertyListConverter::BinaryToXml(std::string_view bytes, Bytes* out, String* error, int maxDepth) {
  return Convert(bytes, Form::Xml, out, error, maxDepth);
}

bool PropertyListConverter::XmlToBinary(std::string_view bytes, Bytes* out, String* error) {
  return Convert(bytes, Form::Binary, out, error, kDefaultMaxDepth);
}

// Unlike the conversions, this leaves *error as it was on success.
bool PropertyListConverter::CheckBinary(std::string_view bytes, int maxDepth, String* error) {
  const char* why = nullptr;
  if (BinaryWalk(bytes).Run(maxDepth, &why)) return true;
  if (error) *error = why;
  return false;
}

// Only the six letters are compared. The two version characters after them must be present but may
// be anything.
bool PropertyListConverter::IsBinary(std::string_view bytes) {
  return bytes.size() >= 8 && bytes.substr(0, 6) == "bplist";
}

}  // namespace fw
