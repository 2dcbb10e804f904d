#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LensFlare.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIAtlas.h"
#include "frame/resources/VESharedResources.h"
#include "tests/TempDir.h"

TEST(VESharedResources, PublishesItsFieldsWhenCreatedAndCopesWithAnEmptyDataFolder) {
  engine::Engine engine;
  // A data folder without art or fonts: an empty atlas, no fonts, and the shaders by name.
  TempDir empty;
  VESharedResources::Fields bare = VESharedResources::LoadFields(empty.path());
  ASSERT_TRUE(bare._uiAtlas);
  EXPECT_EQ(bare._uiAtlas->spriteCount(), 0);
  EXPECT_FALSE(bare._fontDynamicRegular);
  EXPECT_FALSE(bare._fontTextureHeadTitle);
  EXPECT_EQ(bare._shaderBlur.name, "Blur");
  EXPECT_TRUE(bare._shaderBlur.available()) << "the blur is the engine's image effect";
  EXPECT_FALSE(bare._shaderBlur.kind) << "it is no material program";
  EXPECT_EQ(bare._shaderWireFrame.kind, engine::ShaderKind::Color);

  // The real data folder: the generated atlas, and the bitmap fonts rasterised from DejaVu when the
  // folder has no bitmap files for them.
  VESharedResources::Fields fields = VESharedResources::LoadFields(engine::Paths::DataDir());
  EXPECT_GT(fields._uiAtlas->spriteCount(), 0);
  EXPECT_NE(fields._uiAtlas->GetSprite("PanelStyle4"), nullptr);
  ASSERT_TRUE(fields._fontTextureHeadTitle && fields._fontDynamicArcade);
  EXPECT_NE(fields._fontTextureNormalText, fields._fontTextureNormalBoldText);

  EXPECT_FALSE(VESharedResources::uiAtlas()) << "nothing published before the scene creates it";
  engine::SceneObject::Create("Shared")->AddComponent<VESharedResources>(fields);
  EXPECT_EQ(VESharedResources::uiAtlas(), fields._uiAtlas);
  EXPECT_EQ(VESharedResources::fontTextureHeadTitle(), fields._fontTextureHeadTitle);
  EXPECT_EQ(VESharedResources::fontDynamicArcade(), fields._fontDynamicArcade);
  ASSERT_TRUE(VESharedResources::sunLensFlare()) << "the generated sun flare";
  EXPECT_EQ(VESharedResources::sunLensFlare(), fields._sunLensFlare);
  EXPECT_FALSE(bare._sunLensFlare) << "no flare without its files";
  EXPECT_FALSE(VESharedResources::sunLensFlare()->elements.empty());
  VESharedResources::Reset();
}
