#include "engine/net/FrameAssembler.h"

namespace engine::rooms {

bool FrameAssembler::Append(std::span<const uint8_t> bytes) {
  if (broken) return false;
  // Drop what was already handed out before growing, so the buffer stays about one frame long.
  if (readOffset > 0 && readOffset * 2 >= buffer.size()) {
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(readOffset));
    readOffset = 0;
  }
  buffer.insert(buffer.end(), bytes.begin(), bytes.end());
  CheckHeader();
  return !broken;
}

std::optional<std::vector<uint8_t>> FrameAssembler::Next() {
  const std::optional<uint32_t> size = CheckHeader();
  if (!size || buffer.size() - readOffset - 4 < *size) return std::nullopt;
  const uint8_t* p = buffer.data() + readOffset + 4;
  std::vector<uint8_t> body(p, p + *size);
  readOffset += 4 + *size;
  CheckHeader();
  return body;
}

std::vector<uint8_t> FrameAssembler::TakeRest() {
  std::vector<uint8_t> rest(buffer.begin() + static_cast<std::ptrdiff_t>(readOffset), buffer.end());
  buffer.clear();
  readOffset = 0;
  return rest;
}

// Vets the announced length as soon as it is readable: a hostile peer must not make us buffer a huge frame.
std::optional<uint32_t> FrameAssembler::CheckHeader() {
  if (broken || buffer.size() - readOffset < 4) return std::nullopt;
  const uint8_t* p = buffer.data() + readOffset;
  const uint32_t size = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
  if (size > maxBody || size == 0) {
    broken = true;
    return std::nullopt;
  }
  return size;
}

}  // namespace engine::rooms
