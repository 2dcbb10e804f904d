#pragma once

#include <functional>
#include <string>

namespace engine {

// Scenes by name. A scene here is the set of non-persistent root objects; loading one destroys
// them all (persistent roots, see SceneObject::DontDestroyOnLoad, stay) and then tells every
// scene-loaded handler the new name, so that code can build the scene's content.
class SceneManager {
 public:
  // Takes effect at the end of the current frame step (or of the next one, outside a step), after
  // the deferred destruction; a second call in the same frame replaces the first.
  static void LoadScene(const std::string& name);
  // The name of the last loaded scene; empty before the first load.
  static const std::string& activeSceneName();

  // Returns an id for RemoveSceneLoadedHandler. Handlers run in the order added.
  static int AddSceneLoadedHandler(std::function<void(const std::string& name)> handler);
  static void RemoveSceneLoadedHandler(int id);
};

}  // namespace engine
