#include "ui/panels/PanelResources.h"

#include "engine/storage/Paths.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIAtlas.h"

namespace {

constexpr int DYNAMIC_FONT_SIZE = 32;
constexpr int BITMAP_FALLBACK_SIZE = 32;

std::shared_ptr<engine::Font> BitmapFont(const std::filesystem::path& fonts, const std::string& name,
                                         const char* trueType) {
  if (auto bitmap = engine::Font::LoadBitmap(fonts / (name + ".png"), fonts / (name + ".json")))
    return bitmap;
  return engine::Font::Load(fonts / trueType, BITMAP_FALLBACK_SIZE);
}

}  // namespace

PanelResources::Set PanelResources::Load(const std::filesystem::path& dataDir) {
  Set set;
  const auto ui = dataDir / "UI";
  const auto fonts = dataDir / "Fonts";
  set.uiAtlas = engine::UIAtlas::Load(ui / "Atlas.png", ui / "Atlas.json");
  set.fontDynamicRegular = engine::Font::Load(fonts / "DejaVuSans.ttf", DYNAMIC_FONT_SIZE);
  set.fontDynamicArcade = engine::Font::Load(fonts / "DejaVuSansMono-Bold.ttf", DYNAMIC_FONT_SIZE);
  set.fontTextureHeadTitle = BitmapFont(fonts, "HeadTitle", "DejaVuSans-Bold.ttf");
  set.fontTextureNormalText = BitmapFont(fonts, "NormalText", "DejaVuSans.ttf");
  set.fontTextureNormalBoldText = BitmapFont(fonts, "NormalBoldText", "DejaVuSans-Bold.ttf");
  return set;
}

void PanelResources::Use(Set set) {
  _set = std::move(set);
  _ready = true;
}

void PanelResources::Reset() {
  _set = Set{};
  _ready = false;
}

const PanelResources::Set& PanelResources::Current() {
  if (!_ready) Use(Load(engine::Paths::DataDir()));
  return _set;
}
