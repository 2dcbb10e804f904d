#pragma once

#include "blocks/CatalogueBlock.h"
#include "world/CubeBlock.h"
#include "world/DirCubeBlock.h"

// The block types whose shape is the plain cube or the facing cube. Each is its own type, named by the
// catalogue, with its data in the catalogue row of its id.
using StoneBlock = CatalogueBlock<CubeBlock, 1>;
using GrassBlock = CatalogueBlock<CubeBlock, 2>;
using DirtBlock = CatalogueBlock<CubeBlock, 3>;
using CobbleStoneBlock = CatalogueBlock<CubeBlock, 4>;
using WoodPlankBlock = CatalogueBlock<CubeBlock, 5>;
using BedrockBlock = CatalogueBlock<CubeBlock, 7>;
using SandBlock = CatalogueBlock<CubeBlock, 12>;
using GravelBlock = CatalogueBlock<CubeBlock, 13>;
using GoldOreBlock = CatalogueBlock<CubeBlock, 14>;
using IronOreBlock = CatalogueBlock<CubeBlock, 15>;
using CoalOreBlock = CatalogueBlock<CubeBlock, 16>;
using WoodBlock = CatalogueBlock<CubeBlock, 17>;
using LeavesBlock = CatalogueBlock<CubeBlock, 18>;
using SpongeBlock = CatalogueBlock<CubeBlock, 19>;
using GlassBlock = CatalogueBlock<CubeBlock, 20>;
using LapisLazuliOreBlock = CatalogueBlock<CubeBlock, 21>;
using LapisLazuliBlock = CatalogueBlock<CubeBlock, 22>;
using DispenserBlock = CatalogueBlock<CubeBlock, 23>;
using SandstoneBlock = CatalogueBlock<CubeBlock, 24>;
using NoteBlock = CatalogueBlock<CubeBlock, 25>;
using WoolBlock = CatalogueBlock<CubeBlock, 35>;
using GoldBlock = CatalogueBlock<CubeBlock, 41>;
using IronBlock = CatalogueBlock<CubeBlock, 42>;
using BricksBlock = CatalogueBlock<CubeBlock, 45>;
using TNTBlock = CatalogueBlock<CubeBlock, 46>;
using BookshelfBlock = CatalogueBlock<CubeBlock, 47>;
using MossStoneBlock = CatalogueBlock<CubeBlock, 48>;
using ObsidianBlock = CatalogueBlock<CubeBlock, 49>;
using MonsterSpawnerBlock = CatalogueBlock<CubeBlock, 52>;
using DiamondOreBlock = CatalogueBlock<CubeBlock, 56>;
using DiamondBlock = CatalogueBlock<CubeBlock, 57>;
using CraftingTableBlock = CatalogueBlock<CubeBlock, 58>;
using FarmlandBlock = CatalogueBlock<CubeBlock, 60>;
using FurnaceBlock = CatalogueBlock<DirCubeBlock, 61>;
using BurningFurnaceBlock = CatalogueBlock<DirCubeBlock, 62>;
using RedstoneOreBlock = CatalogueBlock<CubeBlock, 73>;
using GlowingRedstoneOreBlock = CatalogueBlock<CubeBlock, 74>;
using IceBlock = CatalogueBlock<CubeBlock, 79>;
using SnowBlock = CatalogueBlock<CubeBlock, 80>;
using ClayBlock = CatalogueBlock<CubeBlock, 82>;
using JukeBoxBlock = CatalogueBlock<CubeBlock, 84>;
using PumpkinBlock = CatalogueBlock<DirCubeBlock, 86>;
using NetherrackBlock = CatalogueBlock<CubeBlock, 87>;
using SoulSandBlock = CatalogueBlock<CubeBlock, 88>;
using GlowstoneBlock = CatalogueBlock<CubeBlock, 89>;
using JackOLanternsBlock = CatalogueBlock<PumpkinBlock, 91>;
using MonsterEggBlock = CatalogueBlock<CubeBlock, 97>;
using StoneBricksBlock = CatalogueBlock<CubeBlock, 98>;
using BrownMushroomCapBlock = CatalogueBlock<CubeBlock, 99>;
using RedMushroomCapBlock = CatalogueBlock<CubeBlock, 100>;
using MelonBlock = CatalogueBlock<CubeBlock, 103>;
using VinesBlock = CatalogueBlock<CubeBlock, 106>;
using MyceliumBlock = CatalogueBlock<CubeBlock, 110>;
using NetherBrickBlock = CatalogueBlock<CubeBlock, 112>;
using EnchantmentTableBlock = CatalogueBlock<CubeBlock, 116>;  // never made: id 116 stays a gap
using EndStoneBlock = CatalogueBlock<CubeBlock, 121>;
using RedstoneLampInactiveBlock = CatalogueBlock<CubeBlock, 123>;
using RedstoneLampActiveBlock = CatalogueBlock<CubeBlock, 124>;
using EmeraldOreBlock = CatalogueBlock<CubeBlock, 129>;
using EmeraldBlock = CatalogueBlock<CubeBlock, 133>;
using CommandBlock = CatalogueBlock<CubeBlock, 137>;
using RedstoneBlock = CatalogueBlock<CubeBlock, 152>;
using NetherQuartzOreBlock = CatalogueBlock<CubeBlock, 153>;
using QuartzBlock = CatalogueBlock<CubeBlock, 155>;
using DropperBlock = CatalogueBlock<DirCubeBlock, 158>;
using StainedClayBlock = CatalogueBlock<CubeBlock, 159>;
using MoreLeavesBlock = CatalogueBlock<CubeBlock, 161>;
using MoreWoodBlock = CatalogueBlock<CubeBlock, 162>;
using PrismarineBlock = CatalogueBlock<CubeBlock, 168>;
using SeaLanternBlock = CatalogueBlock<CubeBlock, 169>;
using HayBaleBlock = CatalogueBlock<CubeBlock, 170>;
using HardenedClayBlock = CatalogueBlock<CubeBlock, 172>;
using CoalBlock = CatalogueBlock<CubeBlock, 173>;
using PackedIceBlock = CatalogueBlock<CubeBlock, 174>;
using RedSandstoneBlock = CatalogueBlock<CubeBlock, 179>;
