#pragma once

#include <gtest/gtest.h>

#include "blocks/BlocksCatalogue.h"
#include "engine/storage/Prefs.h"
#include "frame/settings/VEStorage.h"
#include "world/BlocksManager.h"

// The block registry as start-up leaves it: every catalogue row filed, every type made, nothing stored.
class CatalogueFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::Prefs::OpenInMemory();
    VEStorage::Reset();
    BlocksCatalogue::RegisterTypes();
    BlocksManager::InitBlocksManager();
  }
  static void TearDownTestSuite() {
    BlocksManager::Reset();
    BlocksManager::UnregisterBlockTypes();
    BlocksCatalogue::Reset();
    VEStorage::Reset();
  }
};
