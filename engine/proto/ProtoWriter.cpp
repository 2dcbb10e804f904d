#include "engine/proto/ProtoWriter.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <cstring>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedOutputStream;

constexpr size_t MAX_HEADER_BYTES = 5;
constexpr size_t MAX_VARINT_BYTES = 10;

WireFormatLite::WireType ToWireType(ProtoWireType type) {
  return static_cast<WireFormatLite::WireType>(static_cast<int>(type));
}

// Grows the array by `extra` bytes and returns where writing starts; Commit trims to what was written.
uint8_t* Reserve(std::vector<uint8_t>& out, size_t extra) {
  const size_t old = out.size();
  out.resize(old + extra);
  return out.data() + old;
}

void Commit(std::vector<uint8_t>& out, const uint8_t* end) {
  out.resize(static_cast<size_t>(end - out.data()));
}

uint32_t CheckedLength(size_t size) {
  if (size > std::numeric_limits<int32_t>::max()) throw std::length_error("protocol-buffers value too long");
  return static_cast<uint32_t>(size);
}

}  // namespace

void ProtoWriter::WriteTag(uint32_t field, ProtoWireType type) {
  uint8_t* p = Reserve(out_, MAX_HEADER_BYTES);
  Commit(out_, WireFormatLite::WriteTagToArray(static_cast<int>(field), ToWireType(type), p));
}

void ProtoWriter::WriteInt32(uint32_t field, int32_t value) {
  uint8_t* p = Reserve(out_, MAX_HEADER_BYTES + MAX_VARINT_BYTES);
  Commit(out_, WireFormatLite::WriteInt32ToArray(static_cast<int>(field), value, p));
}

void ProtoWriter::WriteUInt32(uint32_t field, uint32_t value) {
  uint8_t* p = Reserve(out_, MAX_HEADER_BYTES + MAX_VARINT_BYTES);
  Commit(out_, WireFormatLite::WriteUInt32ToArray(static_cast<int>(field), value, p));
}

void ProtoWriter::WriteFloat(uint32_t field, float value) {
  uint8_t* p = Reserve(out_, MAX_HEADER_BYTES + sizeof(float));
  Commit(out_, WireFormatLite::WriteFloatToArray(static_cast<int>(field), value, p));
}

void ProtoWriter::WriteBytes(uint32_t field, std::span<const uint8_t> value) {
  const uint32_t length = CheckedLength(value.size());
  uint8_t* p = Reserve(out_, MAX_HEADER_BYTES + MAX_VARINT_BYTES + value.size());
  p = WireFormatLite::WriteTagToArray(static_cast<int>(field), WireFormatLite::WIRETYPE_LENGTH_DELIMITED, p);
  p = CodedOutputStream::WriteVarint32ToArray(length, p);
  if (length > 0) std::memcpy(p, value.data(), length);
  Commit(out_, p + length);
}

void ProtoWriter::WriteString(uint32_t field, std::string_view value) {
  WriteBytes(field, std::span(reinterpret_cast<const uint8_t*>(value.data()), value.size()));
}

template <class T>
void ProtoWriter::UIntRunImpl(uint32_t field, std::span<const T> values) {
  const size_t perElement = CodedOutputStream::VarintSize32(WireFormatLite::MakeTag(
                                static_cast<int>(field), WireFormatLite::WIRETYPE_VARINT)) +
                            CodedOutputStream::VarintSize32(std::numeric_limits<T>::max());
  uint8_t* p = Reserve(out_, perElement * values.size());
  for (const T value : values) p = WireFormatLite::WriteUInt32ToArray(static_cast<int>(field), value, p);
  Commit(out_, p);
}

void ProtoWriter::UIntRun(uint32_t field, std::span<const uint8_t> values) {
  UIntRunImpl(field, values);
}

void ProtoWriter::UIntRun(uint32_t field, std::span<const uint16_t> values) {
  UIntRunImpl(field, values);
}

size_t ProtoWriter::BeginRecord(uint32_t field) {
  WriteTag(field, ProtoWireType::LengthDelimited);
  // One length byte is reserved; most records are shorter than 128 bytes and need no more.
  const size_t mark = out_.size();
  out_.push_back(0);
  return mark;
}

void ProtoWriter::EndRecord(size_t mark) {
  const uint32_t length = CheckedLength(out_.size() - mark - 1);
  if (length < 0x80) {
    out_[mark] = static_cast<uint8_t>(length);
    return;
  }
  const size_t lengthBytes = CodedOutputStream::VarintSize32(length);
  out_.resize(out_.size() + lengthBytes - 1);
  std::memmove(out_.data() + mark + lengthBytes, out_.data() + mark + 1, length);
  CodedOutputStream::WriteVarint32ToArray(length, out_.data() + mark);
}

}  // namespace engine
