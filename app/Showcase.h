#pragma once

namespace engine {
class SceneObject;
}

// What the game shows until its start-up stage exists: the managers that are built, the "Lobby" map with
// its sky, clouds, lights and ambience, under a camera circling it.
void BuildShowcase(engine::SceneObject* persistentRoot);
