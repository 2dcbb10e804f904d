/*
 * Loads the shared assets from the data folder, logging a warning and carrying on when the atlas
 * or a font is missing. Three of the fonts go through BitmapOr, which falls back to rasterising a
 * true-type file, while the two dynamic fonts are loaded from true type directly. The result is
 * only a Fields value; nothing is published until a component holding it wakes.
 */
#include "frame/resources/VESharedResources.h"

#include "engine/core/Log.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIAtlas.h"

namespace {

// Needs both the picture and its metrics; with one missing, or when the pair fails to load, the
// true-type file is rasterised at size. Returns null, after a warning, when that fails too.
std::shared_ptr<engine::Font> BitmapOr(const std::filesystem::path& fonts, const char* name,
                                       const char* trueType, int size) {
  const std::filesystem::path picture = fonts / (std::string(name) + ".png");
  const std::filesystem::path metrics = fonts / (std::string(name) + ".json");
  if (std::filesystem::exists(picture) && std::filesystem::exists(metrics))
    if (auto bitmap = engine::Font::LoadBitmap(picture, metrics)) return bitmap;
  auto font = engine::Font::Load(fonts / trueType, size);
  if (!font) engine::Log::Warning("Resources", std::string("no font for ") + name);
  return font;
}

}  // namespace

VESharedResources::Fields VESharedResources::LoadFields(const std::filesystem::path& dataDir) {
  Fields fields;
  const std::filesystem::path ui = dataDir / "UI";
  fields._uiAtlas = engine::UIAtlas::Load(ui / "Atlas.png", ui / "Atlas.json");
  if (!fields._uiAtlas) {
    engine::Log::Warning("Resources", "no interface atlas in " + ui.string() + ": sprites stay empty");
    // An atlas over a 1x1 texture takes the place of the missing one, so users of the field get an
    // object rather than null.
    fields._uiAtlas = std::make_shared<engine::UIAtlas>(std::make_shared<engine::Texture2D>(1, 1));
  }
  const std::filesystem::path fonts = dataDir / "Fonts";
  fields._fontTextureHeadTitle = BitmapOr(fonts, "HeadTitle", "DejaVuSans-Bold.ttf", HEAD_TITLE_SIZE);
  fields._fontTextureNormalText = BitmapOr(fonts, "NormalText", "DejaVuSans.ttf", NORMAL_TEXT_SIZE);
  fields._fontTextureNormalBoldText =
      BitmapOr(fonts, "NormalBoldText", "DejaVuSans-Bold.ttf", NORMAL_TEXT_SIZE);
  fields._fontDynamicRegular = engine::Font::Load(fonts / "DejaVuSans.ttf", DYNAMIC_FONT_SIZE);
  fields._fontDynamicArcade = engine::Font::Load(fonts / "DejaVuSansMono-Bold.ttf", DYNAMIC_FONT_SIZE);
  if (!fields._fontDynamicRegular || !fields._fontDynamicArcade)
    engine::Log::Warning("Resources", "a dynamic font is missing in " + fonts.string());
  fields._sunLensFlare = engine::LensFlare::Load(dataDir / "Flares/Sun.png", dataDir / "Flares/Sun.json");
  fields._shaderBlur = SharedShader{"Blur", std::nullopt, true};  // engine::BlurEffect
  fields._shaderWireFrame = SharedShader{"WireFrame", engine::ShaderKind::Color};
  return fields;
}
