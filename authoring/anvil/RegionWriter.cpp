/*
 * Collects up to 1024 column records in memory and lays them out as one region file on request.
 * Setting a column again replaces its record, and building changes nothing, so it can be repeated.
 * A column never set keeps a zero location entry.
 */
#include "authoring/anvil/RegionWriter.h"

#include <stdexcept>
#include <utility>

#include "engine/nbt/NbtWriter.h"

namespace {

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

}  // namespace

void RegionWriter::SetColumn(int lx, int lz, const engine::NbtTag& root, engine::Compression::Format format) {
  SetRawColumn(lx, lz, format == engine::Compression::Format::Gzip ? 1 : 2,
               engine::Compression::Deflate(engine::NbtWriter::Write(root), format));
}

void RegionWriter::SetRawColumn(int lx, int lz, uint8_t compression, std::vector<uint8_t> payload) {
  if (lx < 0 || lx > 31 || lz < 0 || lz > 31) throw std::out_of_range("region column outside 0..31");
  Record& record = records[static_cast<size_t>(lx + lz * 32)];
  record = {true, compression, std::move(payload)};
}

std::vector<uint8_t> RegionWriter::Build() const {
  constexpr size_t SECTOR = 4096;
  std::vector<uint8_t> out(2 * SECTOR, 0);
  for (size_t i = 0; i < records.size(); ++i) {
    const Record& record = records[i];
    if (!record.present) continue;
    const size_t sector = out.size() / SECTOR;
    const size_t length = record.payload.size() + 1;
    // The length counts the compression byte but not its own four bytes, hence the + 4. A payload
    // of 4091 bytes fills one sector exactly; 4092 takes two.
    const size_t sectors = (length + 4 + SECTOR - 1) / SECTOR;
    if (sectors > 255) throw std::length_error("column record above 255 sectors");
    // The sector count has only the low byte, which is why 255 is the limit. A first record of one
    // sector is stored as 2 << 8 | 1 = 0x201.
    Put32(out, i * 4, static_cast<uint32_t>(sector << 8 | sectors));
    out.resize(out.size() + sectors * SECTOR, 0);
    Put32(out, sector * SECTOR, static_cast<uint32_t>(length));
    out[sector * SECTOR + 4] = record.compression;
    std::copy(record.payload.begin(), record.payload.end(),
              out.begin() + static_cast<long>(sector * SECTOR + 5));
  }
  return out;
}
