#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/proto/ProtoWireType.h"

namespace engine {

// A protocol-buffers field writer that appends to a byte array, used by the hand-written record codecs.
//
// The ...Field helpers apply the rule both of our formats share: a number at its default (0, 0.0 or
// -0.0, false) and an absent text, byte array or record are not written; a present but empty text is
// written. A NaN or infinite float is never written (every decoder of ours refuses one, so it would
// lose the whole record): the field is left out as if it were 0 and the refusal is logged. Inner records are
// opened with BeginRecord and closed with EndRecord, which fills in the length. The array may hold spare room
// past the written bytes while the writer works; it is cut to what was written when the writer goes.
class ProtoWriter {
 public:
  explicit ProtoWriter(std::vector<uint8_t>& out) : out_(out), end_(out.size()) {}
  ~ProtoWriter() { out_.resize(end_); }
  ProtoWriter(const ProtoWriter&) = delete;
  ProtoWriter& operator=(const ProtoWriter&) = delete;

  void WriteTag(uint32_t field, ProtoWireType type);
  // int32 is sign-extended: a negative value takes ten bytes.
  void WriteInt32(uint32_t field, int32_t value);
  void WriteUInt32(uint32_t field, uint32_t value);
  // A non-finite value is refused: nothing is written.
  void WriteFloat(uint32_t field, float value);
  void WriteBytes(uint32_t field, std::span<const uint8_t> value);
  void WriteString(uint32_t field, std::string_view value);

  void Int32Field(uint32_t field, int32_t value) {
    if (value != 0) WriteInt32(field, value);
  }
  void UInt32Field(uint32_t field, uint32_t value) {
    if (value != 0) WriteUInt32(field, value);
  }
  void BoolField(uint32_t field, bool value) {
    if (value) WriteUInt32(field, 1);
  }
  void FloatField(uint32_t field, float value) {
    if (value != 0.0f) WriteFloat(field, value);
  }
  void StringField(uint32_t field, const std::optional<std::string>& value) {
    if (value) WriteString(field, *value);
  }
  void BytesField(uint32_t field, const std::optional<std::vector<uint8_t>>& value) {
    if (value) WriteBytes(field, *value);
  }
  // Every element unpacked, zeros included: one header and varint per element.
  void UIntRun(uint32_t field, std::span<const uint8_t> values);
  void UIntRun(uint32_t field, std::span<const uint16_t> values);

  // Opens an inner record in field `field`; returns the mark EndRecord needs.
  size_t BeginRecord(uint32_t field);
  void EndRecord(size_t mark);
  // Writes field `field` as an inner record whose fields write() appends.
  template <class WriteFn>
  void Record(uint32_t field, WriteFn&& write) {
    const size_t mark = BeginRecord(field);
    write();
    EndRecord(mark);
  }

  // How many bytes of the array are written.
  size_t size() const { return end_; }
  // Non-finite floats refused by every writer of the process so far.
  static uint64_t refusedNonFinite();

 private:
  // Room for `extra` more bytes past the written ones; Commit marks where writing ended.
  uint8_t* Reserve(size_t extra) {
    if (out_.size() - end_ < extra) Grow(extra);
    return out_.data() + end_;
  }
  void Commit(const uint8_t* end) { end_ = static_cast<size_t>(end - out_.data()); }
  void Grow(size_t extra);

  template <class T>
  void UIntRunImpl(uint32_t field, std::span<const T> values);

  std::vector<uint8_t>& out_;
  size_t end_;
};

}  // namespace engine
