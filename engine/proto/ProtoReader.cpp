#include "engine/proto/ProtoReader.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace engine {
namespace {

using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedInputStream;

CodedInputStream& StreamOf(unsigned char* storage) {
  return *std::launder(reinterpret_cast<CodedInputStream*>(storage));
}

const CodedInputStream& StreamOf(const unsigned char* storage) {
  return *std::launder(reinterpret_cast<const CodedInputStream*>(storage));
}

}  // namespace

ProtoReader::ProtoReader(std::span<const uint8_t> input, const ProtoLimits& limits) : limits_(limits) {
  static_assert(sizeof(CodedInputStream) <= sizeof(stream_));
  static_assert(alignof(CodedInputStream) <= 16);
  const size_t cap = std::min<size_t>(limits.maxTotalBytes, INT_MAX);
  failed_ = input.size() > cap;
  const int size = failed_ ? 0 : static_cast<int>(input.size());
  auto* stream = new (stream_) CodedInputStream(input.data(), size);
  maxDepth_ = std::clamp(limits.maxDepth, 0, MAX_DEPTH);
  stream->SetRecursionLimit(maxDepth_);
  // An explicit outer limit lets NextField tell the end of the input from a malformed header.
  stream->PushLimit(size);
}

ProtoReader::~ProtoReader() {
  StreamOf(stream_).~CodedInputStream();
}

bool ProtoReader::Fail() {
  failed_ = true;
  return false;
}

bool ProtoReader::Finished() const {
  return !failed_ && depth_ == 0 && StreamOf(stream_).BytesUntilLimit() == 0;
}

uint32_t ProtoReader::NextField() {
  if (failed_) return 0;
  CodedInputStream& stream = StreamOf(stream_);
  // Over an array the buffer ends at the innermost limit, so an empty buffer is the record's end. It
  // is tested before the header is read: a malformed header can also leave the buffer empty.
  const void* data = nullptr;
  int available = 0;
  stream.GetDirectBufferPointerInline(&data, &available);
  if (available == 0) return 0;
  const uint32_t tag = stream.ReadTag();
  const uint32_t field = WireFormatLite::GetTagFieldNumber(tag);
  const uint32_t type = tag & 7u;
  // A zero tag with bytes left is malformed; an end-group header outside a skipped group is too.
  if (field == 0 || type > 5 || type == static_cast<uint32_t>(ProtoWireType::EndGroup)) {
    Fail();
    return 0;
  }
  tag_ = tag;
  wireType_ = static_cast<ProtoWireType>(type);
  return field;
}

bool ProtoReader::ExpectWireType(ProtoWireType type) {
  if (failed_) return false;
  if (wireType_ != type) return Fail();
  return true;
}

bool ProtoReader::ReadLength(uint32_t& length) {
  if (!ExpectWireType(ProtoWireType::LengthDelimited)) return false;
  CodedInputStream& stream = StreamOf(stream_);
  uint64_t value = 0;
  if (!stream.ReadVarint64(&value)) return Fail();
  // Checked before anything is allocated for it: the bytes must be there.
  if (value > static_cast<uint64_t>(stream.BytesUntilLimit()) || value > limits_.maxFieldLength)
    return Fail();
  length = static_cast<uint32_t>(value);
  return true;
}

bool ProtoReader::ReadInt32(int32_t& value) {
  if (!ExpectWireType(ProtoWireType::Varint)) return false;
  uint32_t raw = 0;
  // Ten-byte sign-extended negatives are taken; the upper bits are dropped as for any int32.
  if (!StreamOf(stream_).ReadVarint32(&raw)) return Fail();
  value = static_cast<int32_t>(raw);
  return true;
}

bool ProtoReader::ReadUInt32(uint32_t& value, uint32_t maxValue) {
  if (!ExpectWireType(ProtoWireType::Varint)) return false;
  uint64_t raw = 0;
  if (!StreamOf(stream_).ReadVarint64(&raw) || raw > maxValue) return Fail();
  value = static_cast<uint32_t>(raw);
  return true;
}

bool ProtoReader::ReadBool(bool& value) {
  uint32_t raw = 0;
  if (!ReadUInt32(raw, 1)) return false;
  value = raw != 0;
  return true;
}

bool ProtoReader::ReadFloat(float& value) {
  if (!ExpectWireType(ProtoWireType::Fixed32)) return false;
  uint32_t bits = 0;
  if (!StreamOf(stream_).ReadLittleEndian32(&bits)) return Fail();
  float read;
  std::memcpy(&read, &bits, sizeof(read));
  if (limits_.refuseNonFinite && !std::isfinite(read)) return Fail();
  value = read;
  return true;
}

bool ProtoReader::ReadString(std::string& value, size_t maxLength) {
  uint32_t length = 0;
  if (!ReadLength(length)) return false;
  if (length > maxLength) return Fail();
  if (!StreamOf(stream_).ReadString(&value, static_cast<int>(length))) return Fail();
  return true;
}

bool ProtoReader::AppendBytes(std::vector<uint8_t>& value, size_t maxLength) {
  uint32_t length = 0;
  if (!ReadLength(length)) return false;
  const size_t old = value.size();
  if (length > maxLength || old > maxLength - length || old + length > limits_.maxFieldLength) return Fail();
  value.resize(old + length);
  if (length > 0 && !StreamOf(stream_).ReadRaw(value.data() + old, static_cast<int>(length))) return Fail();
  return true;
}

template <class T>
bool ProtoReader::AppendUIntRunImpl(std::vector<T>& values, size_t maxCount) {
  constexpr uint64_t MAX_VALUE = std::numeric_limits<T>::max();
  CodedInputStream& stream = StreamOf(stream_);
  if (!failed_ && wireType_ == ProtoWireType::LengthDelimited) {
    uint32_t length = 0;
    if (!ReadLength(length)) return false;
    values.reserve(values.size() + std::min<size_t>(length, maxCount - std::min(maxCount, values.size())));
    const CodedInputStream::Limit limit = stream.PushLimit(static_cast<int>(length));
    while (stream.BytesUntilLimit() > 0) {
      uint64_t raw = 0;
      if (!stream.ReadVarint64(&raw) || raw > MAX_VALUE || values.size() >= maxCount) {
        stream.PopLimit(limit);
        return Fail();
      }
      values.push_back(static_cast<T>(raw));
    }
    stream.PopLimit(limit);
    return true;
  }
  if (!ExpectWireType(ProtoWireType::Varint)) return false;
  // The unpacked form: read the whole run of this field's occurrences without leaving the loop. Light
  // maps are millions of one-byte tags each followed by a one- or two-byte value, so the common case is
  // scanned straight from the buffer; anything else (a longer value, a value out of range, the count
  // reached, the buffer's end) is left to the general loop below at the value it stopped on.
  const void* direct = nullptr;
  int available = 0;
  if (tag_ < 0x80 && stream.GetDirectBufferPointer(&direct, &available)) {
    const auto* p = static_cast<const uint8_t*>(direct);
    const size_t n = static_cast<size_t>(available);
    const auto tagByte = static_cast<uint8_t>(tag_);
    size_t at = 0;  // always at a value whose tag is read
    while (values.size() < maxCount) {
      uint64_t raw;
      size_t next;
      if (at < n && p[at] < 0x80) {
        raw = p[at];
        next = at + 1;
      } else if (at + 1 < n && p[at + 1] < 0x80) {
        raw = (p[at] & 0x7Fu) | (uint64_t(p[at + 1]) << 7);
        next = at + 2;
      } else {
        break;
      }
      if (raw > MAX_VALUE || next >= n || p[next] != tagByte) break;
      values.push_back(static_cast<T>(raw));
      at = next + 1;
    }
    stream.Skip(static_cast<int>(at));
  }
  do {
    uint64_t raw = 0;
    if (!stream.ReadVarint64(&raw) || raw > MAX_VALUE || values.size() >= maxCount) return Fail();
    values.push_back(static_cast<T>(raw));
  } while (stream.ExpectTag(tag_));
  return true;
}

bool ProtoReader::AppendUIntRun(std::vector<uint8_t>& values, size_t maxCount) {
  return AppendUIntRunImpl(values, maxCount);
}

bool ProtoReader::AppendUIntRun(std::vector<uint16_t>& values, size_t maxCount) {
  return AppendUIntRunImpl(values, maxCount);
}

bool ProtoReader::Skip() {
  if (failed_) return false;
  // Groups are skipped within the stream's recursion budget, which EnterRecord shares.
  if (!WireFormatLite::SkipField(&StreamOf(stream_), tag_)) return Fail();
  return true;
}

bool ProtoReader::EnterRecord() {
  uint32_t length = 0;
  if (!ReadLength(length)) return false;
  CodedInputStream& stream = StreamOf(stream_);
  if (depth_ >= maxDepth_ || !stream.IncrementRecursionDepth()) return Fail();
  openLimits_[depth_++] = stream.PushLimit(static_cast<int>(length));
  return true;
}

bool ProtoReader::LeaveRecord() {
  if (failed_) return false;
  CodedInputStream& stream = StreamOf(stream_);
  if (depth_ == 0 || stream.BytesUntilLimit() != 0) return Fail();
  stream.PopLimit(openLimits_[--depth_]);
  stream.DecrementRecursionDepth();
  return true;
}

}  // namespace engine
