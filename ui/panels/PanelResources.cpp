#include "ui/panels/PanelResources.h"

#include "engine/storage/Paths.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIAtlas.h"
#include "frame/resources/VESharedResources.h"

PanelResources::Set PanelResources::Load(const std::filesystem::path& dataDir) {
  // The same loading as the shared resources of the first scene, so both agree on every font.
  const VESharedResources::Fields fields = VESharedResources::LoadFields(dataDir);
  Set set;
  set.uiAtlas = fields._uiAtlas;
  set.fontDynamicRegular = fields._fontDynamicRegular;
  set.fontDynamicArcade = fields._fontDynamicArcade;
  set.fontTextureHeadTitle = fields._fontTextureHeadTitle;
  set.fontTextureNormalText = fields._fontTextureNormalText;
  set.fontTextureNormalBoldText = fields._fontTextureNormalBoldText;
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
  if (_ready) return _set;
  if (VESharedResources::uiAtlas()) {
    // The first scene's shared resources exist: the panels draw with exactly those.
    Use(Set{VESharedResources::uiAtlas(), VESharedResources::fontDynamicRegular(),
            VESharedResources::fontDynamicArcade(), VESharedResources::fontTextureHeadTitle(),
            VESharedResources::fontTextureNormalText(), VESharedResources::fontTextureNormalBoldText()});
  } else {
    Use(Load(engine::Paths::DataDir()));
  }
  return _set;
}
