#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class Font;
class UIAtlas;
}  // namespace engine

// The interface atlas and the five fonts the panels draw with: the shared resources of the first scene when
// they exist, else loaded from the data folder on first use the same way
// (tests may hand their own set over).
class PanelResources {
 public:
  struct Set {
    std::shared_ptr<engine::UIAtlas> uiAtlas;
    std::shared_ptr<engine::Font> fontDynamicRegular;
    std::shared_ptr<engine::Font> fontDynamicArcade;
    std::shared_ptr<engine::Font> fontTextureHeadTitle;
    std::shared_ptr<engine::Font> fontTextureNormalText;
    std::shared_ptr<engine::Font> fontTextureNormalBoldText;
  };

  // "UI/Atlas.png" with "UI/Atlas.json"; the bitmap fonts "Fonts/{name}.png" with "Fonts/{name}.json"
  // (rasterised from DejaVu when missing); DejaVu Sans and DejaVu Sans Mono Bold as the dynamic fonts.
  static Set Load(const std::filesystem::path& dataDir);
  static void Use(Set set);
  static void Reset();

  static const std::shared_ptr<engine::UIAtlas>& uiAtlas() { return Current().uiAtlas; }
  static const std::shared_ptr<engine::Font>& fontDynamicRegular() { return Current().fontDynamicRegular; }
  static const std::shared_ptr<engine::Font>& fontDynamicArcade() { return Current().fontDynamicArcade; }
  static const std::shared_ptr<engine::Font>& fontTextureHeadTitle() {
    return Current().fontTextureHeadTitle;
  }
  static const std::shared_ptr<engine::Font>& fontTextureNormalText() {
    return Current().fontTextureNormalText;
  }
  static const std::shared_ptr<engine::Font>& fontTextureNormalBoldText() {
    return Current().fontTextureNormalBoldText;
  }

 private:
  static const Set& Current();
  static inline Set _set;
  static inline bool _ready = false;
};
