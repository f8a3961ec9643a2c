// fw::MemoryBlock: a block of raw bytes with typed access at byte offsets.
//
// Offsets are 0-based; a read or write that does not fit inside Size() throws
// OutOfBoundsException. Multi-byte values use LittleEndian() order (true by
// default, the machine's order). New blocks and grown parts are zero-filled.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "fw/Bytes.h"
#include "fw/Object.h"

namespace fw {

class MemoryBlock : public Object {
 public:
  explicit MemoryBlock(int size = 0);
  explicit MemoryBlock(std::string_view bytes);

  int Size() const { return static_cast<int>(data_.size()); }
  // Grows with zeros or cuts at the end; a negative size throws.
  void SetSize(int size);
  bool LittleEndian() const { return little_; }
  void SetLittleEndian(bool little) { little_ = little; }

  std::uint8_t Byte(int offset) const;
  void SetByte(int offset, std::uint8_t value);
  std::uint16_t UInt16Value(int offset) const;
  void SetUInt16Value(int offset, std::uint16_t value);
  std::uint32_t UInt32Value(int offset) const;
  void SetUInt32Value(int offset, std::uint32_t value);
  std::int32_t Int32Value(int offset) const { return static_cast<std::int32_t>(UInt32Value(offset)); }
  void SetInt32Value(int offset, std::int32_t v) { SetUInt32Value(offset, static_cast<std::uint32_t>(v)); }
  double DoubleValue(int offset) const;
  void SetDoubleValue(int offset, double value);
  Bytes StringValue(int offset, int length) const;
  void SetStringValue(int offset, std::string_view bytes);
  // All bytes.
  Bytes ToBytes() const { return Bytes(data_.begin(), data_.end()); }

  std::uint8_t* Data() { return data_.data(); }
  const std::uint8_t* Data() const { return data_.data(); }

 private:
  void Check(int offset, int length) const;
  std::uint64_t Read(int offset, int length) const;
  void Write(int offset, int length, std::uint64_t value);

  std::vector<std::uint8_t> data_;
  bool little_ = true;
};

}  // namespace fw
