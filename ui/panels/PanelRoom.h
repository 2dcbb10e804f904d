#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "network/NetworkRoomData.h"

namespace engine {
class UILabel;
class UISprite;
class UITexture;
class Widget;
}  // namespace engine

// One row of the rooms screen: map picture, name, mode, round time, creator and a status box with the
// player count. Built once; SetAttachedRoomData points it at another room.
class PanelRoom : public engine::Component {
 public:
  static constexpr float ROW_HEIGHT = 124.f;

  // Builds the row's widgets under its own widget, from its depth on.
  void InitPanelRoom();
  // Shows a room; names and creators are outside text and show escaped.
  void SetAttachedRoomData(const NetworkRoomData& room);

  // The status text: yellow while there is room, grey when full; no closing markup.
  static std::string StatusText(int playersCount, int capacity);
  // The status sprite: the lock for a room with a password, else whether it is full.
  static std::string StatusSprite(const NetworkRoomData& room);

  NetworkRoomData room;

  engine::UITexture* icon() const { return _icon; }
  engine::UILabel* labelName() const { return _labelName; }
  engine::UISprite* spriteMode() const { return _spriteMode; }
  engine::UILabel* labelTime() const { return _labelTime; }
  engine::UILabel* labelCreator() const { return _labelCreator; }
  engine::UISprite* spriteStatus() const { return _spriteStatus; }
  engine::UILabel* labelStatus() const { return _labelStatus; }

 private:
  engine::UITexture* _icon = nullptr;
  engine::UILabel* _labelName = nullptr;
  engine::UISprite* _spriteMode = nullptr;
  engine::UILabel* _labelTime = nullptr;
  engine::UILabel* _labelCreator = nullptr;
  engine::UISprite* _spriteStatus = nullptr;
  engine::UILabel* _labelStatus = nullptr;
};
