#pragma once

#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "frame/settings/StoreManager.h"
#include "frame/settings/VEStorage.h"
#include "tests/TempDir.h"

// Each test starts with an empty store on disk and nothing filed. Restart() plays the next start of
// the game: the store is read back from its file.
class SettingsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::Open(dir.path() / "prefs.db");
    VEStorage::Reset();
    StoreManager::Reset();
  }
  void TearDown() override {
    StoreManager::Reset();
    VEStorage::Reset();
    engine::Prefs::OpenInMemory();
  }
  void Restart() { engine::Prefs::Open(dir.path() / "prefs.db"); }

  TempDir dir;
};
