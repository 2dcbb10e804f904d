#pragma once

#include "blocks/BarBlock.h"
#include "blocks/BarrierBlock.h"
#include "blocks/BaseChestBlock.h"
#include "blocks/BeaconBlock.h"
#include "blocks/ButtonBlock.h"
#include "blocks/CactusBlock.h"
#include "blocks/CatalogueBlock.h"
#include "blocks/CauldronBlock.h"
#include "blocks/CrossBlock.h"
#include "blocks/DoubleSlabBlock.h"
#include "blocks/FenceBlock.h"
#include "blocks/FireBlock.h"
#include "blocks/FluidBlock.h"
#include "blocks/LadderBlock.h"
#include "blocks/NetherPortalBlock.h"
#include "blocks/PaneBlock.h"
#include "blocks/PistonBaseBlock.h"
#include "blocks/PistonHeadBaseBlock.h"
#include "blocks/PlateBlock.h"
#include "blocks/PressurePlateBlock.h"
#include "blocks/SignBlock.h"
#include "blocks/SlabBlock.h"
#include "blocks/SnowLayerBlock.h"
#include "blocks/StainedGlassBlock.h"
#include "blocks/StairBlock.h"
#include "blocks/TrapdoorBlock.h"
#include "blocks/WallBlock.h"

// The block types whose shapes are the shape families. Each is its own type, named by the catalogue, with
// its data in the catalogue row of its id; the types with shape code of their own are classes of their
// own (FireBlock, SnowLayerBlock, LadderBlock, SignBlock, CactusBlock, BeaconBlock, CauldronBlock,
// StainedGlassBlock, NetherPortalBlock, BarrierBlock).
using SaplingBlock = CatalogueBlock<CrossBlock, 6>;
using FlowingWaterBlock = CatalogueBlock<FluidBlock, 8>;
using StillWaterBlock = CatalogueBlock<FluidBlock, 9>;
using FlowingLavaBlock = CatalogueBlock<FluidBlock, 10>;
using StillLavaBlock = CatalogueBlock<FluidBlock, 11>;
using StickyPistonBlock = CatalogueBlock<PistonBaseBlock, 29>;
using CobwebBlock = CatalogueBlock<CrossBlock, 30>;
using TallGrassBlock = CatalogueBlock<CrossBlock, 31>;
using DeadShrubBlock = CatalogueBlock<CrossBlock, 32>;
using PistonBlock = CatalogueBlock<PistonBaseBlock, 33>;
using PistonHeadBlock = CatalogueBlock<PistonHeadBaseBlock, 34>;
using DandelionBlock = CatalogueBlock<CrossBlock, 37>;
using FlowersBlock = CatalogueBlock<CrossBlock, 38>;
using BrownMushroomBlock = CatalogueBlock<CrossBlock, 39>;
using RedMushroomBlock = CatalogueBlock<CrossBlock, 40>;
using DoubleStoneSlabBlock = CatalogueBlock<DoubleSlabBlock, 43>;
using StoneSlabBlock = CatalogueBlock<SlabBlock, 44>;
using OakWoodStairBlock = CatalogueBlock<StairBlock, 53>;
using ChestBlock = CatalogueBlock<BaseChestBlock, 54>;
using WheatCropsBlock = CatalogueBlock<CrossBlock, 59>;
using CobblestoneStairBlock = CatalogueBlock<StairBlock, 67>;
using StonePressurePlateBlock = CatalogueBlock<PressurePlateBlock, 70>;
using WoodenPressurePlateBlock = CatalogueBlock<PressurePlateBlock, 72>;
using StoneButtonBlock = CatalogueBlock<ButtonBlock, 77>;
using SugarCanesBlock = CatalogueBlock<CrossBlock, 83>;
using OakFenceBlock = CatalogueBlock<FenceBlock, 85>;
using CakeBlock = CatalogueBlock<SlabBlock, 92>;
using WoodenTrapdoorBlock = CatalogueBlock<TrapdoorBlock, 96>;
using IronBarsBlock = CatalogueBlock<BarBlock, 101>;
using GlassPaneBlock = CatalogueBlock<PaneBlock, 102>;
using PumpkinVineBlock = CatalogueBlock<CrossBlock, 104>;
using MelonVineBlock = CatalogueBlock<CrossBlock, 105>;
using BrickStairBlock = CatalogueBlock<StairBlock, 108>;
using StoneBrickStairBlock = CatalogueBlock<StairBlock, 109>;
using NetherBrickFenceBlock = CatalogueBlock<FenceBlock, 113>;
using NetherBrickStairBlock = CatalogueBlock<StairBlock, 114>;
using NetherWartBlock = CatalogueBlock<CrossBlock, 115>;
using BrewingStandBlock = CatalogueBlock<CrossBlock, 117>;
using DoubleWoodSlabBlock = CatalogueBlock<DoubleSlabBlock, 125>;
using WoodSlabBlock = CatalogueBlock<SlabBlock, 126>;
using SandstoneStairBlock = CatalogueBlock<StairBlock, 128>;
using EnderChestBlock = CatalogueBlock<BaseChestBlock, 130>;
using SpruceWoodStairBlock = CatalogueBlock<StairBlock, 134>;
using BirchWoodStairBlock = CatalogueBlock<StairBlock, 135>;
using JungleWoodStairBlock = CatalogueBlock<StairBlock, 136>;
using CobblestoneWallBlock = CatalogueBlock<WallBlock, 139>;
using CarrotCropBlock = CatalogueBlock<CrossBlock, 141>;
using PotatoesCropBlock = CatalogueBlock<CrossBlock, 142>;
using WoodenButtonBlock = CatalogueBlock<ButtonBlock, 143>;
using LightWeightedPressurePlate = CatalogueBlock<PressurePlateBlock, 147>;
using HeavyWeightedPressurePlate = CatalogueBlock<PressurePlateBlock, 148>;
using DaylightSensorBlock = CatalogueBlock<SlabBlock, 151>;
using QuartzStairBlock = CatalogueBlock<StairBlock, 156>;
using StainedGlassPaneBlock = CatalogueBlock<PaneBlock, 160>;
using AcaciaWoodStairBlock = CatalogueBlock<StairBlock, 163>;
using DarkOakWoodStairBlock = CatalogueBlock<StairBlock, 164>;
using IronTrapdoorBlock = CatalogueBlock<TrapdoorBlock, 167>;
using CarpetBlock = CatalogueBlock<PlateBlock, 171>;
using PlantBlock = CatalogueBlock<CrossBlock, 175>;
using RedSandstoneStairBlock = CatalogueBlock<StairBlock, 180>;
using SpruceFenceBlock = CatalogueBlock<FenceBlock, 188>;
using BirchFenceBlock = CatalogueBlock<FenceBlock, 189>;
using JungleFenceBlock = CatalogueBlock<FenceBlock, 190>;
using DarkOakFenceBlock = CatalogueBlock<FenceBlock, 191>;
using AcaciaFenceBlock = CatalogueBlock<FenceBlock, 192>;
