/*
 * Gathers a raw main asset and named meshes, then lays them out as header, entry table, names and
 * aligned data, the order the reader insists on. AddMesh encodes at once, so later changes to the
 * caller's mesh do not reach the container. ToBytes assembles the stored blobs without changing
 * the writer, and Save writes that result to disk.
 */
#include "engine/assets/AssetContainerWriter.h"

#include <cstring>

#include "engine/assets/AssetContainerFormat.h"
#include "engine/storage/FileBytes.h"

namespace engine {
namespace {

namespace F = AssetContainerFormat;

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  std::memcpy(out.data() + at, &v, 4);
}
void Put64(std::vector<uint8_t>& out, size_t at, uint64_t v) {
  std::memcpy(out.data() + at, &v, 8);
}

// Appends an array at the next aligned offset.
template <class T>
void PutArray(std::vector<uint8_t>& out, const std::vector<T>& array) {
  // Padding is added even before an empty array, because the reader aligns for those too; skipping
  // it would make the blob's size disagree with its counts. The new bytes are zero.
  out.resize(F::Align(out.size()));
  const size_t at = out.size();
  out.resize(at + array.size() * sizeof(T));
  if (!array.empty()) std::memcpy(out.data() + at, array.data(), array.size() * sizeof(T));
}

std::vector<uint8_t> EncodeMesh(const Mesh& mesh) {
  const uint32_t vertexCount = static_cast<uint32_t>(mesh.vertices.size());
  uint32_t attributes = 0;
  // The reader sizes each optional array from the vertex count, so a non-empty one must hold one
  // element per vertex.
  if (!mesh.normals.empty()) attributes |= F::HAS_NORMALS;
  if (!mesh.uv.empty()) attributes |= F::HAS_UV;
  if (!mesh.colors.empty()) attributes |= F::HAS_COLORS;
  std::vector<uint8_t> out(F::MESH_HEADER_SIZE + 4u * static_cast<size_t>(mesh.subMeshCount()));
  Put32(out, 0, vertexCount);
  Put32(out, 4, static_cast<uint32_t>(mesh.subMeshCount()));
  Put32(out, 8, attributes);
  Put32(out, 12, 0);
  for (int s = 0; s < mesh.subMeshCount(); ++s)
    Put32(out, F::MESH_HEADER_SIZE + 4u * static_cast<size_t>(s),
          static_cast<uint32_t>(mesh.GetTriangles(s).size()));
  PutArray(out, mesh.vertices);
  if (attributes & F::HAS_NORMALS) PutArray(out, mesh.normals);
  if (attributes & F::HAS_UV) PutArray(out, mesh.uv);
  if (attributes & F::HAS_COLORS) PutArray(out, mesh.colors);
  for (int s = 0; s < mesh.subMeshCount(); ++s) PutArray(out, mesh.GetTriangles(s));
  return out;
}

}  // namespace

// A second call replaces the first, and an empty span still counts as a main asset.
void AssetContainerWriter::SetMainAsset(std::span<const uint8_t> bytes) {
  _main.assign(bytes.begin(), bytes.end());
  _hasMain = true;
}

bool AssetContainerWriter::AddMesh(const std::string& name, const Mesh& mesh) {
  // Every refusal comes before the first change, so a failed call leaves the writer as it was.
  if (name.empty() || name.size() > F::MAX_NAME_BYTES || _names.count(name) != 0) return false;
  if (mesh.subMeshCount() > static_cast<int>(F::MAX_SUB_MESHES) || !mesh.IsValid()) return false;
  if (mesh.vertices.size() > UINT32_MAX) return false;
  _meshes.push_back({name, EncodeMesh(mesh)});
  _names.insert(name);
  return true;
}

std::vector<uint8_t> AssetContainerWriter::ToBytes() const {
  const size_t entryCount = _meshes.size() + (_hasMain ? 1 : 0);
  size_t namesSize = 0;
  for (const Item& item : _meshes) namesSize += item.name.size();
  const uint64_t tableOffset = F::HEADER_SIZE;
  const uint64_t namesOffset = tableOffset + entryCount * F::ENTRY_SIZE;

  // The vector starts zeroed, so header bytes not written below are 0.
  std::vector<uint8_t> out(namesOffset + namesSize);
  std::memcpy(out.data(), F::MAGIC, 4);
  Put32(out, 4, F::VERSION);
  Put32(out, 8, static_cast<uint32_t>(F::HEADER_SIZE));
  Put32(out, 12, static_cast<uint32_t>(entryCount));
  // Index 0 holds because the main asset is added before the meshes below.
  Put32(out, 16, _hasMain ? 0u : F::NO_ENTRY);
  Put64(out, 24, tableOffset);
  Put64(out, 32, namesOffset);
  Put64(out, 40, namesSize);

  size_t entry = 0;
  uint64_t nameAt = 0;
  // Works with offsets, not pointers, because growing the output may move it. With a 5-byte main
  // asset and a mesh named "A", names start at 64 + 2 * 32 = 128 and the output at 129 bytes; the
  // main data goes to 144 and ends at 149, the mesh goes to 160.
  auto addEntry = [&](F::Kind kind, const std::string& name, const std::vector<uint8_t>& data) {
    out.resize(F::Align(out.size()));
    const uint64_t dataOffset = out.size();
    out.insert(out.end(), data.begin(), data.end());
    const size_t at = tableOffset + entry * F::ENTRY_SIZE;
    Put32(out, at, static_cast<uint32_t>(kind));
    Put32(out, at + 4, static_cast<uint32_t>(name.size()));
    Put64(out, at + 8, nameAt);
    Put64(out, at + 16, dataOffset);
    Put64(out, at + 24, data.size());
    if (!name.empty()) std::memcpy(out.data() + namesOffset + nameAt, name.data(), name.size());
    nameAt += name.size();
    ++entry;
  };
  if (_hasMain) addEntry(F::Kind::Raw, std::string(), _main);
  for (const Item& item : _meshes) addEntry(F::Kind::Mesh, item.name, item.data);
  // Written last, once the final size is known; the reader compares it with the real file size.
  Put64(out, 48, out.size());
  return out;
}

bool AssetContainerWriter::Save(const std::filesystem::path& file) const {
  return FileBytes::WriteReplacing(file, ToBytes());
}

}  // namespace engine
