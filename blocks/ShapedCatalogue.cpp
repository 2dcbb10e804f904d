/*
 * Holds a table of shaped block types and turns it into live blocks. MakeRows builds the table
 * once, each row pairing its data with a plain function that constructs the block.
 * RegisterShapedTypes walks the rows, constructs and initialises each type that has such a
 * function, and hands the registry a raw pointer while Made keeps ownership. TextureKeys reads the
 * same rows, so an atlas can be laid out before registration, which needs its rectangles. Reset
 * destroys the blocks but leaves the table in place.
 */
#include "blocks/ShapedCatalogue.h"

#include <algorithm>
#include <set>
#include <string>

#include "blocks/BarrierBlock.h"
#include "blocks/BaseChestBlock.h"
#include "blocks/BeaconBlock.h"
#include "blocks/ButtonBlock.h"
#include "blocks/CactusBlock.h"
#include "blocks/CauldronBlock.h"
#include "blocks/CrossBlock.h"
#include "blocks/DoubleSlabBlock.h"
#include "blocks/FireBlock.h"
#include "blocks/FluidBlock.h"
#include "blocks/LadderBlock.h"
#include "blocks/NetherPortalBlock.h"
#include "blocks/PistonBaseBlock.h"
#include "blocks/PistonHeadBaseBlock.h"
#include "blocks/PlateBlock.h"
#include "blocks/PressurePlateBlock.h"
#include "blocks/SignBlock.h"
#include "blocks/SlabBlock.h"
#include "blocks/SnowLayerBlock.h"
#include "blocks/StainedGlassBlock.h"
#include "world/BlocksManager.h"

namespace {

using V = ShapedVariant;
using Faces = std::vector<V::Face>;
// Short names for the two materials that most rows of the table use.
constexpr BlockMaterial DIFFUSE = BlockMaterial::Diffuse, ALPHA = BlockMaterial::Alpha;

// One entry that covers the whole block, for types with the same picture on all faces.
Faces Key(const char* key) {
  return {{V::ALL, key}};
}
// For blocks whose top and bottom differ, such as the cake; when both ends share a picture,
// SideEnds says it with one entry less.
Faces SideTopBottom(const char* side, const char* top, const char* bottom) {
  return {{V::SIDE, side}, {V::TOP, top}, {V::BOTTOM, bottom}};
}
Faces SideEnds(const char* side, const char* ends) {
  return {{V::SIDE, side}, {V::TOP_BOTTOM, ends}};
}
// The back has a key of its own because the ender chest has a separate back picture; the plain
// chest passes its side key there instead.
Faces Chest(const char* front, const char* back, const char* sides, const char* ends) {
  return {{V::FRONT, front}, {V::BACK, back}, {V::RIGHT_LEFT, sides}, {V::TOP_BOTTOM, ends}};
}

// Variants named after their key.
std::vector<V> Plain(std::initializer_list<std::pair<const char*, const char*>> nameKeys) {
  std::vector<V> out;
  for (const auto& [name, key] : nameKeys) out.emplace_back(name, Key(key));
  return out;
}

// Growth stages: "<prefix> k" for k = 0..stageKeys.size() - 1, each with its stage key.
std::vector<V> Stages(const std::string& prefix, std::initializer_list<const char*> stageKeys) {
  // The size of the list so far serves as the stage number, so no separate counter is needed.
  std::vector<V> out;
  // The number is read before the new entry is added, so the first stage is 0. Keys may repeat:
  // for nether wart, stages 1 and 2 both show "nether_wart_stage_1" but keep different names.
  for (const char* key : stageKeys) out.emplace_back(prefix + std::to_string(out.size()), Key(key));
  return out;
}

// Both the double and the single stone slabs come from this one list, so the two types have the
// same eight kinds in the same order. Only the exact word "Double" selects the double names; the
// caller's "Single", like any other text, gives the plain ones.
std::vector<V> SlabVariants(const std::string& kind) {
  const char* oak = "planks_oak";
  return {
      {kind == "Double" ? "Double Stone Slab" : "Stone Slab", SideEnds("stone_slab_side", "stone_slab_top")},
      {kind == "Double" ? "Double Sandstone Slab" : "Sandstone Slab",
       SideTopBottom("sandstone_normal", "sandstone_top", "sandstone_bottom")},
      {kind == "Double" ? "Double Wooden Slab" : "Wooden Slab", Key(oak)},
      {kind == "Double" ? "Double Cobblestone Slab" : "Cobblestone Slab", Key("cobblestone")},
      {kind == "Double" ? "Double Brick Slab" : "Brick Slab", Key("brick")},
      {kind == "Double" ? "Double Stone Brick Slab" : "Stone Brick Slab", Key("stonebrick")},
      {kind == "Double" ? "Double Nether Brick Slab" : "Nether Brick Slab", Key("nether_brick")},
      {kind == "Double" ? "Double Quartz Slab" : "Quartz Slab",
       SideTopBottom("quartz_block_side", "quartz_block_top", "quartz_block_bottom")},
  };
}

// The suffix is appended as it stands, so it must bring its own leading space: " (Double)" gives
// "Oak-Wood Slab (Double)", and an empty suffix leaves the plain name.
std::vector<V> WoodSlabVariants(const char* suffix) {
  const std::string s = suffix;
  return {{"Oak-Wood Slab" + s, Key("planks_oak")},       {"Spruce-Wood Slab" + s, Key("planks_spruce")},
          {"Birch-Wood Slab" + s, Key("planks_birch")},   {"Jungle-Wood Slab" + s, Key("planks_jungle")},
          {"Acacia Wood Slab" + s, Key("planks_acacia")}, {"Dark Oak Wood Slab" + s, Key("planks_big_oak")}};
}

// One variant per colour, in the order of the colour table. With nameIsKey the variant is named
// after its texture key and nameSuffix is not used, which is how the carpets are named.
std::vector<V> Colours(const std::string& nameSuffix, const std::string& keyPrefix, bool nameIsKey) {
  std::vector<V> out;
  // One index reads both colourKeys and colourNames, so the two tables must keep the same order
  // and colourNames must be at least as long.
  for (size_t i = 0; i < StainedGlassBlock::colourKeys.size(); ++i) {
    const std::string key = keyPrefix + StainedGlassBlock::colourKeys[i];
    out.emplace_back(nameIsKey ? key : StainedGlassBlock::colourNames[i] + nameSuffix, Faces{{V::ALL, key}});
  }
  return out;
}

// Panes need two pictures per colour, one for the broad faces and one for the thin edges, so
// Colours with its single key per variant cannot serve them.
std::vector<V> PaneColours() {
  std::vector<V> out;
  for (size_t i = 0; i < StainedGlassBlock::colourKeys.size(); ++i) {
    const std::string colour = StainedGlassBlock::colourKeys[i];
    // The explicit std::string is needed because two C strings cannot be joined with a plus sign.
    // For a colour key "red" the keys are "glass_red" and "glass_pane_top_red".
    out.emplace_back(StainedGlassBlock::colourNames[i] + std::string(" Glass Pane"),
                     Faces{{V::BROAD, "glass_" + colour}, {V::EDGE, "glass_pane_top_" + colour}});
  }
  return out;
}

// Gives each block class a function with the one signature that a row can store. The choice is
// made at compile time: a class that can be constructed from ShapedTypeData receives the row's
// data, any other is default-constructed and brings its own. The branch not taken is not
// instantiated, so a class needs just one of the two constructors. The rectangles are not used
// here; they reach the block later through InitBlock.
template <class T>
std::unique_ptr<Block> Make(const ShapedTypeData& data, const AtlasRectangles&) {
  if constexpr (std::is_constructible_v<T, ShapedTypeData>)
    return std::make_unique<T>(data);
  else
    return std::make_unique<T>();
}

// A row stores a bare function pointer, which cannot carry extra constructor arguments.
// SlabBlock's two flags are therefore fixed here and in MakeFullTileSlab, with opposite values.
std::unique_ptr<Block> MakeHalfSlab(const ShapedTypeData& data, const AtlasRectangles&) {
  return std::make_unique<SlabBlock>(data, true, false);
}
// Serves the cake and the daylight sensor, which share the slab class but are built with the flags
// the other way round.
std::unique_ptr<Block> MakeFullTileSlab(const ShapedTypeData& data, const AtlasRectangles&) {
  return std::make_unique<SlabBlock>(data, false, true);
}
// The flowers use this in place of the common cross factory. They list nine variants, numbered 0
// to 8, and 8 is one more than three bits can hold.
std::unique_ptr<Block> MakeWholeDataPlant(const ShapedTypeData& data, const AtlasRectangles&) {
  return std::make_unique<CrossBlock>(data, true);
}

// The id goes in twice, once for the row and once into the data from which the block is built.
// Passing it through here keeps the two equal, and registration later compares the finished
// block's id with the row's.
ShapedTypeRow Row(uint8_t id, const char* className, std::vector<V> variants, BlockMaterial material,
                  ShapedTypeRow::Factory make) {
  return {id, className, {id, std::move(variants), material}, make};
}

// A type whose class sets its own data.
ShapedTypeRow Own(uint8_t id, const char* className, ShapedTypeRow::Factory make) {
  // The variant list is empty, so the row contributes no texture keys. Whatever such a class draws
  // with has to be named by hand in TextureKeys, and the material given here is just a filler for
  // the row.
  return {id, className, {id, {}, DIFFUSE}, make};
}

// Rows are listed by ascending id, so a new one belongs at its id's place and not at the end. The
// braced list copies its elements into the vector, so a row has to stay copyable; a plain function
// pointer as factory allows that, where an owned block would not.
std::vector<ShapedTypeRow> MakeRows() {
  // Naming the two most shared factories once keeps the rows short; plants, crops and vines take
  // the first, water and lava the second.
  const auto cross = &Make<CrossBlock>;
  const auto fluid = &Make<FluidBlock>;
  // A null here becomes a null factory in the row. Such a row still appears in Rows and its keys
  // still count in TextureKeys, but registration passes over it. Pointing one of these names at a
  // real factory switches on all rows of that family together.
  const auto stair = nullptr;  // the stair, fence, wall, pane, bar and trapdoor families are not here
  const auto fence = nullptr, wall = nullptr, pane = nullptr, bar = nullptr, trapdoor = nullptr;
  // The oak key is shared by the stair, fence, pressure plate and button rows.
  const char* oak = "planks_oak";
  return {
      Row(6, "SaplingBlock",
          Plain({{"Oak Sapling", "sapling_oak"},
                 {"Spruce Sapling", "sapling_spruce"},
                 {"Birch Sapling", "sapling_birch"},
                 {"Jungle Sapling", "sapling_jungle"},
                 {"Acacia Sapling", "sapling_acacia"},
                 {"Dark Oak Sapling", "sapling_roofed_oak"}}),
          ALPHA, cross),
      Row(8, "FlowingWaterBlock", Plain({{"Flowing Water", "water_flow"}}), BlockMaterial::Portal, fluid),
      Row(9, "StillWaterBlock", Plain({{"Still Water", "water_flow"}}), BlockMaterial::Water, fluid),
      Row(10, "FlowingLavaBlock", Plain({{"Flowing Lava", "lava_flow"}}), BlockMaterial::Portal, fluid),
      Row(11, "StillLavaBlock", Plain({{"Still Lava", "lava_flow"}}), BlockMaterial::Water, fluid),
      Row(29, "StickyPistonBlock",
          {{"Sticky Piston", SideTopBottom("piston_side", "piston_inner", "piston_bottom")}}, DIFFUSE,
          &Make<PistonBaseBlock>),
      Row(30, "CobwebBlock", Plain({{"Cobweb", "web"}}), ALPHA, cross),
      Row(31, "TallGrassBlock",
          Plain({{"Tall Grass (Shrub)", "deadbush"},
                 {"Tall Grass", "tallgrass"},
                 {"Tall Grass (Fern)", "fern"}}),
          ALPHA, cross),
      Row(32, "DeadShrubBlock", Plain({{"Dead Shrub", "deadbush"}}), ALPHA, cross),
      Row(33, "PistonBlock", {{"Piston", SideTopBottom("piston_side", "piston_inner", "piston_bottom")}},
          DIFFUSE, &Make<PistonBaseBlock>),
      Row(34, "PistonHeadBlock",
          {{"Normal Piston Head", SideEnds("piston_side", "piston_top_normal")},
           {"Sticky Piston Head", SideEnds("piston_side", "piston_top_sticky")}},
          DIFFUSE, &Make<PistonHeadBaseBlock>),
      Row(37, "DandelionBlock", Plain({{"Dandelion", "flower_dandelion"}}), ALPHA, cross),
      Row(38, "FlowersBlock",
          Plain({{"Poppy", "flower_rose"},
                 {"Blue Orchid", "flower_blue_orchid"},
                 {"Allium", "flower_allium"},
                 {"Azure Bluet", "flower_houstonia"},
                 {"Red Tulip", "flower_tulip_red"},
                 {"Orange Tulip", "flower_tulip_orange"},
                 {"White Tulip", "flower_tulip_white"},
                 {"Pink Tulip", "flower_tulip_pink"},
                 {"Oxeye Daisy", "flower_oxeye_daisy"}}),
          ALPHA, &MakeWholeDataPlant),
      Row(39, "BrownMushroomBlock", Plain({{"Brown Mushroom", "mushroom_brown"}}), ALPHA, cross),
      Row(40, "RedMushroomBlock", Plain({{"Red Mushroom", "mushroom_red"}}), ALPHA, cross),
      Row(43, "DoubleStoneSlabBlock", SlabVariants("Double"), DIFFUSE, &Make<DoubleSlabBlock>),
      Row(44, "StoneSlabBlock", SlabVariants("Single"), DIFFUSE, &MakeHalfSlab),
      Own(FireBlock::ID, "FireBlock", &Make<FireBlock>),
      Row(53, "OakWoodStairBlock", Plain({{"Oak Wood Stair", oak}}), DIFFUSE, stair),
      Row(54, "ChestBlock", {{"Chest", Chest("chest_front", "chest_side", "chest_side", "chest_top_bottom")}},
          DIFFUSE, &Make<BaseChestBlock>),
      Row(
          59, "WheatCropsBlock",
          [] {
            // A lambda called on the spot, since a row needs its variants as one expression and
            // Stages does not fit: here the name is the key itself and two further arguments are
            // passed.
            std::vector<V> out;
            // Yields "wheat_stage_0" to "wheat_stage_7", one picture for each stage with no
            // repeats, unlike the carrots and potatoes.
            for (int k = 0; k < 8; ++k) {
              const std::string key = "wheat_stage_" + std::to_string(k);
              out.emplace_back(key, Faces{{V::ALL, key}}, std::nullopt, 0);
            }
            return out;
          }(),
          ALPHA, cross),
      Own(LadderBlock::ID, "LadderBlock", &Make<LadderBlock>),
      Row(67, "CobblestoneStairBlock", Plain({{"Cobblestone Stair", "cobblestone"}}), DIFFUSE, stair),
      Own(SignBlock::ID, "SignBlock", &Make<SignBlock>),
      Row(70, "StonePressurePlateBlock", Plain({{"Stone Pressure Plate", "stone"}}), DIFFUSE,
          &Make<PressurePlateBlock>),
      Row(72, "WoodenPressurePlateBlock", Plain({{"Wooden Pressure Plate", oak}}), DIFFUSE,
          &Make<PressurePlateBlock>),
      Row(77, "StoneButtonBlock", Plain({{"Stone Button", "stone"}}), DIFFUSE, &Make<ButtonBlock>),
      Own(SnowLayerBlock::ID, "SnowLayerBlock", &Make<SnowLayerBlock>),
      Own(CactusBlock::ID, "CactusBlock", &Make<CactusBlock>),
      Row(83, "SugarCanesBlock", Plain({{"Sugar Cane", "reeds"}}), ALPHA, cross),
      Row(85, "OakFenceBlock", Plain({{"Oak Fence", oak}}), DIFFUSE, fence),
      Own(NetherPortalBlock::ID, "NetherPortalBlock", &Make<NetherPortalBlock>),
      Row(92, "CakeBlock", {{"Cake Block", SideTopBottom("cake_side", "cake_top", "cake_bottom")}}, DIFFUSE,
          &MakeFullTileSlab),
      Own(StainedGlassBlock::ID, "StainedGlassBlock", &Make<StainedGlassBlock>),
      Row(96, "WoodenTrapdoorBlock", Plain({{"Wooden Trapdoor", "trapdoor"}}), ALPHA, trapdoor),
      Row(101, "IronBarsBlock", Plain({{"Iron Bars", "iron_bars"}}), ALPHA, bar),
      Row(102, "GlassPaneBlock", {{"Glass Pane", {{V::BROAD, "glass"}, {V::EDGE, "glass_pane_top"}}}}, ALPHA,
          pane),
      Row(104, "PumpkinVineBlock", Plain({{"Pumpkin Vine", "pumpkin_stem_disconnected"}}), ALPHA, cross),
      Row(105, "MelonVineBlock", Plain({{"Melon Vine", "melon_stem_disconnected"}}), ALPHA, cross),
      Row(108, "BrickStairBlock", Plain({{"Brick Stair", "brick"}}), DIFFUSE, stair),
      Row(109, "StoneBrickStairBlock", Plain({{"Stone Brick Stair", "stonebrick"}}), DIFFUSE, stair),
      Row(113, "NetherBrickFenceBlock", Plain({{"Nether Brick Fence", "nether_brick"}}), DIFFUSE, fence),
      Row(114, "NetherBrickStairBlock", Plain({{"Nether Brick Stair", "nether_brick"}}), DIFFUSE, stair),
      Row(115, "NetherWartBlock",
          Stages("Nether Wart Stage ", {"nether_wart_stage_0", "nether_wart_stage_1", "nether_wart_stage_1",
                                        "nether_wart_stage_2"}),
          ALPHA, cross),
      Row(117, "BrewingStandBlock", Plain({{"Brewing Stand (Block)", "brewing_stand"}}), ALPHA, cross),
      Own(CauldronBlock::ID, "CauldronBlock", &Make<CauldronBlock>),
      Row(125, "DoubleWoodSlabBlock", WoodSlabVariants(" (Double)"), DIFFUSE, &Make<DoubleSlabBlock>),
      Row(126, "WoodSlabBlock", WoodSlabVariants(""), DIFFUSE, &MakeHalfSlab),
      Row(128, "SandstoneStairBlock", Plain({{"Sandstone Stair", "sandstone_normal"}}), DIFFUSE, stair),
      Row(130, "EnderChestBlock",
          {{"Ender Chest",
            Chest("ender_chest_front", "ender_chest_back", "ender_chest_side", "ender_chest_top_bottom")}},
          DIFFUSE, &Make<BaseChestBlock>),
      Row(134, "SpruceWoodStairBlock", Plain({{"Spruce Wood Stair", "planks_spruce"}}), DIFFUSE, stair),
      Row(135, "BirchWoodStairBlock", Plain({{"Birch Wood Stair", "planks_birch"}}), DIFFUSE, stair),
      Row(136, "JungleWoodStairBlock", Plain({{"Jungle Wood Stair", "planks_jungle"}}), DIFFUSE, stair),
      Own(BeaconBlock::ID, "BeaconBlock", &Make<BeaconBlock>),
      Row(139, "CobblestoneWallBlock",
          Plain({{"Cobblestone Wall", "cobblestone"}, {"Mossy Cobblestone Wall", "cobblestone_mossy"}}),
          DIFFUSE, wall),
      Row(141, "CarrotCropBlock",
          Stages("Carrots Stage ",
                 {"carrots_stage_0", "carrots_stage_0", "carrots_stage_1", "carrots_stage_1",
                  "carrots_stage_2", "carrots_stage_2", "carrots_stage_2", "carrots_stage_3"}),
          ALPHA, cross),
      Row(142, "PotatoesCropBlock",
          Stages("Potatoes Stage ",
                 {"potatoes_stage_0", "potatoes_stage_0", "potatoes_stage_1", "potatoes_stage_1",
                  "potatoes_stage_2", "potatoes_stage_2", "potatoes_stage_2", "potatoes_stage_3"}),
          ALPHA, cross),
      Row(143, "WoodenButtonBlock", Plain({{"Wooden Button", oak}}), DIFFUSE, &Make<ButtonBlock>),
      Row(147, "LightWeightedPressurePlate", Plain({{"Weighted Pressure Plate (light)", "gold_block"}}),
          DIFFUSE, &Make<PressurePlateBlock>),
      Row(148, "HeavyWeightedPressurePlate", Plain({{"Weighted Pressure Plate (heavy)", "iron_block"}}),
          DIFFUSE, &Make<PressurePlateBlock>),
      Row(151, "DaylightSensorBlock",
          {{"Daylight Sensor",
            SideTopBottom("daylight_detector_side", "daylight_detector_top", "daylight_detector_side")}},
          DIFFUSE, &MakeFullTileSlab),
      Row(156, "QuartzStairBlock", Plain({{"Quartz Stair", "quartz_block_side"}}), DIFFUSE, stair),
      Row(160, "StainedGlassPaneBlock", PaneColours(), BlockMaterial::Unlit, pane),
      Row(163, "AcaciaWoodStairBlock", Plain({{"Acacia Wood Stair", "planks_acacia"}}), DIFFUSE, stair),
      Row(164, "DarkOakWoodStairBlock", Plain({{"Dark Oak Wood Stair", "planks_big_oak"}}), DIFFUSE, stair),
      Own(BarrierBlock::ID, "BarrierBlock", &Make<BarrierBlock>),
      Row(167, "IronTrapdoorBlock", Plain({{"Iron Trapdoor", "iron_trapdoor"}}), ALPHA, trapdoor),
      Row(171, "CarpetBlock", Colours("", "wool_colored_", true), DIFFUSE, &Make<PlateBlock>),
      Row(175, "PlantBlock",
          Plain({{"Sunflower", "double_plant_sunflower_front"},
                 {"Lilac", "double_plant_syringa_top"},
                 {"Double Tallgrass", "wheat_stage_5"},
                 {"Large Fern", "double_plant_fern_top"},
                 {"Rose Bush", "double_plant_rose_top"},
                 {"Peony", "double_plant_paeonia_top"}}),
          ALPHA, cross),
      Row(180, "RedSandstoneStairBlock", Plain({{"Red Sandstone Stair", "sandstone_normal"}}), DIFFUSE,
          stair),
      Row(188, "SpruceFenceBlock", Plain({{"Spruce Fence", "planks_spruce"}}), DIFFUSE, fence),
      Row(189, "BirchFenceBlock", Plain({{"Birch Fence", "planks_birch"}}), DIFFUSE, fence),
      Row(190, "JungleFenceBlock", Plain({{"Jungle Fence", "planks_jungle"}}), DIFFUSE, fence),
      Row(191, "DarkOakFenceBlock", Plain({{"Dark Oak Fence", "planks_big_oak"}}), DIFFUSE, fence),
      Row(192, "AcaciaFenceBlock", Plain({{"Acacia Fence", "planks_acacia"}}), DIFFUSE, fence),
  };
}

// Owns the registered blocks. As a function-local static it is created on first use, so it does
// not depend on the order in which globals are initialised. Growing the vector moves the pointers
// and not the blocks, so the raw addresses given to the registry stay good until Reset.
std::vector<std::unique_ptr<Block>>& Made() {
  static std::vector<std::unique_ptr<Block>> types;
  return types;
}

}  // namespace

// Built on the first call and then kept for the rest of the program, so callers may hold on to the
// reference. The language guarantees that the table is built once even if several threads ask
// first at the same moment.
const std::vector<ShapedTypeRow>& ShapedCatalogue::Rows() {
  static const std::vector<ShapedTypeRow> rows = MakeRows();
  return rows;
}

std::vector<std::string> ShapedCatalogue::TextureKeys() {
  // The set drops repeats and sorts: "planks_oak" is named by many rows but comes out once, and
  // the result has the same order on each call.
  std::set<std::string> keys;
  for (const ShapedTypeRow& row : Rows())
    for (const ShapedVariant& v : row.data.variants)
      for (const ShapedVariant::Face& f : v.faces) keys.insert(f.key);
  // These belong to the types added through Own, whose rows have no variants for the loop above to
  // read. Keys that a row names too, such as "planks_oak" and "water_flow", do no harm because the
  // set keeps one of each. A new Own type needs its keys added here.
  for (const char* key :
       {"fire_layer_0", "ladder", "planks_oak", "snow", "cactus_side", "cactus_top", "cactus_bottom",
        "portal", "glass", "beacon", "cauldron_side", "cauldron_top", "cauldron_bottom", "water_flow"})
    keys.insert(key);
  // Covers the stained glass cubes, another Own type. The stained pane rows use the same keys for
  // their broad faces.
  for (const char* colour : StainedGlassBlock::colourKeys) keys.insert(std::string("glass_") + colour);
  return {keys.begin(), keys.end()};
}

// Each row goes through the same steps: construct, initialise, check, file, keep. A row that fails
// a step is left out and the loop goes on, so the count can be lower than the number of rows.
int ShapedCatalogue::RegisterShapedTypes(const AtlasRectangles& rects) {
  int filed = 0;
  for (const ShapedTypeRow& row : Rows()) {
    // Must come before the call below, which would otherwise go through a null function pointer.
    if (row.make == nullptr) continue;
    std::unique_ptr<Block> type = row.make(row.data, rects);
    // Runs before the block is filed, so the registry receives it with its rectangles already
    // worked out.
    type->InitBlock(rects);
    // The id is compared first, so a block with a different id is not offered to the registry at
    // all. On either failure the local owner still holds the block and destroys it when this pass
    // ends.
    if (type->id != row.id || !BlocksManager::SetBlock(type.get())) continue;
    // Ownership moves after the registry has accepted the block; without this line the block would
    // die at the end of the pass and leave the registry with a dangling pointer.
    Made().push_back(std::move(type));
    ++filed;
  }
  return filed;
}

// Destroys the blocks, so the registry has to be emptied first or its raw pointers would dangle.
// The rows are untouched, and registration can run again afterwards.
void ShapedCatalogue::Reset() {
  Made().clear();
}
