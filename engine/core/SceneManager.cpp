/*
 * Static front for scene state kept in the current Engine: loads are queued there, and handlers
 * are added to or removed from its list by id.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void SceneManager::LoadScene(const std::string& name) {
  Engine::Current().QueueSceneLoad(name);
}

const std::string& SceneManager::activeSceneName() {
  return Engine::Current().activeScene_;
}

int SceneManager::AddSceneLoadedHandler(std::function<void(const std::string& name)> handler) {
  Engine& engine = Engine::Current();
  const int id = engine.nextHandlerId_++;
  engine.sceneLoaded_.push_back({id, std::move(handler)});
  return id;
}

void SceneManager::RemoveSceneLoadedHandler(int id) {
  // An id that is not in the list removes nothing.
  std::erase_if(Engine::Current().sceneLoaded_, [id](const auto& handler) { return handler.id == id; });
}

}  // namespace engine
