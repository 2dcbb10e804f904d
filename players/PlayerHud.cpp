#include "players/PlayerHud.h"

#include <cmath>

#include "frame/HexColors.h"

void PlayerHud::InitVEComponent() {
  VEComponent::InitVEComponent();
  scale(glm::vec3(SCALE));
  _background = {"SquarBlack", true, glm::vec2(0.0f)};
  _label = {};
  _teamId = {"IconTavor", true, glm::vec2(0.0f)};
}

void PlayerHud::text(const std::string& value) {
  const std::string shown = HexColors::EscapeMarkup(value);
  if (shown == _label.text) return;
  _label.text = shown;
  const float width = measureText(shown);
  _label.clipped = width > MAX_LABEL_WIDTH;
  _label.size = _label.clipped ? glm::vec2(MAX_LABEL_WIDTH, FONT_SIZE) : glm::vec2(width, FONT_SIZE);
  _background.size = glm::vec2(_label.size.x + 20.0f, 32.0f);
}

void PlayerHud::UpdateTeamId(int teamId, bool isTeamMate) {
  if (teamId == 0) {
    _teamId.shown = false;
    return;
  }
  _teamId.shown = true;
  // The suffix "2" marks the enemy icon of the first team but the mate icon of the second.
  if (teamId == 1) _teamId.spriteName = isTeamMate ? "IconTavor" : "IconTavor2";
  if (teamId == 2) _teamId.spriteName = isTeamMate ? "IconSkell2" : "IconSkell";
}

void PlayerHud::LookAtTransform(const engine::Transform* target) {
  if (target == nullptr) return;
  const glm::vec3 from = position();
  const glm::vec3 to = target->position();
  const glm::vec3 level(to.x - from.x, 0.0f, to.z - from.z);
  if (std::abs(level.x) + std::abs(level.z) < 1e-6f) return;  // straight above or below: no heading
  forward(level);
}
