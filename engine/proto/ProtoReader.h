#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/proto/ProtoLimits.h"
#include "engine/proto/ProtoWireType.h"

namespace engine {

// A bounded protocol-buffers field reader over one byte array, used by the hand-written record codecs.
//
// Failure is sticky: once any read fails (truncated input, malformed varint, a length past the end of
// its record, a wire type the field cannot take, a value out of range, a limit exceeded), every later
// call fails too and NextField returns 0, so a codec loop can stop at the first false and report the
// whole decode as refused. Nothing read from the input is allocated before it is known to be present.
class ProtoReader {
 public:
  ProtoReader(std::span<const uint8_t> input, const ProtoLimits& limits);
  ~ProtoReader();
  ProtoReader(const ProtoReader&) = delete;
  ProtoReader& operator=(const ProtoReader&) = delete;

  // The number of the next field of the current record, or 0 at its end (or after a failure).
  uint32_t NextField();
  ProtoWireType wireType() const { return wireType_; }

  bool ok() const { return !failed_; }
  // Marks the decode as refused; returns false for the caller to pass on.
  bool Fail();
  // True when the outermost record ended exactly at the end of the input without a failure.
  bool Finished() const;

  // Readers of the current field's value. Each checks the field's wire type first.
  bool ReadInt32(int32_t& value);
  // An unsigned varint no larger than maxValue (byte fields: 255, unsigned 16-bit: 65535).
  bool ReadUInt32(uint32_t& value, uint32_t maxValue);
  // A varint that must be 0 or 1.
  bool ReadBool(bool& value);
  bool ReadFloat(float& value);
  // Replaces value with the field's text, refusing texts longer than maxLength.
  bool ReadString(std::string& value, size_t maxLength);
  // Appends the field's bytes, refusing when the joined array would pass maxLength.
  bool AppendBytes(std::vector<uint8_t>& value, size_t maxLength);
  // A repeated small unsigned field, one element per occurrence or packed into one length-delimited
  // run; consecutive occurrences of the same field are read in one go. Refuses values that do not
  // fit the element type and arrays that would pass maxCount elements.
  bool AppendUIntRun(std::vector<uint8_t>& values, size_t maxCount);
  bool AppendUIntRun(std::vector<uint16_t>& values, size_t maxCount);

  // Skips the current field whatever its wire type (groups included, within the depth limit).
  bool Skip();

  // Enters the current length-delimited field as an inner record: NextField then reads its fields
  // and returns 0 at its end. Every successful EnterRecord must be matched by LeaveRecord.
  bool EnterRecord();
  bool LeaveRecord();
  // Reads the current field as an inner record with read(reader, record), merging into record.
  template <class T, class ReadFn>
  bool ReadRecord(T& record, ReadFn&& read) {
    return EnterRecord() && read(*this, record) && LeaveRecord();
  }

 private:
  template <class T>
  bool AppendUIntRunImpl(std::vector<T>& values, size_t maxCount);
  bool ExpectWireType(ProtoWireType type);
  bool ReadLength(uint32_t& length);

  // Storage for the coded stream, so the header needs no protobuf include and a decode no allocation.
  alignas(16) unsigned char stream_[128];
  ProtoLimits limits_;
  static constexpr int MAX_DEPTH = 32;
  int openLimits_[MAX_DEPTH] = {};
  int depth_ = 0;
  int maxDepth_ = 0;
  uint32_t tag_ = 0;
  ProtoWireType wireType_ = ProtoWireType::Varint;
  bool failed_ = false;
};

}  // namespace engine
