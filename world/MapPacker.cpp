/*
 * Gathers a map's data file and its mesh files into one container. The data is read first, then
 * the mesh folder is listed and checked in full before any mesh is loaded, and the target is
 * written only after every mesh has been added. Each fault returns at once with a message, so a
 * result is ok only when the save succeeded.
 */
#include "world/MapPacker.h"

#include <algorithm>
#include <map>

#include "engine/assets/AssetContainerReader.h"
#include "engine/assets/AssetContainerWriter.h"
#include "engine/storage/FileBytes.h"
#include "world/MapSerializer.h"

namespace fs = std::filesystem;

namespace {

// Limit passed to the read of the data file: 1 GiB.
constexpr size_t MAX_DATA_BYTES = size_t(1) << 30;

MapPacker::Result Failed(std::string error) {
  MapPacker::Result result;
  result.error = std::move(error);
  return result;
}

}  // namespace

bool MapPacker::IsMeshName(const std::string& name) {
  // Five digits at most keep std::stoi from overflowing; 65536 still gets this far and is refused
  // by the last comparison.
  if (name.empty() || name.size() > 5 ||
      !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  // Gives each index a single spelling: "0" passes, "007" does not.
  if (name.size() > 1 && name[0] == '0') return false;
  return std::stoi(name) <= 65535;
}

MapPacker::Result MapPacker::Pack(const fs::path& outputFolder, const fs::path& container) {
  std::optional<std::vector<uint8_t>> data =
      engine::FileBytes::Read(outputFolder / MapSerializer::DATA_FILE, MAX_DATA_BYTES);
  if (!data) return Failed("no readable data.bytes");
  engine::AssetContainerWriter writer;
  writer.SetMainAsset(*data);

  // Sorted by index, so the same output always packs to the same bytes.
  std::map<int, fs::path> files;
  std::error_code ec;
  const fs::path meshFolder = outputFolder / MapSerializer::MESH_FOLDER;
  // If the folder cannot be opened, the iterator equals the end and ec is set, so the loop is
  // skipped and the check after it reports the error.
  for (const fs::directory_entry& entry : fs::directory_iterator(meshFolder, ec)) {
    const fs::path file = entry.path();
    const std::string stem = file.stem().string();
    if (file.extension() != ".asset" || !IsMeshName(stem) || !entry.is_regular_file())
      return Failed("unexpected file in the mesh folder: " + file.filename().string());
    files.emplace(std::stoi(stem), file);
  }
  if (ec) return Failed("cannot list the mesh folder: " + ec.message());

  Result result;
  for (const auto& [index, file] : files) {
    std::optional<engine::AssetContainerReader> mesh = engine::AssetContainerReader::Load(file);
    std::optional<std::vector<std::shared_ptr<engine::Mesh>>> meshes;
    if (mesh) meshes = mesh->LoadAllMeshes();
    // The file's stem names the mesh in the container, not the name stored inside the file. The
    // count is tested before front() is used.
    if (!meshes || meshes->size() != 1 || !writer.AddMesh(std::to_string(index), *meshes->front()))
      return Failed("not a single-mesh file: " + file.filename().string());
    ++result.meshes;
  }
  fs::create_directories(container.parent_path(), ec);
  if (!writer.Save(container)) return Failed("cannot write " + container.string());
  result.ok = true;
  return result;
}
