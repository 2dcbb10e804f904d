/*
 * Opens a packed container from a mapped file, a whole-file buffer or a caller's vector, and
 * decodes its meshes on request. Load and Open both run Parse before the reader takes the bytes,
 * so a failed check yields no reader at all. Parse keeps just the kind, name, offset and size of
 * each entry; mainAsset and LoadAllMeshes later read through _data. ReadMeshLayout serves both
 * Parse and DecodeMesh, so checking and decoding agree on where each array lies.
 */
#include "engine/assets/AssetContainerReader.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "engine/storage/FileBytes.h"
#include "engine/storage/MappedFile.h"

namespace engine {
namespace {

namespace F = AssetContainerFormat;

// memcpy reads from any alignment and breaks no aliasing rule; the caller must already know that
// four bytes are there.
uint32_t Get32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
uint64_t Get64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// Returns false so that Parse can refuse and return in one statement; a caller that passes no
// error string loses only the reason.
bool Refuse(std::string* error, const char* reason) {
  if (error != nullptr) *error = reason;
  return false;
}

// Offsets of the arrays inside one mesh blob, all derived from its counts.
struct MeshLayout {
  uint32_t vertexCount = 0;
  uint32_t subMeshCount = 0;
  uint32_t attributes = 0;
  // Offsets count from the start of the blob, not the file. An absent array keeps 0, so test its
  // attribute flag before using the offset.
  uint64_t positions = 0, normals = 0, uv = 0, colors = 0, indices = 0;
  uint64_t end = 0;
};

// The layout of the blob at data[0..size), or false when the counts do not describe exactly that
// many bytes. Every product is bounded by the blob's size before it is formed, so nothing overflows.
bool ReadMeshLayout(const uint8_t* data, uint64_t size, MeshLayout& m, std::vector<uint32_t>* counts) {
  if (size < F::MESH_HEADER_SIZE) return false;
  m.vertexCount = Get32(data);
  m.subMeshCount = Get32(data + 4);
  m.attributes = Get32(data + 8);
  // An unknown flag could mean an array this code would not step over, which would shift every
  // later offset, so the blob is refused.
  if ((m.attributes & ~F::KNOWN_ATTRIBUTES) != 0 || Get32(data + 12) != 0) return false;
  if (m.subMeshCount > F::MAX_SUB_MESHES) return false;
  // The table of index counts follows the header and must fit in the blob before the loop below
  // reads it.
  uint64_t at = F::MESH_HEADER_SIZE + 4ull * m.subMeshCount;
  if (at > size) return false;
  uint64_t totalIndices = 0;
  for (uint32_t s = 0; s < m.subMeshCount; ++s) {
    const uint32_t count = Get32(data + F::MESH_HEADER_SIZE + 4ull * s);
    if (count % 3 != 0) return false;
    // At most 1024 counts, each below 2^32, are added, so the 64-bit sum stays under 2^42.
    totalIndices += count;
    if (counts != nullptr) counts->push_back(count);
  }
  const uint64_t n = m.vertexCount;
  if (n > size / 12) return false;
  // Rounds the running position up to 16, records it, then steps past the array. With 3 vertices,
  // no attributes and one sub-mesh of 3 indices, the position starts at 16 + 4 = 20; positions go
  // to 32 and end at 68, indices go to 80 and end at 92.
  auto place = [&](uint64_t& offset, uint64_t bytes) {
    offset = F::Align(at);
    at = offset + bytes;
  };
  // The order must match EncodeMesh, since the blob stores no offsets of its own.
  place(m.positions, n * 12);
  if (m.attributes & F::HAS_NORMALS) place(m.normals, n * 12);
  if (m.attributes & F::HAS_UV) place(m.uv, n * 8);
  if (m.attributes & F::HAS_COLORS) place(m.colors, n * 4);
  if (totalIndices > size / 4) return false;
  // Sub-mesh index arrays each start aligned; the first one's offset is kept, the rest follow.
  m.indices = F::Align(at);
  for (uint32_t s = 0; s < m.subMeshCount; ++s) {
    uint64_t offset = 0;
    place(offset, 4ull * Get32(data + F::MESH_HEADER_SIZE + 4ull * s));
  }
  m.end = at;
  // Only an exact match passes: a blob with spare bytes at its end is refused like a short one.
  return at == size;
}

// One copy, without clearing the array first. The bytes sit in storage of unsigned chars, aligned to
// 16 at every array, where the element objects begin to exist as the arrays are read.
template <class T>
void CopyArray(std::vector<T>& into, const uint8_t* from, uint64_t count) {
  const T* first = reinterpret_cast<const T*>(from);
  into.assign(first, first + count);
}

}  // namespace

std::optional<AssetContainerReader> AssetContainerReader::Load(const std::filesystem::path& file,
                                                               std::string* error) {
  AssetContainerReader reader;
  if (std::optional<MappedFile> mapped = MappedFile::Open(file, MAX_FILE_BYTES)) {
    // A mapped file that fails the checks is refused here, without trying the buffered read below.
    if (!reader.Parse(mapped->data(), mapped->size(), error)) return std::nullopt;
    // The view is taken before the map moves into the reader, so it relies on MappedFile keeping
    // its address when moved.
    reader._data = mapped->data();
    reader._size = mapped->size();
    reader._mapped = std::move(mapped);
    return reader;
  }
  // Not mappable (or missing): one whole-file read tells which.
  std::optional<FileBytes::Buffer> buffer = FileBytes::ReadBuffer(file, MAX_FILE_BYTES);
  if (!buffer) {
    Refuse(error, "missing, unreadable or oversized file");
    return std::nullopt;
  }
  if (!reader.Parse(buffer->data.get(), buffer->size, error)) return std::nullopt;
  reader._buffer = std::move(buffer->data);
  reader._data = reader._buffer.get();
  reader._size = buffer->size;
  return reader;
}

std::optional<AssetContainerReader> AssetContainerReader::Open(std::vector<uint8_t> bytes,
                                                               std::string* error) {
  AssetContainerReader reader;
  if (!reader.Parse(bytes.data(), bytes.size(), error)) return std::nullopt;
  reader._vector = std::move(bytes);
  // Taken from the new owner after the move; moving a vector keeps its heap block, so the pointer
  // also holds when the reader itself is moved out.
  reader._data = reader._vector.data();
  reader._size = reader._vector.size();
  return reader;
}

bool AssetContainerReader::Parse(const uint8_t* data, uint64_t fileSize, std::string* error) {
  // The size test comes first, so memcmp and the fixed header reads below stay inside the data,
  // even for an empty vector.
  if (fileSize < F::HEADER_SIZE || std::memcmp(data, F::MAGIC, 4) != 0) {
    return Refuse(error, "not an asset container");
  }
  if (Get32(data + 4) != F::VERSION || Get32(data + 8) != F::HEADER_SIZE) {
    return Refuse(error, "unknown container version");
  }
  const uint32_t entryCount = Get32(data + 12);
  const uint32_t main = Get32(data + 16);
  const uint64_t tableOffset = Get64(data + 24);
  const uint64_t namesOffset = Get64(data + 32);
  const uint64_t namesSize = Get64(data + 40);
  if (Get64(data + 48) != fileSize) {
    return Refuse(error, "truncated or extended container");
  }
  // The order of these tests matters. The entry limit bounds the table to 2^20 * 32 bytes, and
  // namesOffset is known to be within the file before it is subtracted. Comparing namesSize with
  // the remaining bytes avoids a sum that a huge value could wrap around.
  if (entryCount > F::MAX_ENTRIES || tableOffset != F::HEADER_SIZE ||
      namesOffset != tableOffset + uint64_t(entryCount) * F::ENTRY_SIZE || namesOffset > fileSize ||
      namesSize > fileSize - namesOffset || (main != F::NO_ENTRY && main >= entryCount)) {
    return Refuse(error, "entry table out of bounds");
  }
  _entries.clear();
  _entries.reserve(entryCount);
  // The views point into the file's bytes, so the set lives no longer than this call.
  std::set<std::string_view> names;
  const uint64_t dataStart = namesOffset + namesSize;
  for (uint32_t i = 0; i < entryCount; ++i) {
    const uint8_t* e = data + tableOffset + uint64_t(i) * F::ENTRY_SIZE;
    const uint32_t kind = Get32(e);
    const uint32_t nameLength = Get32(e + 4);
    const uint64_t nameOffset = Get64(e + 8);
    const uint64_t offset = Get64(e + 16);
    const uint64_t size = Get64(e + 24);
    if (kind != uint32_t(F::Kind::Raw) && kind != uint32_t(F::Kind::Mesh)) {
      return Refuse(error, "unknown entry kind");
    }
    // Lengths are again compared with what remains after the offset. Entry data must also begin
    // past the names, so it cannot overlap the header, table or names.
    if (nameLength > F::MAX_NAME_BYTES || nameOffset > namesSize || nameLength > namesSize - nameOffset ||
        offset % F::ALIGNMENT != 0 || offset < dataStart || offset > fileSize || size > fileSize - offset) {
      return Refuse(error, "entry out of bounds");
    }
    const std::string_view name(reinterpret_cast<const char*>(data + namesOffset + nameOffset), nameLength);
    // Only meshes need a unique, non-empty name; a raw entry may be nameless, as the writer's main
    // asset is.
    if (kind == uint32_t(F::Kind::Mesh)) {
      MeshLayout layout;
      if (name.empty() || name.find('\0') != std::string_view::npos || !names.insert(name).second) {
        return Refuse(error, "mesh without a name or with a repeated name");
      }
      if (!ReadMeshLayout(data + offset, size, layout, nullptr)) {
        return Refuse(error, "malformed mesh entry");
      }
    }
    // The name is copied, so the entry list stays readable after Unload.
    _entries.push_back({F::Kind(kind), std::string(name), offset, size});
  }
  _main = main;
  return true;
}

std::span<const uint8_t> AssetContainerReader::mainAsset() const {
  // Parse has already checked _main against the entry count, so only absence and Unload need a
  // test here.
  if (!hasMainAsset() || _data == nullptr) return {};
  const Entry& e = _entries[_main];
  return {_data + e.offset, static_cast<size_t>(e.size)};
}

// Needs loaded bytes, which LoadAllMeshes checks first. Null here means an index past the
// vertices, which Parse does not look for.
std::shared_ptr<Mesh> AssetContainerReader::DecodeMesh(const Entry& entry) const {
  const uint8_t* data = _data + entry.offset;
  MeshLayout m;
  std::vector<uint32_t> counts;
  if (!ReadMeshLayout(data, entry.size, m, &counts)) return nullptr;  // checked at Open already
  auto mesh = std::make_shared<Mesh>();
  mesh->name = entry.name;
  CopyArray(mesh->vertices, data + m.positions, m.vertexCount);
  if (m.attributes & F::HAS_NORMALS) CopyArray(mesh->normals, data + m.normals, m.vertexCount);
  if (m.attributes & F::HAS_UV) CopyArray(mesh->uv, data + m.uv, m.vertexCount);
  if (m.attributes & F::HAS_COLORS) CopyArray(mesh->colors, data + m.colors, m.vertexCount);
  mesh->subMeshCount(static_cast<int>(m.subMeshCount));
  uint64_t at = m.indices;
  for (uint32_t s = 0; s < m.subMeshCount; ++s) {
    std::vector<uint32_t> triangles;
    CopyArray(triangles, data + at, counts[s]);
    // One pass for the largest index: a mesh never names a vertex it does not have.
    uint32_t largest = 0;
    for (uint32_t index : triangles) largest = std::max(largest, index);
    // The empty test lets a mesh with no vertices and no indices through, where largest and
    // vertexCount would both be 0.
    if (!triangles.empty() && largest >= m.vertexCount) return nullptr;
    mesh->SetTriangles(std::move(triangles), static_cast<int>(s));
    // Repeats the stepping of ReadMeshLayout: 3 indices at 80 end at 92, so the next sub-mesh
    // starts at 96.
    at = F::Align(at + 4ull * counts[s]);
  }
  return mesh;
}

std::optional<std::vector<std::shared_ptr<Mesh>>> AssetContainerReader::LoadAllMeshes(
    std::string* error) const {
  if (_data == nullptr) {
    Refuse(error, "container unloaded");
    return std::nullopt;
  }
  std::vector<std::shared_ptr<Mesh>> meshes;
  // All or nothing: one bad mesh discards those already decoded.
  for (const Entry& entry : _entries) {
    if (entry.kind != F::Kind::Mesh) continue;
    std::shared_ptr<Mesh> mesh = DecodeMesh(entry);
    if (!mesh) {
      Refuse(error, "mesh index past its vertices");
      return std::nullopt;
    }
    meshes.push_back(std::move(mesh));
  }
  return meshes;
}

void AssetContainerReader::Unload() {
  // Swapping with a temporary gives the memory back, where clear() would keep the capacity.
  std::vector<uint8_t>().swap(_vector);
  _buffer.reset();
  _mapped.reset();
  _data = nullptr;
  _size = 0;
}

}  // namespace engine
