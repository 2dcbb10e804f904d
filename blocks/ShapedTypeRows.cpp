/*
 * Describes the shaped block types as catalogue rows and hands them to the shared catalogue. Small
 * helpers build the variant lists that follow a pattern, such as slabs, growth stages and colours;
 * MakeRows joins them with the one-off types into a single table. ShapedTypeRows builds that table
 * on its first call and keeps it, and RegisterShapedTypes passes the same stored rows to AddRows.
 * Unlike a table of ids, each row here is tied to its block class through a template argument.
 */
#include <string>
#include <vector>

#include "blocks/BlocksCatalogue.h"
#include "blocks/CatalogueRows.h"
#include "blocks/ShapedTypes.h"

namespace {

using namespace rows;

// Right and left share one key, as do top and bottom. The plain chest passes its side key for the
// back too, while the ender chest has a back picture of its own.
Faces Chest(const std::string& front, const std::string& back, const std::string& sides,
            const std::string& ends) {
  return {{F::Front, front}, {F::Back, back}, {F::RightLeft, sides}, {F::TopBottom, ends}};
}

// Growth stages named "<prefix>k", one key per stage.
std::vector<Variant> Stages(const std::string& prefix, std::initializer_list<const char*> keys) {
  std::vector<Variant> variants;
  // The list's size before the insertion is the stage number, so names count from 0. A key may be
  // given several times: the carrots have eight stages but four pictures, with "carrots_stage_2"
  // standing for stages 4, 5 and 6.
  for (const char* key : keys) variants.push_back(V(prefix + std::to_string(variants.size()), key));
  return variants;
}

// Eight variants with subId 0, named and keyed by the format with the category.
std::vector<Variant> Numbered(const std::string& namePrefix, const std::string& keyPrefix, bool keyed) {
  // Serves two types that differ in how they use the number. Wheat has a picture per stage, while
  // the snow layers share one picture and differ in name alone.
  std::vector<Variant> variants;
  // The count is fixed at eight, numbered 0 to 7, which suits the Category7 rows that use this
  // helper.
  for (int k = 0; k < 8; ++k) {
    const std::string n = std::to_string(k);
    // With keyed set, k = 3 gives the key "wheat_stage_3"; without it the key stays "snow" and
    // only the name becomes "Snow Layer 3". The number goes straight after the prefix, so a name
    // prefix that needs a space must end with one.
    variants.push_back(V(namePrefix + n, {{F::All, keyed ? keyPrefix + n : keyPrefix}}, 0));
  }
  return variants;
}

// Shared by the double and the single stone slab so that both list the same eight kinds in the
// same order. The prefix carries its own trailing space: "Double " gives "Double Brick Slab", and
// an empty prefix gives "Brick Slab".
std::vector<Variant> Slabs(const std::string& prefix) {
  return {
      V(prefix + "Stone Slab", SideEnds("stone_slab_side", "stone_slab_top")),
      V(prefix + "Sandstone Slab", SideTopBottom("sandstone_normal", "sandstone_top", "sandstone_bottom")),
      V(prefix + "Wooden Slab", "planks_oak"),
      V(prefix + "Cobblestone Slab", "cobblestone"),
      V(prefix + "Brick Slab", "brick"),
      V(prefix + "Stone Brick Slab", "stonebrick"),
      V(prefix + "Nether Brick Slab", "nether_brick"),
      V(prefix + "Quartz Slab",
        SideTopBottom("quartz_block_side", "quartz_block_top", "quartz_block_bottom"))};
}

// As with the stone slabs, one list feeds both the double and the single type. Here the mark comes
// at the end of the name, so the suffix brings a leading space. The fifth and sixth names are
// written without the hyphen that the first four have.
std::vector<Variant> WoodSlabs(const std::string& suffix) {
  return {
      V("Oak-Wood Slab" + suffix, "planks_oak"),       V("Spruce-Wood Slab" + suffix, "planks_spruce"),
      V("Birch-Wood Slab" + suffix, "planks_birch"),   V("Jungle-Wood Slab" + suffix, "planks_jungle"),
      V("Acacia Wood Slab" + suffix, "planks_acacia"), V("Dark Oak Wood Slab" + suffix, "planks_big_oak")};
}

// Carpets are named after their keys.
std::vector<Variant> Carpets() {
  std::vector<Variant> variants;
  // Follows the order of BLOCK_COLOURS, as the panes do, so a colour has the same position in both
  // lists.
  for (const BlockColour& c : BLOCK_COLOURS) {
    const std::string key = "wool_colored_" + std::string(c.key);
    // The key is passed twice, as the name and as the picture; for a colour key "red" both are
    // "wool_colored_red".
    variants.push_back(V(key, key));
  }
  return variants;
}

// A coloured pane shows one picture on its broad faces and another on its thin edges, so each
// variant lists two faces.
std::vector<Variant> PaneColours() {
  std::vector<Variant> variants;
  for (const BlockColour& c : BLOCK_COLOURS) {
    // The explicit std::string allows the concatenation whatever string type the colour table
    // stores.
    const std::string broad = "glass_" + std::string(c.key);
    // The edge key is made by cutting the six characters of "glass_" off the broad key:
    // "glass_red" leaves "red" and gives "glass_pane_top_red". If the prefix above changes length,
    // the 6 must change with it.
    variants.push_back(V(std::string(c.name) + " Glass Pane",
                         {{F::Broad, broad}, {F::Edge, "glass_pane_top_" + broad.substr(6)}}));
  }
  return variants;
}

// One name for the setting shared by the plants, crops and other cross-shaped types, so that they
// change together. The rows that use Category7 list at most eight variants. The flowers list nine
// and take Category instead.
const I CROSS = I::Category7;

// Each class is written twice, as the template argument and as a string, so a renamed class needs
// both changed. Arguments left off a row's end fall back to defaults. Some rows are wrapped:
// HalfHeightSides goes round the two single slab types, and Glow with 15 round the fire and the
// beacon.
std::vector<BlockTypeRow> MakeRows() {
  // The normal and the sticky piston have the same faces, so the list is built once and used in
  // both rows; the two types differ in class and name.
  const Faces piston = SideTopBottom("piston_side", "piston_inner", "piston_bottom");
  // The braced list copies its rows into the vector, so a row must be copyable. The cauldron and
  // the beacon hold two variants that are parts of one block, an outer and an inner one, each with
  // its own material through WithMaterial. The barrier's single variant has an empty face list and
  // so names no texture.
  return {
      R<SaplingBlock>("SaplingBlock",
                      {V("Oak Sapling", "sapling_oak"), V("Spruce Sapling", "sapling_spruce"),
                       V("Birch Sapling", "sapling_birch"), V("Jungle Sapling", "sapling_jungle"),
                       V("Acacia Sapling", "sapling_acacia"), V("Dark Oak Sapling", "sapling_roofed_oak")},
                      CROSS, M::Alpha),
      R<FlowingWaterBlock>("FlowingWaterBlock", {V("Flowing Water", "water_flow")}, I::Plain, M::Portal),
      R<StillWaterBlock>("StillWaterBlock", {V("Still Water", "water_flow")}, I::Plain, M::Water),
      R<FlowingLavaBlock>("FlowingLavaBlock", {V("Flowing Lava", "lava_flow")}, I::Plain, M::Portal),
      R<StillLavaBlock>("StillLavaBlock", {V("Still Lava", "lava_flow")}, I::Plain, M::Water),
      R<StickyPistonBlock>("StickyPistonBlock", {V("Sticky Piston", piston)}, I::Piston),
      R<CobwebBlock>("CobwebBlock", {V("Cobweb", "web")}, CROSS, M::Alpha),
      R<TallGrassBlock>(
          "TallGrassBlock",
          {V("Tall Grass (Shrub)", "deadbush"), V("Tall Grass", "tallgrass"), V("Tall Grass (Fern)", "fern")},
          CROSS, M::Alpha),
      R<DeadShrubBlock>("DeadShrubBlock", {V("Dead Shrub", "deadbush")}, CROSS, M::Alpha),
      R<PistonBlock>("PistonBlock", {V("Piston", piston)}, I::Piston),
      R<PistonHeadBlock>("PistonHeadBlock",
                         {V("Normal Piston Head", SideEnds("piston_side", "piston_top_normal")),
                          V("Sticky Piston Head", SideEnds("piston_side", "piston_top_sticky"))}),
      R<DandelionBlock>("DandelionBlock", {V("Dandelion", "flower_dandelion")}, CROSS, M::Alpha),
      R<FlowersBlock>(
          "FlowersBlock",
          {V("Poppy", "flower_rose"), V("Blue Orchid", "flower_blue_orchid"), V("Allium", "flower_allium"),
           V("Azure Bluet", "flower_houstonia"), V("Red Tulip", "flower_tulip_red"),
           V("Orange Tulip", "flower_tulip_orange"), V("White Tulip", "flower_tulip_white"),
           V("Pink Tulip", "flower_tulip_pink"), V("Oxeye Daisy", "flower_oxeye_daisy")},
          I::Category, M::Alpha),
      R<BrownMushroomBlock>("BrownMushroomBlock", {V("Brown Mushroom", "mushroom_brown")}, CROSS, M::Alpha),
      R<RedMushroomBlock>("RedMushroomBlock", {V("Red Mushroom", "mushroom_red")}, CROSS, M::Alpha),
      R<DoubleStoneSlabBlock>("DoubleStoneSlabBlock", Slabs("Double "), I::Category7),
      HalfHeightSides(R<StoneSlabBlock>("StoneSlabBlock", Slabs(""), I::Slab)),
      Glow(R<FireBlock>("FireBlock", {V("Fire", "fire_layer_0")}, I::Category7, M::Fire), 15),
      R<OakWoodStairBlock>("OakWoodStairBlock", {V("Oak Wood Stair", "planks_oak")}, I::Stair),
      R<ChestBlock>("ChestBlock",
                    {V("Chest", Chest("chest_front", "chest_side", "chest_side", "chest_top_bottom"))},
                    I::Facing),
      R<WheatCropsBlock>("WheatCropsBlock", Numbered("wheat_stage_", "wheat_stage_", true), CROSS, M::Alpha),
      R<LadderBlock>("LadderBlock", {V("Ladder Block", "ladder")}, I::WallSide, M::Alpha),
      R<CobblestoneStairBlock>("CobblestoneStairBlock", {V("Cobblestone Stair", "cobblestone")}, I::Stair),
      R<SignBlock>("SignBlock", {V("Sign Block", "planks_oak")}, I::WallSide),
      R<StonePressurePlateBlock>("StonePressurePlateBlock", {V("Stone Pressure Plate", "stone")}),
      R<WoodenPressurePlateBlock>("WoodenPressurePlateBlock", {V("Wooden Pressure Plate", "planks_oak")}),
      R<StoneButtonBlock>("StoneButtonBlock", {V("Stone Button", "stone")}, I::Button),
      R<SnowLayerBlock>("SnowLayerBlock", Numbered("Snow Layer ", "snow", false), I::Category7),
      R<CactusBlock>("CactusBlock",
                     {V("Cactus", SideTopBottom("cactus_side", "cactus_top", "cactus_bottom"))}, I::Plain,
                     M::Alpha),
      R<SugarCanesBlock>("SugarCanesBlock", {V("Sugar Cane", "reeds")}, CROSS, M::Alpha),
      R<OakFenceBlock>("OakFenceBlock", {V("Oak Fence", "planks_oak")}),
      R<NetherPortalBlock>("NetherPortalBlock", {V("Nether Portal", "portal")}, I::Plain, M::Portal),
      R<CakeBlock>("CakeBlock", {V("Cake Block", SideTopBottom("cake_side", "cake_top", "cake_bottom"))}),
      R<StainedGlassBlock>("StainedGlassBlock", Colours(" Glass Block", "glass_"), I::Category, M::Unlit),
      R<WoodenTrapdoorBlock>("WoodenTrapdoorBlock", {V("Wooden Trapdoor", "trapdoor")}, I::Trapdoor,
                             M::Alpha),
      R<IronBarsBlock>("IronBarsBlock", {V("Iron Bars", "iron_bars")}, I::Category, M::Alpha),
      R<GlassPaneBlock>("GlassPaneBlock",
                        {V("Glass Pane", {{F::Broad, "glass"}, {F::Edge, "glass_pane_top"}})}, I::Category,
                        M::Alpha),
      R<PumpkinVineBlock>("PumpkinVineBlock", {V("Pumpkin Vine", "pumpkin_stem_disconnected")}, CROSS,
                          M::Alpha),
      R<MelonVineBlock>("MelonVineBlock", {V("Melon Vine", "melon_stem_disconnected")}, CROSS, M::Alpha),
      R<BrickStairBlock>("BrickStairBlock", {V("Brick Stair", "brick")}, I::Stair),
      R<StoneBrickStairBlock>("StoneBrickStairBlock", {V("Stone Brick Stair", "stonebrick")}, I::Stair),
      R<NetherBrickFenceBlock>("NetherBrickFenceBlock", {V("Nether Brick Fence", "nether_brick")}),
      R<NetherBrickStairBlock>("NetherBrickStairBlock", {V("Nether Brick Stair", "nether_brick")}, I::Stair),
      R<NetherWartBlock>("NetherWartBlock",
                         Stages("Nether Wart Stage ", {"nether_wart_stage_0", "nether_wart_stage_1",
                                                       "nether_wart_stage_1", "nether_wart_stage_2"}),
                         CROSS, M::Alpha),
      R<BrewingStandBlock>("BrewingStandBlock", {V("Brewing Stand (Block)", "brewing_stand")}, CROSS,
                           M::Alpha),
      R<CauldronBlock>("CauldronBlock",
                       {WithMaterial(V("Cauldron Outer",
                                       SideTopBottom("cauldron_side", "cauldron_top", "cauldron_bottom")),
                                     M::Alpha),
                        WithMaterial(V("Cauldron Inner", "water_flow"), M::Water)}),
      R<DoubleWoodSlabBlock>("DoubleWoodSlabBlock", WoodSlabs(" (Double)"), I::Category7),
      HalfHeightSides(R<WoodSlabBlock>("WoodSlabBlock", WoodSlabs(""), I::Slab)),
      R<SandstoneStairBlock>("SandstoneStairBlock", {V("Sandstone Stair", "sandstone_normal")}, I::Stair),
      R<EnderChestBlock>("EnderChestBlock",
                         {V("Ender Chest", Chest("ender_chest_front", "ender_chest_back", "ender_chest_side",
                                                 "ender_chest_top_bottom"))},
                         I::Facing),
      R<SpruceWoodStairBlock>("SpruceWoodStairBlock", {V("Spruce Wood Stair", "planks_spruce")}, I::Stair),
      R<BirchWoodStairBlock>("BirchWoodStairBlock", {V("Birch Wood Stair", "planks_birch")}, I::Stair),
      R<JungleWoodStairBlock>("JungleWoodStairBlock", {V("Jungle Wood Stair", "planks_jungle")}, I::Stair),
      Glow(R<BeaconBlock>("BeaconBlock", {WithMaterial(V("Beacon", "glass"), M::Alpha),
                                          WithMaterial(V("Beacon Inner", "beacon"), M::Diffuse)}),
           15),
      R<CobblestoneWallBlock>(
          "CobblestoneWallBlock",
          {V("Cobblestone Wall", "cobblestone"), V("Mossy Cobblestone Wall", "cobblestone_mossy")},
          I::Category),
      R<CarrotCropBlock>("CarrotCropBlock",
                         Stages("Carrots Stage ",
                                {"carrots_stage_0", "carrots_stage_0", "carrots_stage_1", "carrots_stage_1",
                                 "carrots_stage_2", "carrots_stage_2", "carrots_stage_2", "carrots_stage_3"}),
                         CROSS, M::Alpha),
      R<PotatoesCropBlock>(
          "PotatoesCropBlock",
          Stages("Potatoes Stage ",
                 {"potatoes_stage_0", "potatoes_stage_0", "potatoes_stage_1", "potatoes_stage_1",
                  "potatoes_stage_2", "potatoes_stage_2", "potatoes_stage_2", "potatoes_stage_3"}),
          CROSS, M::Alpha),
      R<WoodenButtonBlock>("WoodenButtonBlock", {V("Wooden Button", "planks_oak")}, I::Button),
      R<LightWeightedPressurePlate>("LightWeightedPressurePlate",
                                    {V("Weighted Pressure Plate (light)", "gold_block")}),
      R<HeavyWeightedPressurePlate>("HeavyWeightedPressurePlate",
                                    {V("Weighted Pressure Plate (heavy)", "iron_block")}),
      R<DaylightSensorBlock>(
          "DaylightSensorBlock",
          {V("Daylight Sensor",
             SideTopBottom("daylight_detector_side", "daylight_detector_top", "daylight_detector_side"))}),
      R<QuartzStairBlock>("QuartzStairBlock", {V("Quartz Stair", "quartz_block_side")}, I::Stair),
      R<StainedGlassPaneBlock>("StainedGlassPaneBlock", PaneColours(), I::Category, M::Unlit),
      R<AcaciaWoodStairBlock>("AcaciaWoodStairBlock", {V("Acacia Wood Stair", "planks_acacia")}, I::Stair),
      R<DarkOakWoodStairBlock>("DarkOakWoodStairBlock", {V("Dark Oak Wood Stair", "planks_big_oak")},
                               I::Stair),
      R<BarrierBlock>("BarrierBlock", {V("Sand", Faces{})}, I::Plain, M::Alpha),
      R<IronTrapdoorBlock>("IronTrapdoorBlock", {V("Iron Trapdoor", "iron_trapdoor")}, I::Trapdoor, M::Alpha),
      R<CarpetBlock>("CarpetBlock", Carpets(), I::Category),
      R<PlantBlock>("PlantBlock",
                    {V("Sunflower", "double_plant_sunflower_front"), V("Lilac", "double_plant_syringa_top"),
                     V("Double Tallgrass", "wheat_stage_5"), V("Large Fern", "double_plant_fern_top"),
                     V("Rose Bush", "double_plant_rose_top"), V("Peony", "double_plant_paeonia_top")},
                    CROSS, M::Alpha),
      R<RedSandstoneStairBlock>("RedSandstoneStairBlock", {V("Red Sandstone Stair", "sandstone_normal")},
                                I::Stair),
      R<SpruceFenceBlock>("SpruceFenceBlock", {V("Spruce Fence", "planks_spruce")}),
      R<BirchFenceBlock>("BirchFenceBlock", {V("Birch Fence", "planks_birch")}),
      R<JungleFenceBlock>("JungleFenceBlock", {V("Jungle Fence", "planks_jungle")}),
      R<DarkOakFenceBlock>("DarkOakFenceBlock", {V("Dark Oak Fence", "planks_big_oak")}),
      R<AcaciaFenceBlock>("AcaciaFenceBlock", {V("Acacia Fence", "planks_acacia")}),
  };
}

}  // namespace

// The span owns nothing and points into the static table. That is sound for the whole run, because
// the vector is const after its first construction and so does not move its rows.
std::span<const BlockTypeRow> BlocksCatalogue::ShapedTypeRows() {
  // Built on the first call and not at program start, so the colour table and other globals it
  // reads are not needed during static initialisation.
  static const std::vector<BlockTypeRow> rows = MakeRows();
  return rows;
}

// Goes through the accessor and not MakeRows, so the catalogue is given the stored rows, which
// outlive this call; a temporary table would be gone when it returns.
void BlocksCatalogue::RegisterShapedTypes() {
  AddRows(ShapedTypeRows());
}
