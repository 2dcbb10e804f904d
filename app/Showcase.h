#pragma once

namespace engine {
class SceneObject;
}

// What the game shows until its start-up stage exists: cubes wearing the default block pack's tiles under
// a turning camera, with the lobby's ambience.
void BuildShowcase(engine::SceneObject* persistentRoot);
