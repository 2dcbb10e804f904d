/*
 * Feeds damaged or out-of-range region data to the importer and checks that it refuses just the
 * bad part. Columns are built with RegionWriter, then spoiled either before the file is laid out
 * or in its finished bytes. Most checks go through LoadRegionData, which hands back tasks that
 * must be waited for before the map or the summary is read; others call the single-column
 * functions directly. The fixture collects warnings through the global log sink, so the sink has
 * to be taken down again after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "authoring/anvil/MapLoader.h"
#include "authoring/anvil/RegionWriter.h"
#include "engine/core/Log.h"
#include "engine/nbt/NbtReader.h"
#include "engine/nbt/NbtWriter.h"
#include "tests/authoring/anvil/AnvilFixture.h"
#include "tests/support/Mutate.h"

using engine::Compression;
using engine::NbtTag;
using engine::NbtTagType;
using Bytes = std::vector<uint8_t>;

namespace {

// Region 0.0 with two good columns, (1, 1) and (2, 1), each a stone cell at its section 0's origin.
NbtTag GoodColumn() {
  SectionCells section{.y = 0};
  section.Set(0, 0, 0, 1, 0, 0, 15);
  return Column({section}, std::vector<int32_t>(256, 1));
}

// Writes big-endian, the byte order of region headers and record lengths. The value 200 << 8 | 1
// becomes the bytes 0, 0, 200, 1: a three-byte sector number followed by a one-byte sector count.
// The caller must leave four bytes of room at the offset.
void Put32(Bytes& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
// The record offset of region column (lx, lz) in a built file.
size_t RecordOffset(const Bytes& file, int lx, int lz) {
  // Header entries are four bytes each, ordered by x and then z, so column (1, 1) is entry 33 at
  // byte 132. The first three bytes of an entry are the sector number, and a sector is 4096 bytes.
  // Only a built file has these entries filled in.
  const size_t e = static_cast<size_t>(lx + lz * 32) * 4;
  return (static_cast<size_t>(file[e]) << 16 | static_cast<size_t>(file[e + 1]) << 8 | file[e + 2]) * 4096;
}

// Gives a zlib stream without a record header, for SetRawColumn, whose third argument is the
// compression byte. A case can therefore pair a good stream with a wrong byte.
Bytes Packed(const NbtTag& root) {
  return Compression::Deflate(engine::NbtWriter::Write(root), Compression::Format::Zlib);
}

// Lists nested far beyond the reader's depth limit, as the only member of the root.
Bytes DeepNesting() {
  // Written as raw bytes because the nesting is the point: each of the 5000 rounds opens a list
  // holding exactly one element, which is again a list. The tail closes the innermost list as
  // empty and then ends the root compound, so depth is the only thing wrong with the data.
  Bytes raw{10, 0, 0, 9, 0, 1, 'x'};
  for (int i = 0; i < 5000; ++i) raw.insert(raw.end(), {9, 0, 0, 0, 1});
  raw.insert(raw.end(), {0, 0, 0, 0, 0, 0});
  return Compression::Deflate(raw, Compression::Format::Zlib);
}

}  // namespace

// Adds a log sink that records warnings to the registry and worker handling of the base fixture.
class HostileRegionTest : public AnvilFixture {
 protected:
  void SetUp() override {
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view, std::string_view line) {
      // The line arrives as a view, so it is copied into a string that can be read after the call.
      // Levels below Warning are dropped, which keeps ordinary progress output from satisfying
      // Warned.
      if (level >= engine::LogLevel::Warning) warnings.emplace_back(line);
    });
  }
  void TearDown() override {
    // The base class stops the workers first. The sink captures this fixture, so it must stay
    // valid while a worker may still log, and must be gone before the fixture is destroyed.
    AnvilFixture::TearDown();
    engine::Log::SetSink({});
  }
  bool Warned(const std::string& part) {
    for (const std::string& w : warnings) {
      if (w.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> warnings;  // written by workers through the log's lock, read after they finish
};

// Shared by the cases where decompression itself fails: garbage bytes, a gzip byte over zlib data,
// a cut stream and an oversized result. The importer reports them all with the same reason.
constexpr const char* INFLATE = "compressed stream damaged or inflating past its cap";

// Column (1, 1) is damaged in one way; column (2, 1) beside it stays good and must still import.
TEST_F(HostileRegionTest, DamagedColumnsAreSkippedAndTheRestImports) {
  const struct {
    const char* what;
    // Runs before the file is built and may replace column (1, 1) or add others. An empty function
    // means that the step is skipped.
    std::function<void(RegionWriter&)> write;
    // Runs on the finished bytes, for damage to header entries and record lengths that exist only
    // once the file is laid out.
    std::function<void(Bytes&)> patch;
    bool starts;  // whether the damaged column gets a task at all
    // Whether a warning naming column (1, 1) is expected. The first two cases expect none, yet
    // their refusal is still counted in the summary.
    bool logs;
    const char* reason;  // as the summary counts it
    size_t refused = 1;  // columns refused for it
  } cases[] = {
      {"location past the end of the file",
       {},
       [](Bytes& f) { Put32(f, (1 + 32) * 4, 200u << 8 | 1); },
       false,
       false,
       "location past the end of the file"},
      {"location inside the header",
       {},
       [](Bytes& f) { Put32(f, (1 + 32) * 4, 1u << 8 | 1); },
       false,
       false,
       "location inside the file header"},
      {"records sharing sectors", [](RegionWriter& w) { w.SetColumn(5, 5, GoodColumn()); },
       [](Bytes& f) {
         // Column (1, 1) is pointed at the sector of column (5, 5). The importer can't tell which
         // of the two owns it, so both are refused: the count is 2 and only (2, 1) gets a task.
         const size_t other = (5 + 5 * 32) * 4;
         Put32(f, (1 + 32) * 4,
               uint32_t(f[other]) << 24 | uint32_t(f[other + 1]) << 16 | uint32_t(f[other + 2]) << 8 | 1);
       },
       false, true, "record overlaps another", 2},
      {"section Y above 15",
       [](RegionWriter& w) {
         // The low section is good on purpose. Its stone must not be counted either, which shows
         // that one bad section refuses the whole column.
         SectionCells low{.y = 0}, high{.y = 16};
         low.Set(0, 0, 0, 1, 0, 0, 15);
         w.SetColumn(1, 1, Column({low, high}, std::vector<int32_t>(256, 1)));
       },
       {},
       true,
       true,
       "section Y outside 0-15"},
      {"section Y below 0",
       [](RegionWriter& w) {
         // Y is stored as a signed byte, so -1 has to be recognised as negative and not read as
         // 255.
         SectionCells low{.y = 0}, below{.y = -1};
         low.Set(0, 0, 0, 1, 0, 0, 15);
         w.SetColumn(1, 1, Column({low, below}, std::vector<int32_t>(256, 1)));
       },
       {},
       true,
       true,
       "section Y outside 0-15"},
      {"section Y repeated",
       [](RegionWriter& w) {
         SectionCells low{.y = 0};
         low.Set(0, 0, 0, 1, 0, 0, 15);
         w.SetColumn(1, 1, Column({low, low}, std::vector<int32_t>(256, 1)));
       },
       {},
       true,
       true,
       "section Y repeated"},
      {"record longer than its sectors",
       {},
       [](Bytes& f) { Put32(f, RecordOffset(f, 1, 1), 4097); },
       true,
       true,
       "record length outside its sectors"},
      {"unknown compression",
       [](RegionWriter& w) { w.SetRawColumn(1, 1, 3, Packed(GoodColumn())); },
       {},
       true,
       true,
       "unknown compression"},
      {"damaged stream",
       [](RegionWriter& w) { w.SetRawColumn(1, 1, 2, Bytes(300, 0xAB)); },
       {},
       true,
       true,
       INFLATE},
      {"gzip byte over a zlib stream",
       [](RegionWriter& w) { w.SetRawColumn(1, 1, 1, Packed(GoodColumn())); },
       {},
       true,
       true,
       INFLATE},
      {"truncated stream",
       [](RegionWriter& w) {
         // The first half is still a valid start of a zlib stream, so the failure comes from input
         // running out and not from a bad header.
         Bytes p = Packed(GoodColumn());
         p.resize(p.size() / 2);
         w.SetRawColumn(1, 1, 2, p);
       },
       {},
       true,
       true,
       INFLATE},
      {"deep nesting",
       [](RegionWriter& w) { w.SetRawColumn(1, 1, 2, DeepNesting()); },
       {},
       true,
       true,
       "tags damaged, nested too deep or too many"},
      {"decompresses past the cap",
       [](RegionWriter& w) {
         // 17 << 20 is 17 MiB of zeros, which packs into a small record. Only a limit on the
         // inflated size can catch it, since the record length looks ordinary.
         NbtTag root = NbtTag::Compound();
         root.Add("Level", NbtTag::Compound().Add("pad", NbtTag::ByteArray(Bytes(17u << 20, 0))));
         w.SetRawColumn(1, 1, 2, Packed(root));
       },
       {},
       true,
       true,
       INFLATE},
      {"short block array",
       [](RegionWriter& w) {
         NbtTag root = GoodColumn();
         // The index path follows the order in which Column and ToTag add their members: Level,
         // Sections, the first section, then Blocks after Y. Reordering those calls would make
         // this line shorten something else.
         root.children[0].children[0].children[0].children[1].bytes.resize(4095);  // Sections[0].Blocks
         w.SetColumn(1, 1, root);
       },
       {},
       true,
       true,
       "section array missing or of the wrong length"},
      {"short height map",
       [](RegionWriter& w) {
         // One height short of the 256 needed for a 16 by 16 column.
         SectionCells section{.y = 0};
         section.Set(0, 0, 0, 1, 0, 0, 15);
         w.SetColumn(1, 1, Column({section}, std::vector<int32_t>(255, 1)));
       },
       {},
       true,
       true,
       "height map missing or not 256 ints"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case looks for the same column name in the warnings, so lines left from the case before
    // would give a false match.
    warnings.clear();
    RegionWriter writer;
    writer.SetColumn(1, 1, GoodColumn());
    writer.SetColumn(2, 1, GoodColumn());
    // Comes after the good columns are set, so a case that writes (1, 1) overrides the good one.
    if (c.write) c.write(writer);
    Bytes file = writer.Build();
    if (c.patch) c.patch(file);

    const WorldMapMeta meta("Hostile", Vector3i(0, 0, 0), Vector3i(511, 255, 511));
    MapData map(meta);
    ImportSummary summary;
    const auto tasks =
        MapLoader::LoadRegionData(map, 0, 0, std::make_shared<const Bytes>(std::move(file)), &summary);
    // Damage visible in the header is refused before any task starts. Damage inside a record is
    // found by the column's own task, which then still has to complete.
    EXPECT_EQ(tasks.size(), c.starts ? 2u : 1u);
    WaitFor(tasks);
    EXPECT_EQ(summary.columnsRead, 1u);
    ASSERT_EQ(summary.skipped.size(), 1u) << "one kind of reason";
    EXPECT_EQ(summary.skipped.begin()->first, c.reason);
    EXPECT_EQ(summary.skipped.begin()->second, c.refused);
    EXPECT_EQ(summary.cells[1], 1u) << "only the good column's stone counts";
    // A refusal is a normal result of the task; an exception that ended it would show up here as a
    // fault.
    for (const auto& task : tasks) EXPECT_FALSE(task->faulted);
    EXPECT_EQ(map.grid.Get(1, 0, 1), nullptr) << "the damaged column wrote nothing";
    EXPECT_EQ(map.sunLightmap.lightmap.GetChunk(ChunkPosition::ToIndex(1, 0, 1)), nullptr);
    EXPECT_EQ(map.GetBlock(32, 0, 16).blockId, 1) << "the good column imported";
    EXPECT_EQ(Warned("r.0.0.mca column (1, 1)"), c.logs);
  }
}

TEST_F(HostileRegionTest, FilesAndCoordinatesOutOfReachGiveNoTasks) {
  // The bounds are far wider than chunk positions reach, so the empty results below can't be put
  // down to the map being too small.
  const WorldMapMeta wide("Wide", Vector3i(-100000, 0, -100000), Vector3i(100000, 255, 100000));
  MapData map(wide);
  RegionWriter writer;
  writer.SetColumn(1, 1, GoodColumn());
  const auto good = std::make_shared<const Bytes>(writer.Build());
  // One byte short of a single sector, so there is no complete header to read.
  EXPECT_TRUE(MapLoader::LoadRegionData(map, 0, 0, std::make_shared<const Bytes>(Bytes(4095, 0))).empty());
  EXPECT_TRUE(MapLoader::LoadRegionData(map, 0, 0, nullptr).empty());
  // Regions beyond chunk -128..127 hold nothing a chunk position can name.
  EXPECT_TRUE(MapLoader::LoadRegionData(map, 4, 0, good).empty());
  // Region 4 starts at chunk 128 and region -5 ends at chunk -129, each just one step past the
  // range.
  EXPECT_TRUE(MapLoader::LoadRegionData(map, 0, -5, good).empty());
  // 2^30 regions of 32 chunks is 2^35, which overflows a 32-bit int if it is multiplied before
  // being checked.
  EXPECT_TRUE(MapLoader::LoadRegionData(map, 1 << 30, 0, good).empty());
  MapLoader::Entities entities;
  std::string why;
  EXPECT_FALSE(MapLoader::LoadChunkColumnData(map, GoodColumn(), 128, 0, 0, 15, entities, &why));
  EXPECT_FALSE(MapLoader::LoadChunkColumnData(map, GoodColumn(), 0, -129, 0, 15, entities, &why));
  // A record reaching past the end of the file is refused even when its sectors fit.
  Bytes cut = *good;
  Put32(cut, RecordOffset(cut, 1, 1), 4096);
  // The first two arguments are a sector number and a sector count, not a column position: the
  // file's only record, column (1, 1), follows the two header sectors and fills one. Its length
  // now claims 4096 bytes after the four-byte length field, 4100 in all, which no longer fits.
  EXPECT_FALSE(MapLoader::ParseChunkColumnData(2, 1, cut));
  EXPECT_FALSE(MapLoader::ParseChunkColumnData(-1, 1, *good));
  // Sector 2^22 would begin at byte 2^34, again beyond 32 bits.
  EXPECT_FALSE(MapLoader::ParseChunkColumnData(1 << 22, 1, *good));
  // The untouched file parses with the same arguments, so the first refusal above is due to the
  // changed length.
  EXPECT_TRUE(MapLoader::ParseChunkColumnData(2, 1, *good));
  EXPECT_EQ(MapLoader::RegionFileName(-1, 3), "r.-1.3.mca");
}

// Random damage to a column's tags, signs and paintings included: each column loads or is refused, and
// nothing reads or writes outside what it owns (run under the sanitizers).
TEST_F(HostileRegionTest, MutatedColumnsLoadOrAreRefusedWithoutHarm) {
  SectionCells section{.y = 0};
  // Column (1, 1) puts this cell at map (17, 2, 19), the position in the sign tag below, so the
  // sign text is processed too.
  section.Set(1, 2, 3, 68, 4, 0, 15);
  NbtTag sign = NbtTag::Compound();
  // The text literal is split after \xA7 because the next letter, a, is a hex digit and would
  // otherwise become part of the escape.
  sign.Add("id", NbtTag::String("Sign"))
      .Add("x", NbtTag::Int(17))
      .Add("y", NbtTag::Int(2))
      .Add("z", NbtTag::Int(19))
      .Add("Text1", NbtTag::String("\"\xC2\xA7"
                                   "ahi\""));
  NbtTag tiles = NbtTag::List(NbtTagType::Compound);
  tiles.Add(std::move(sign));
  NbtTag pos = NbtTag::List(NbtTagType::Double);
  pos.Add(NbtTag::Double(1)).Add(NbtTag::Double(2)).Add(NbtTag::Double(3));
  NbtTag painting = NbtTag::Compound();
  painting.Add("id", NbtTag::String("Painting"))
      .Add("TileX", NbtTag::Int(1))
      .Add("TileY", NbtTag::Int(2))
      .Add("TileZ", NbtTag::Int(3))
      .Add("Facing", NbtTag::Byte(1))
      .Add("Pos", std::move(pos))
      .Add("Motive", NbtTag::String("Wasteland"));
  NbtTag entities = NbtTag::List(NbtTagType::Compound);
  entities.Add(std::move(painting));
  // Damage is applied to the uncompressed tags. In a compressed record most changes would be
  // stopped by the decompressor and never reach the tag reader.
  const Bytes raw = engine::NbtWriter::Write(
      Column({section}, std::vector<int32_t>(256, 3), std::move(tiles), std::move(entities)));

  const WorldMapMeta meta("Mutated", Vector3i(0, 0, 0), Vector3i(63, 63, 63));
  MapData map(meta);
  // The same gtest seed gives the same generator sequence, so a failing run can be repeated.
  std::mt19937 random(77u + static_cast<unsigned>(::testing::UnitTest::GetInstance()->random_seed()));
  int loaded = 0;
  for (int round = 0; round < 400; ++round) {
    // Starts again from the intact bytes, so damage doesn't pile up over the rounds. The map, in
    // contrast, is shared by all of them.
    Bytes damaged = raw;
    test::Mutate(damaged, random);
    const auto root = engine::NbtReader::Parse(damaged);
    if (!root) continue;
    MapLoader::Entities found;
    loaded += MapLoader::LoadChunkColumnData(map, *root, 1, 1, 0, 3, found) ? 1 : 0;
  }
  // Without this the test would also pass if every damaged column were refused and the loading
  // code never ran to its end.
  EXPECT_GT(loaded, 0) << "some damage leaves a loadable column";
}

// Entities are checked one by one: those outside the map are refused and counted, the column and its
// other entities still import.
TEST_F(HostileRegionTest, EntitiesOutsideTheMapAreRefusedAndCounted) {
  SectionCells section{.y = 0};
  section.Set(1, 2, 3, 68, 4, 0, 15);  // a wall sign at map (17, 2, 19)
  // There is no chest tag among the tile entities; the one chest counted below comes from this
  // block alone.
  section.Set(5, 0, 5, 54, 2, 0, 15);  // a chest
  auto sign = [](int x, int y, int z) {
    NbtTag tag = NbtTag::Compound();
    tag.Add("id", NbtTag::String("Sign"))
        .Add("x", NbtTag::Int(x))
        .Add("y", NbtTag::Int(y))
        .Add("z", NbtTag::Int(z));
    return tag;
  };
  // Takes the tile cell and the exact position separately, so that either can be wrong while the
  // other is good.
  auto painting = [](int x, int y, int z, double px, double py, double pz) {
    NbtTag pos = NbtTag::List(NbtTagType::Double);
    pos.Add(NbtTag::Double(px)).Add(NbtTag::Double(py)).Add(NbtTag::Double(pz));
    NbtTag tag = NbtTag::Compound();
    tag.Add("id", NbtTag::String("Painting"))
        .Add("TileX", NbtTag::Int(x))
        .Add("TileY", NbtTag::Int(y))
        .Add("TileZ", NbtTag::Int(z))
        .Add("Facing", NbtTag::Byte(1))
        .Add("Pos", std::move(pos))
        .Add("Motive", NbtTag::String("Kebab"));
    return tag;
  };
  NbtTag tiles = NbtTag::List(NbtTagType::Compound);
  // The first sign matches its block. The second is above the map, whose y ends at 63. The third
  // is inside the map, but x 40 belongs to chunk 2 and not to this column, which is counted under
  // a reason of its own.
  tiles.Add(sign(17, 2, 19)).Add(sign(17, 900, 19)).Add(sign(40, 2, 19));
  NbtTag entities = NbtTag::List(NbtTagType::Compound);
  // Only the first painting is good. The others have a tile too high, a position far outside the
  // map, a NaN, and the smallest int as tile x. NaN compares false with everything, so a test for
  // "below minimum or above maximum" would let it through. The smallest int is written as a
  // subtraction because 2147483648 doesn't fit an int literal.
  entities.Add(painting(17, 3, 19, 17.5, 3.5, 19.9))
      .Add(painting(17, 3000, 19, 17.5, 3.5, 19.9))
      .Add(painting(17, 3, 19, 1e300, 3.5, 19.9))
      .Add(painting(17, 3, 19, std::nan(""), 3.5, 19.9))
      .Add(painting(-2147483647 - 1, 3, 19, 17.5, 3.5, 19.9));
  RegionWriter writer;
  writer.SetColumn(1, 1,
                   Column({section}, std::vector<int32_t>(256, 3), std::move(tiles), std::move(entities)));

  const WorldMapMeta meta("Entities", Vector3i(0, 0, 0), Vector3i(511, 63, 511));
  MapData map(meta);
  ImportSummary summary;
  const auto tasks =
      MapLoader::LoadRegionData(map, 0, 0, std::make_shared<const Bytes>(writer.Build()), &summary);
  WaitFor(tasks);
  EXPECT_EQ(summary.columnsRead, 1u);
  // Refused entities have their own counter and don't make the column count as skipped.
  EXPECT_TRUE(summary.skipped.empty());
  const std::map<std::string, size_t> made{{"chests", 1}, {"paintings", 1}, {"signs", 1}};
  EXPECT_EQ(summary.entities, made);
  const std::map<std::string, size_t> refused{
      {"paintings outside the map", 4}, {"signs outside the map", 1}, {"signs outside their column", 1}};
  EXPECT_EQ(summary.refusedEntities, refused);
  EXPECT_EQ(map.GetBlock(map.GetBlockPos(Vector3i(17, 2, 19))).blockId, 68);
}
