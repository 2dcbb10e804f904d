/*
 * Wraps a mesh filter and a mesh renderer so that a pooled object can be shown, recoloured and
 * handed back. InitVEComponent has to run first, because the other methods use the two component
 * pointers without a null test. Both mesh setters go through Install and differ only in the
 * ownership flag they record.
 */
#include "world/RendererInstance.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

void RendererInstance::InitVEComponent() {
  VEComponent::InitVEComponent();
  _filter = sceneObject()->AddComponent<engine::MeshFilter>();
  _renderer = sceneObject()->AddComponent<engine::MeshRenderer>();
}

// Returns the instance to a neutral state: no mesh, not marked as shared, visible and without
// materials, so the next user inherits nothing from the last one, not even a hidden renderer.
void RendererInstance::CleanVEComponent() {
  // Dropping the reference is what frees an owned mesh; a shared mesh lives on with its owner.
  _filter->mesh.reset();
  _keepMesh = false;
  _renderer->SetEnabled(true);
  _renderer->materials.clear();
}

const std::shared_ptr<engine::Mesh>& RendererInstance::mesh() const {
  return _filter->mesh;
}

void RendererInstance::Install(std::shared_ptr<engine::Mesh> value, bool keep) {
  _filter->mesh = std::move(value);  // the previous mesh goes with its last reference
  _keepMesh = keep;
}

void RendererInstance::mesh(std::shared_ptr<engine::Mesh> value) {
  Install(std::move(value), false);
}
void RendererInstance::sharedMesh(std::shared_ptr<engine::Mesh> value) {
  Install(std::move(value), true);
}

engine::AABB RendererInstance::bounds() const {
  return _renderer->bounds();
}

bool RendererInstance::colors(const std::vector<engine::Color32>& value) {
  engine::Mesh* current = _filter->mesh.get();
  // With no mesh, or with 23 colours for 24 vertices, nothing is changed and the caller gets
  // false.
  if (current == nullptr || value.size() != current->vertices.size()) return false;
  // This writes into the mesh object itself, so for a shared mesh its other holders see the new
  // colours too.
  current->colors = value;
  current->MarkChanged();
  return true;
}

std::shared_ptr<engine::Material> RendererInstance::sharedMaterial() const {
  return _renderer->material();
}
void RendererInstance::sharedMaterial(std::shared_ptr<engine::Material> value) {
  _renderer->material(std::move(value));
}

const std::vector<std::shared_ptr<engine::Material>>& RendererInstance::sharedMaterials() const {
  return _renderer->materials;
}

void RendererInstance::sharedMaterials(std::vector<std::shared_ptr<engine::Material>> value) {
  _renderer->materials = std::move(value);
}

bool RendererInstance::isVisible() const {
  return _renderer->enabled();
}
void RendererInstance::isVisible(bool value) {
  _renderer->SetEnabled(value);
}
