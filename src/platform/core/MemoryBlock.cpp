/*
 * A resizable byte buffer with typed access at byte offsets. The numeric accessors go through Read
 * and Write, which check the range and apply the byte order in little_; strings are copied as raw
 * bytes.
 */
#include "fw/MemoryBlock.h"

#include <cstring>
#include <string>

namespace fw {

MemoryBlock::MemoryBlock(int size) {
  // Checked before the cast, which would turn a negative size into a huge one.
  if (size < 0) throw OutOfBoundsException("MemoryBlock size " + std::to_string(size));
  data_.resize(static_cast<std::size_t>(size));
}

MemoryBlock::MemoryBlock(std::string_view bytes) : data_(bytes.begin(), bytes.end()) {}

void MemoryBlock::SetSize(int size) {
  if (size < 0) throw OutOfBoundsException("MemoryBlock size " + std::to_string(size));
  data_.resize(static_cast<std::size_t>(size));
}

// The sum is formed in 64 bits, so a large offset plus length cannot wrap round and pass. Length 0
// at the very end is allowed.
void MemoryBlock::Check(int offset, int length) const {
  if (offset < 0 || length < 0 || static_cast<std::int64_t>(offset) + length > Size())
    throw OutOfBoundsException("MemoryBlock access at " + std::to_string(offset) + " length " +
                               std::to_string(length) + " outside size " + std::to_string(Size()));
}

// Collects the bytes from the most significant down: 34 12 (hex) reads as 0x1234 in little-endian
// order and 0x3412 otherwise. The result holds at most 8 bytes.
std::uint64_t MemoryBlock::Read(int offset, int length) const {
  Check(offset, length);
  std::uint64_t v = 0;
  for (int k = 0; k < length; ++k) {
    const int i = little_ ? length - 1 - k : k;
    v = (v << 8) | data_[static_cast<std::size_t>(offset + i)];
  }
  return v;
}

// Mirror of Read: step k stores the k-th lowest byte of the value.
void MemoryBlock::Write(int offset, int length, std::uint64_t value) {
  Check(offset, length);
  for (int k = 0; k < length; ++k) {
    const int i = little_ ? k : length - 1 - k;
    data_[static_cast<std::size_t>(offset + i)] = static_cast<std::uint8_t>(value >> (8 * k));
  }
}

std::uint8_t MemoryBlock::Byte(int offset) const { return static_cast<std::uint8_t>(Read(offset, 1)); }
void MemoryBlock::SetByte(int offset, std::uint8_t value) { Write(offset, 1, value); }
std::uint16_t MemoryBlock::UInt16Value(int offset) const { return static_cast<std::uint16_t>(Read(offset, 2)); }
void MemoryBlock::SetUInt16Value(int offset, std::uint16_t value) { Write(offset, 2, value); }
std::uint32_t MemoryBlock::UInt32Value(int offset) const { return static_cast<std::uint32_t>(Read(offset, 4)); }
void MemoryBlock::SetUInt32Value(int offset, std::uint32_t value) { Write(offset, 4, value); }

double MemoryBlock::DoubleValue(int offset) const {
  // Going through the integer bits makes doubles follow the chosen byte order too.
  const std::uint64_t bits = Read(offset, 8);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

void MemoryBlock::SetDoubleValue(int offset, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  Write(offset, 8, bits);
}

Bytes MemoryBlock::StringValue(int offset, int length) const {
  Check(offset, length);
  return Bytes(data_.begin() + offset, data_.begin() + offset + length);
}

void MemoryBlock::SetStringValue(int offset, std::string_view bytes) {
  // Must come before memcpy; the block does not grow to fit the string.
  Check(offset, static_cast<int>(bytes.size()));
  std::memcpy(data_.data() + offset, bytes.data(), bytes.size());
}

}  // namespace fw
