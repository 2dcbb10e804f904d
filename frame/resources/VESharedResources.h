#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Component.h"
#include "frame/resources/SharedShader.h"

namespace engine {
class Font;
struct LensFlare;
class UIAtlas;
}  // namespace engine

// The assets every screen and several world parts share: the interface atlas, five fonts, the blur and
// wire-frame shaders and the sun's lens flare. The component sits in the first scene with its fields
// set; when it wakes it copies them into the statics, which everyone else reads.
class VESharedResources : public engine::Component {
 public:
  // The scene's fields.
  struct Fields {
    std::shared_ptr<engine::UIAtlas> _uiAtlas;
    std::shared_ptr<engine::Font> _fontTextureHeadTitle;
    std::shared_ptr<engine::Font> _fontTextureNormalText;
    std::shared_ptr<engine::Font> _fontTextureNormalBoldText;
    std::shared_ptr<engine::Font> _fontDynamicRegular;
    std::shared_ptr<engine::Font> _fontDynamicArcade;
    SharedShader _shaderBlur;
    SharedShader _shaderWireFrame;
    std::shared_ptr<engine::LensFlare> _sunLensFlare;
  };

  // Raster sizes of the fonts made from the true-type files when no bitmap font is in the data folder.
  static constexpr int DYNAMIC_FONT_SIZE = 32;
  static constexpr int HEAD_TITLE_SIZE = 48;
  static constexpr int NORMAL_TEXT_SIZE = 32;

  // The fields as the first scene sets them, from the data folder: the atlas "UI/Atlas.png" with its
  // list "UI/Atlas.json" (an empty atlas when they are missing), the bitmap fonts "Fonts/{name}.png"
  // with "Fonts/{name}.json" for HeadTitle, NormalText and NormalBoldText (rasterised from DejaVu when
  // missing), DejaVu Sans and DejaVu Sans Mono Bold as the two dynamic fonts, and the sun's lens flare
  // "Flares/Sun.png" with "Flares/Sun.json" (none when missing).
  static Fields LoadFields(const std::filesystem::path& dataDir);

  explicit VESharedResources(Fields fields) : _fields(std::move(fields)) {}

  static const std::shared_ptr<engine::UIAtlas>& uiAtlas() { return _statics._uiAtlas; }
  static const std::shared_ptr<engine::Font>& fontTextureHeadTitle() {
    return _statics._fontTextureHeadTitle;
  }
  static const std::shared_ptr<engine::Font>& fontTextureNormalText() {
    return _statics._fontTextureNormalText;
  }
  static const std::shared_ptr<engine::Font>& fontTextureNormalBoldText() {
    return _statics._fontTextureNormalBoldText;
  }
  static const std::shared_ptr<engine::Font>& fontDynamicRegular() { return _statics._fontDynamicRegular; }
  static const std::shared_ptr<engine::Font>& fontDynamicArcade() { return _statics._fontDynamicArcade; }
  static const SharedShader& shaderBlur() { return _statics._shaderBlur; }
  static const SharedShader& shaderWireFrame() { return _statics._shaderWireFrame; }
  static const std::shared_ptr<engine::LensFlare>& sunLensFlare() { return _statics._sunLensFlare; }

  // For tests: forgets the published resources.
  static void Reset() { _statics = Fields{}; }

 protected:
  void Awake() override { _statics = _fields; }

 private:
  Fields _fields;
  static inline Fields _statics;
};
