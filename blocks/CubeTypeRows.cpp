/*
 * Builds the catalogue rows for the block types shaped as a plain or facing cube and hands them
 * out as one read-only list. In MakeRows each entry goes through R, which takes the id and factory
 * from the C++ type and the rest from its arguments, while V, Colours and the face helpers spell
 * out the variants. Glow, NotSolid and Unregistered wrap a finished row and change one field of
 * it. CubeTypeRows runs MakeRows on its first call and returns a view of the same stored vector
 * from then on.
 */
#include <optional>
#include <string>
#include <vector>

#include "blocks/BlockColours.h"
#include "blocks/BlocksCatalogue.h"
#include "blocks/CubeTypes.h"

namespace {

using F = FaceWord;
using I = ImportRule;
using M = BlockMaterial;
using Variant = BlockTypeRow::Variant;
using Faces = std::vector<BlockTypeRow::Face>;

// One key for all faces. A string literal as second argument picks this overload, since it
// converts to std::string but not to Faces. Swapping name and key still compiles, as both are
// strings.
Variant V(std::string name, std::string key) {
  return {std::move(name), {{F::All, std::move(key)}}, -1, std::nullopt};
}
// For variants whose faces differ or that need a subId of their own. The overload above stores the
// same default, -1; the mushroom stem variant alone passes another value, 15, and so has to spell
// out its F::All face in braces.
Variant V(std::string name, Faces faces, int subId = -1) {
  return {std::move(name), std::move(faces), subId, std::nullopt};
}
// Sides, top and bottom.
Faces SideTopBottom(const std::string& side, const std::string& top, const std::string& bottom) {
  // Three entries cover the cube: GrassBlock gets grass_side around, grass_top above and dirt
  // below. A wrong argument order still compiles, because all three are strings.
  return {{F::Side, side}, {F::Top, top}, {F::Bottom, bottom}};
}
// For cubes with equal top and bottom: BookshelfBlock gets bookshelf around and planks_oak at both
// ends.
Faces SideEnds(const std::string& side, const std::string& ends) {
  return {{F::Side, side}, {F::TopBottom, ends}};
}
// A facing cube: front, then the same key on the back and both sides, then top and bottom.
Faces Facing(const std::string& front, const std::string& sides, const std::string& ends) {
  // Four entries cover six faces, since sides feeds both F::Back and F::RightLeft. FurnaceBlock
  // gets furnace_front_off in front, furnace_side on the back, right and left, and furnace_top on
  // both ends.
  return {{F::Front, front}, {F::Back, sides}, {F::RightLeft, sides}, {F::TopBottom, ends}};
}
// Makes one variant per entry of BLOCK_COLOURS in that table's order, so reordering the table
// reorders the variants of WoolBlock and StainedClayBlock alike. Nothing is put between the joined
// parts, so the suffix brings its own leading space and the prefix its trailing underscore.
std::vector<Variant> Colours(std::string_view nameSuffix, std::string_view keyPrefix) {
  std::vector<Variant> variants;
  // The views are copied into std::string first, because + does not join two string_views.
  for (const BlockColour& c : BLOCK_COLOURS)
    variants.push_back(
        V(std::string(c.name) + std::string(nameSuffix), std::string(keyPrefix) + std::string(c.key)));
  return variants;
}

// Makes the row of block type T. The type supplies both id and factory, so these two stay in step,
// while className is typed by hand and nothing here checks it against T. As import comes before
// material, a row that only wants M::Alpha still has to write I::Plain, as GlassBlock does.
template <class T>
BlockTypeRow R(const char* className, std::vector<Variant> variants, I import = I::Plain,
               M material = M::Diffuse) {
  // Fields not assigned below, such as glow, solidness and registered, keep what BlockTypeRow
  // starts them with unless a wrapper changes them.
  BlockTypeRow row;
  row.id = T::BLOCK_ID;
  row.className = className;
  // Stores the address of the factory for T; no block is made while the rows are built.
  row.make = &MakeBlock<T>;
  row.variants = std::move(variants);
  row.material = material;
  row.import = import;
  return row;
}
// Takes the row by value and returns it changed, so it nests around R inside the list:
// SeaLanternBlock is an ordinary row with glow set to 15. The two wrappers below work the same
// way, and since each touches a different field they can be combined in either order.
BlockTypeRow Glow(BlockTypeRow row, int glow) {
  row.glow = glow;
  return row;
}
// Used for the two leaves rows. GlassBlock does not pass through here: its row differs by
// material, not by solidness.
BlockTypeRow NotSolid(BlockTypeRow row) {
  row.solidness = 0.0f;
  return row;
}
// The row stays in the list and is only flagged, so code walking the rows still meets it.
// EnchantmentTableBlock is the one row marked so, which agrees with id 116 staying a gap.
BlockTypeRow Unregistered(BlockTypeRow row) {
  row.registered = false;
  return row;
}

// Holds one entry per type of CubeTypes.h in rising id order, so a new cube type needs an alias
// there and a row here. The ids have gaps, so a position is not an id: BedrockBlock sits at index
// 5 with id 7. Names and keys may repeat within a row: the RedSandstoneBlock variants share one
// name and the SpongeBlock variants one key, so neither identifies a variant.
std::vector<BlockTypeRow> MakeRows() {
  // Elements of a braced list are const, so the vector copies each row instead of moving it. That
  // cost is paid once, as CubeTypeRows keeps the result.
  return {
      R<StoneBlock>("StoneBlock", {V("Stone", "stone")}, I::Category),
      R<GrassBlock>("GrassBlock", {V("Grass", SideTopBottom("grass_side", "grass_top", "dirt"))}),
      R<DirtBlock>("DirtBlock",
                   {V("Dirt", "dirt"), V("Dirt (No Grass)", "dirt"),
                    V("Podzol", SideTopBottom("dirt_podzol_side", "dirt_podzol_top", "dirt"))},
                   I::Category),
      R<CobbleStoneBlock>("CobbleStoneBlock", {V("Cobblestone", "cobblestone")}),
      R<WoodPlankBlock>(
          "WoodPlankBlock",
          {V("Wooden Plank (Oak)", "planks_oak"), V("Wooden Plank (Spruce)", "planks_spruce"),
           V("Wooden Plank (Birch)", "planks_birch"), V("Wooden Plank (Jungle)", "planks_jungle"),
           V("Wooden Plank (Acacia)", "planks_acacia"), V("Wooden Plank (Dark Oak)", "planks_big_oak")},
          I::Category),
      R<BedrockBlock>("BedrockBlock", {V("Bedrock", "bedrock")}),
      R<SandBlock>("SandBlock", {V("Sand", "sand"), V("Red Sand", "red_sand")}, I::Category),
      R<GravelBlock>("GravelBlock", {V("Gravel", "gravel")}),
      R<GoldOreBlock>("GoldOreBlock", {V("Gold Ore", "gold_ore")}),
      R<IronOreBlock>("IronOreBlock", {V("Iron Ore", "iron_ore")}),
      R<CoalOreBlock>("CoalOreBlock", {V("Coal Ore", "coal_ore")}),
      R<WoodBlock>("WoodBlock",
                   {V("Wooden (Oak)", SideEnds("log_oak", "log_oak_top")),
                    V("Wooden (Spruce)", SideEnds("log_spruce", "log_spruce_top")),
                    V("Wooden (Birch)", SideEnds("log_birch", "log_birch_top")),
                    V("Wooden (Jungle)", SideEnds("log_jungle", "log_jungle_top"))},
                   I::Log),
      NotSolid(R<LeavesBlock>(
          "LeavesBlock",
          {V("Leaves (Oak)", "leaves_oak_opaque"), V("Leaves (Spruce)", "leaves_spruce_opaque"),
           V("Leaves (Birch)", "leaves_birch_opaque"), V("Leaves (Jungle)", "leaves_jungle_opaque")},
          I::Category3)),
      R<SpongeBlock>("SpongeBlock", {V("Sponge", "sponge"), V("Wet Sponge", "sponge")}, I::Category),
      R<GlassBlock>("GlassBlock", {V("Glass", "glass")}, I::Plain, M::Alpha),
      R<LapisLazuliOreBlock>("LapisLazuliOreBlock", {V("Lapis Lazuli Ore", "lapis_ore")}),
      R<LapisLazuliBlock>("LapisLazuliBlock", {V("Lapis Lazuli Block", "lapis_block")}),
      R<DispenserBlock>("DispenserBlock",
                        {V("Dispenser", Facing("dispenser_front_horizontal", "dispenser_front_vertical",
                                               "dispenser_front_vertical"))},
                        I::Dispenser),
      R<SandstoneBlock>(
          "SandstoneBlock",
          {V("Sandstone", SideTopBottom("sandstone_normal", "sandstone_top", "sandstone_bottom")),
           V("Sandstone (Chiseled)", SideTopBottom("sandstone_carved", "sandstone_top", "sandstone_bottom")),
           V("Sandstone (Smooth)", SideTopBottom("sandstone_smooth", "sandstone_top", "sandstone_bottom"))},
          I::Category),
      R<NoteBlock>("NoteBlock", {V("Note Block", "noteblock")}),
      R<WoolBlock>("WoolBlock", Colours(" Wool", "wool_colored_"), I::Category),
      R<GoldBlock>("GoldBlock", {V("Block of Gold", "gold_block")}),
      R<IronBlock>("IronBlock", {V("Block of Iron", "iron_block")}),
      R<BricksBlock>("BricksBlock", {V("Brick", "brick")}),
      R<TNTBlock>("TNTBlock", {V("TNT", SideTopBottom("tnt_side", "tnt_top", "tnt_bottom"))}),
      R<BookshelfBlock>("BookshelfBlock", {V("Bookshelf", SideEnds("bookshelf", "planks_oak"))}),
      R<MossStoneBlock>("MossStoneBlock", {V("Moss Stone", "cobblestone_mossy")}),
      R<ObsidianBlock>("ObsidianBlock", {V("Obsidian", "obsidian")}),
      R<MonsterSpawnerBlock>("MonsterSpawnerBlock", {V("Monster Spawner", "mob_spawner")}, I::Plain,
                             M::Alpha),
      R<DiamondOreBlock>("DiamondOreBlock", {V("Diamond Ore", "diamond_ore")}),
      R<DiamondBlock>("DiamondBlock", {V("Block of Diamond", "diamond_block")}),
      R<CraftingTableBlock>("CraftingTableBlock", {V("Workbench", {{F::FrontBack, "crafting_table_front"},
                                                                   {F::RightLeft, "crafting_table_side"},
                                                                   {F::TopBottom, "crafting_table_top"}})}),
      R<FarmlandBlock>("FarmlandBlock", {V("Farmland", "soul_sand")}),
      R<FurnaceBlock>("FurnaceBlock",
                      {V("Furnace Block", Facing("furnace_front_off", "furnace_side", "furnace_top"))},
                      I::Facing),
      R<BurningFurnaceBlock>(
          "BurningFurnaceBlock",
          {V("Furnace (Burning) Block", Facing("furnace_front_on", "furnace_side", "furnace_top"))},
          I::Facing),
      Glow(R<RedstoneOreBlock>("RedstoneOreBlock", {V("Redstone Ore", "redstone_ore")}), 9),
      Glow(R<GlowingRedstoneOreBlock>("GlowingRedstoneOreBlock",
                                      {V("Redstone Ore (Glowing)", "redstone_ore")}),
           9),
      R<IceBlock>("IceBlock", {V("Ice", "ice")}),
      R<SnowBlock>("SnowBlock", {V("Snow", "snow")}),
      R<ClayBlock>("ClayBlock", {V("Clay Block", "clay")}),
      R<JukeBoxBlock>("JukeBoxBlock",
                      {V("JukeBox", SideTopBottom("jukebox_side", "jukebox_top", "jukebox_side"))}),
      R<PumpkinBlock>("PumpkinBlock",
                      {V("Pumpkin Block", Facing("pumpkin_face_off", "pumpkin_side", "pumpkin_top"))},
                      I::Pumpkin),
      R<NetherrackBlock>("NetherrackBlock", {V("Netherrack", "netherrack")}),
      R<SoulSandBlock>("SoulSandBlock", {V("Soul Sand", "soul_sand")}),
      Glow(R<GlowstoneBlock>("GlowstoneBlock", {V("Glowstone", "glowstone")}), 15),
      Glow(R<JackOLanternsBlock>(
               "JackOLanternsBlock",
               {V("Jack O' Lanterns Block", Facing("pumpkin_face_on", "pumpkin_side", "pumpkin_top"))},
               I::Pumpkin),
           15),
      R<MonsterEggBlock>("MonsterEggBlock",
                         {V("Monster Egg (Stone)", "stone"), V("Monster Egg (Cobblestone)", "cobblestone"),
                          V("Monster Egg (Stone Brick)", "stonebrick"),
                          V("Monster Egg (Mossy Stone Brick)", "stonebrick_mossy"),
                          V("Monster Egg (Cracked Stone)", "stonebrick_cracked"),
                          V("Monster Egg (Chiseled Stone)", "stonebrick_carved")},
                         I::Category),
      R<StoneBricksBlock>(
          "StoneBricksBlock",
          {V("Stone Bricks", "stonebrick"), V("Mossy Stone Bricks", "stonebrick_mossy"),
           V("Cracked Stone Bricks", "stonebrick_cracked"), V("Chiseled Stone Brick", "stonebrick_carved")},
          I::Category),
      R<BrownMushroomCapBlock>("BrownMushroomCapBlock",
                               {V("Brown Mushroom (Block)", "mushroom_block_skin_brown"),
                                V("Brown Mushroom (Block)", {{F::All, "mushroom_block_skin_stem"}}, 15)}),
      R<RedMushroomCapBlock>("RedMushroomCapBlock", {V("Red Mushroom (Block)", "mushroom_block_skin_red")}),
      R<MelonBlock>("MelonBlock", {V("Melon (Block)", SideEnds("melon_side", "melon_top"))}),
      R<VinesBlock>("VinesBlock", {V("Vines", "vine")}, I::Plain, M::Alpha),
      R<MyceliumBlock>("MyceliumBlock", {V("Mycelium", SideEnds("mycelium_side", "mycelium_top"))}),
      R<NetherBrickBlock>("NetherBrickBlock", {V("Nether Brick", "nether_brick")}),
      Unregistered(R<EnchantmentTableBlock>(
          "EnchantmentTableBlock",
          {V("Enchantment Table Block",
             SideTopBottom("enchanting_table_side", "enchanting_table_top", "enchanting_table_bottom"))})),
      R<EndStoneBlock>("EndStoneBlock", {V("End Stone", "end_stone")}),
      R<RedstoneLampInactiveBlock>("RedstoneLampInactiveBlock",
                                   {V("Redstone Lamp (inactive)", "redstone_lamp_off")}),
      Glow(R<RedstoneLampActiveBlock>("RedstoneLampActiveBlock",
                                      {V("Redstone Lamp (active)", "redstone_lamp_on")}),
           15),
      R<EmeraldOreBlock>("EmeraldOreBlock", {V("Emerald Ore", "emerald_ore")}),
      R<EmeraldBlock>("EmeraldBlock", {V("Block of Emerald", "emerald_block")}),
      R<CommandBlock>("CommandBlock", {V("Command Block", "command_block")}),
      R<RedstoneBlock>("RedstoneBlock", {V("Block of Redstone", "redstone_block")}),
      R<NetherQuartzOreBlock>("NetherQuartzOreBlock", {V("Nether Quartz Ore", "quartz_ore")}),
      R<QuartzBlock>(
          "QuartzBlock",
          {V("Quartz Block", SideTopBottom("quartz_block_side", "quartz_block_top", "quartz_block_bottom")),
           V("Chiseled Quartz Block",
             SideTopBottom("quartz_block_chiseled", "quartz_block_chiseled_top", "quartz_block_bottom")),
           V("Pillar Quartz Block",
             SideTopBottom("quartz_block_lines", "quartz_block_lines_top", "quartz_block_bottom"))},
          I::Quartz),
      R<DropperBlock>("DropperBlock",
                      {V("Dropper", Facing("dropper_front_horizontal", "stone", "jukebox_top"))}, I::Facing),
      R<StainedClayBlock>("StainedClayBlock", Colours(" Hardened Clay", "hardened_clay_stained_"),
                          I::Category),
      NotSolid(R<MoreLeavesBlock>(
          "MoreLeavesBlock",
          {V("Leaves (Acacia)", "leaves_acacia_opaque"), V("Leaves (Dark Oak)", "leaves_big_oak_opaque")},
          I::Category3)),
      R<MoreWoodBlock>("MoreWoodBlock",
                       {V("Wooden (Acacia)", SideEnds("log_acacia", "log_acacia_top")),
                        V("Wooden (Dark Oak)", SideEnds("log_big_oak", "log_big_oak_top"))},
                       I::Log),
      R<PrismarineBlock>("PrismarineBlock",
                         {V("Prismarine", "prismarine_rough"), V("Prismarine Bricks", "prismarine_bricks"),
                          V("Dark Prismarine", "prismarine_dark")},
                         I::Category),
      Glow(R<SeaLanternBlock>("SeaLanternBlock", {V("Sea Lantern", "sea_lantern")}), 15),
      R<HayBaleBlock>("HayBaleBlock", {V("Hay Bale", SideEnds("hay_block_side", "hay_block_top"))}),
      R<HardenedClayBlock>("HardenedClayBlock", {V("Hardened Clay", "hardened_clay")}),
      R<CoalBlock>("CoalBlock", {V("Block of Coal", "coal_block")}),
      R<PackedIceBlock>("PackedIceBlock", {V("Packed Ice", "ice_packed")}),
      R<RedSandstoneBlock>("RedSandstoneBlock",
                           {V("Block of Red Sandstone",
                              SideTopBottom("sandstone_normal", "sandstone_top", "sandstone_bottom")),
                            V("Block of Red Sandstone",
                              SideTopBottom("sandstone_carved", "sandstone_top", "sandstone_bottom")),
                            V("Block of Red Sandstone",
                              SideTopBottom("sandstone_smooth", "sandstone_top", "sandstone_bottom"))}),
  };
}

}  // namespace

// The span does not own the rows. It stays valid until statics are destroyed at program exit, so
// callers may keep it.
std::span<const BlockTypeRow> BlocksCatalogue::CubeTypeRows() {
  // Initialized on the first call; threads arriving meanwhile wait until it is complete. Being
  // const, the vector does not reallocate, which keeps earlier spans pointing at live rows.
  static const std::vector<BlockTypeRow> rows = MakeRows();
  return rows;
}
