/*
 * Appends protocol-buffers fields to a caller's byte array, with the library's low-level array
 * functions doing the encoding. A field write reserves room for its worst case, writes through the
 * raw pointer, then commits where it stopped, which moves end_. Growing can move the array, so a
 * pointer from Reserve holds only until the next Reserve, while a record's mark is an offset and
 * stays good. Records may nest, but the innermost open one must be closed first, because EndRecord
 * may shift the bytes after its mark.
 */
#include "engine/proto/ProtoWriter.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedOutputStream;

constexpr size_t MAX_HEADER_BYTES = 5;
// The first refusals are logged, then one in every LOG_EVERY: a value that stays broken is seen
// without flooding the log.
constexpr uint64_t LOG_FIRST = 8;
constexpr uint64_t LOG_EVERY = 1000;

std::atomic<uint64_t> refusedFloats{0};

void RefuseNonFinite(uint32_t field, float value) {
  // The result of the atomic increment is used, so two threads never act on the same count: 1 to 8
  // are logged, then 1000, 2000 and so on.
  const uint64_t count = ++refusedFloats;
  if (count <= LOG_FIRST || count % LOG_EVERY == 0) {
    Log::Warning("Proto", "refused to write the non-finite float " + std::to_string(value) + " of field " +
                              std::to_string(field) + " (" + std::to_string(count) + " so far)");
  }
}
// A negative int32 is sign-extended to 64 bits, which fills ten groups of seven bits.
constexpr size_t MAX_VARINT_BYTES = 10;

// A plain cast is enough because ProtoWireType uses the wire format's own numbers.
WireFormatLite::WireType ToWireType(ProtoWireType type) {
  return static_cast<WireFormatLite::WireType>(static_cast<int>(type));
}

uint32_t CheckedLength(size_t size) {
  if (size > std::numeric_limits<int32_t>::max()) throw std::length_error("protocol-buffers value too long");
  return static_cast<uint32_t>(size);
}

}  // namespace

void ProtoWriter::Grow(size_t extra) {
  // Capacity doubles, so appends stay amortised constant; the size moves a little past what is needed,
  // so only that little is zero-filled. The slack is trimmed when the writer goes.
  const size_t needed = end_ + extra + 64;
  if (out_.capacity() < needed) out_.reserve(std::max(out_.capacity() * 2, needed + 256));
  out_.resize(needed);
}

void ProtoWriter::WriteTag(uint32_t field, ProtoWireType type) {
  uint8_t* p = Reserve(MAX_HEADER_BYTES);
  Commit(WireFormatLite::WriteTagToArray(static_cast<int>(field), ToWireType(type), p));
}

void ProtoWriter::WriteInt32(uint32_t field, int32_t value) {
  uint8_t* p = Reserve(MAX_HEADER_BYTES + MAX_VARINT_BYTES);
  Commit(WireFormatLite::WriteInt32ToArray(static_cast<int>(field), value, p));
}

void ProtoWriter::WriteUInt32(uint32_t field, uint32_t value) {
  uint8_t* p = Reserve(MAX_HEADER_BYTES + MAX_VARINT_BYTES);
  Commit(WireFormatLite::WriteUInt32ToArray(static_cast<int>(field), value, p));
}

void ProtoWriter::WriteFloat(uint32_t field, float value) {
  // Refused before the header goes out, so no tag is left without its value.
  if (!std::isfinite(value)) return RefuseNonFinite(field, value);
  uint8_t* p = Reserve(MAX_HEADER_BYTES + sizeof(float));
  Commit(WireFormatLite::WriteFloatToArray(static_cast<int>(field), value, p));
}

void ProtoWriter::WriteBytes(uint32_t field, std::span<const uint8_t> value) {
  // Checked before the first byte is written, so a length_error leaves the output as it was. The
  // value must not view the output array itself, which Reserve may move.
  const uint32_t length = CheckedLength(value.size());
  uint8_t* p = Reserve(MAX_HEADER_BYTES + MAX_VARINT_BYTES + value.size());
  p = WireFormatLite::WriteTagToArray(static_cast<int>(field), WireFormatLite::WIRETYPE_LENGTH_DELIMITED, p);
  p = CodedOutputStream::WriteVarint32ToArray(length, p);
  // An empty span may hold a null pointer, which memcpy must not be given.
  if (length > 0) std::memcpy(p, value.data(), length);
  Commit(p + length);
}

void ProtoWriter::WriteString(uint32_t field, std::string_view value) {
  WriteBytes(field, std::span(reinterpret_cast<const uint8_t*>(value.data()), value.size()));
}

template <class T>
void ProtoWriter::UIntRunImpl(uint32_t field, std::span<const T> values) {
  // The header plus the longest varint of T: for fields 1 to 15 that is 1 + 2 bytes per uint8_t
  // and 1 + 3 per uint16_t.
  const size_t perElement = CodedOutputStream::VarintSize32(WireFormatLite::MakeTag(
                                static_cast<int>(field), WireFormatLite::WIRETYPE_VARINT)) +
                            CodedOutputStream::VarintSize32(std::numeric_limits<T>::max());
  uint8_t* p = Reserve(perElement * values.size());
  for (const T value : values) p = WireFormatLite::WriteUInt32ToArray(static_cast<int>(field), value, p);
  Commit(p);
}

void ProtoWriter::UIntRun(uint32_t field, std::span<const uint8_t> values) {
  UIntRunImpl(field, values);
}

void ProtoWriter::UIntRun(uint32_t field, std::span<const uint16_t> values) {
  UIntRunImpl(field, values);
}

uint64_t ProtoWriter::refusedNonFinite() {
  return refusedFloats.load();
}

size_t ProtoWriter::BeginRecord(uint32_t field) {
  WriteTag(field, ProtoWireType::LengthDelimited);
  // One length byte is reserved; most records are shorter than 128 bytes and need no more.
  const size_t mark = end_;
  Commit(Reserve(1) + 1);
  return mark;
}

void ProtoWriter::EndRecord(size_t mark) {
  // The reserved byte is not part of the body: mark 10 and end_ 15 give a length of 4.
  const uint32_t length = CheckedLength(end_ - mark - 1);
  if (length < 0x80) {
    out_[mark] = static_cast<uint8_t>(length);
    return;
  }
  // A length of 300 takes two bytes, so the body moves up by one. Room is reserved before data()
  // is read, since growing can move the array; the two ranges overlap, hence memmove.
  const size_t lengthBytes = CodedOutputStream::VarintSize32(length);
  Reserve(lengthBytes - 1);
  uint8_t* data = out_.data();
  std::memmove(data + mark + lengthBytes, data + mark + 1, length);
  CodedOutputStream::WriteVarint32ToArray(length, data + mark);
  end_ += lengthBytes - 1;
}

}  // namespace engine
