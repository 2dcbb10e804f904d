/*
 * Adds up per-column import figures and turns the total into report lines. Merge sums counts by
 * key and by id, so the order in which columns finish does not change the counts. Lines then
 * prints files, skips, block types, unknown ids and entities, in that order.
 */
#include "authoring/anvil/ImportSummary.h"

#include <algorithm>

void ImportSummary::Merge(const ImportSummary& other) {
  regionFiles += other.regionFiles;
  columnsRead += other.columnsRead;
  // A reason not seen before starts at 0 through operator[], so it needs no lookup first.
  for (const auto& [reason, count] : other.skipped) skipped[reason] += count;
  for (size_t id = 0; id < cells.size(); ++id) {
    cells[id] += other.cells[id];
    unknownIds[id] += other.unknownIds[id];
  }
  for (const auto& [kind, count] : other.entities) entities[kind] += count;
  for (const auto& [reason, count] : other.refusedEntities) refusedEntities[reason] += count;
}

std::vector<std::string> ImportSummary::Lines(const std::function<std::string(int)>& blockName) const {
  std::vector<std::string> lines;
  size_t refused = 0;
  for (const auto& [reason, count] : skipped) refused += count;
  lines.push_back(std::to_string(regionFiles) + " region files, " + std::to_string(columnsRead) +
                  " columns read, " + std::to_string(refused) + " skipped");
  for (const auto& [reason, count] : skipped)
    lines.push_back("  skipped " + std::to_string(count) + ": " + reason);
  // Block types by cell count, most first.
  std::vector<std::pair<uint64_t, int>> types;
  // Starts at 1: id 0 is air and stays out of the list and its total.
  for (size_t id = 1; id < cells.size(); ++id)
    if (cells[id] > 0) types.push_back({cells[id], int(id)});
  // Equal counts fall back to the lower id, which fixes the order: 500 cells of id 3 come before
  // 500 of id 12.
  std::sort(types.begin(), types.end(), [](const auto& a, const auto& b) {
    return a.first > b.first || (a.first == b.first && a.second < b.second);
  });
  uint64_t total = 0;
  for (const auto& [count, id] : types) total += count;
  lines.push_back(std::to_string(total) + " cells of " + std::to_string(types.size()) + " block types:");
  for (const auto& [count, id] : types)
    lines.push_back("  " + std::to_string(count) + " " + blockName(id) + " (" + std::to_string(id) + ")");
  // Stays empty when no unknown id was met, and then its line is left out; the entities line is
  // printed regardless, with "none".
  std::string unknown;
  for (size_t id = 1; id < unknownIds.size(); ++id)
    if (unknownIds[id] > 0)
      unknown += (unknown.empty() ? "" : ", ") + std::to_string(id) + " (" + std::to_string(unknownIds[id]) +
                 " cells)";
  if (!unknown.empty()) lines.push_back("ids without an import rule, left as air: " + unknown);
  std::string made;
  for (const auto& [kind, count] : entities)
    made += (made.empty() ? "" : ", ") + std::to_string(count) + " " + kind;
  lines.push_back("entities: " + (made.empty() ? std::string("none") : made));
  for (const auto& [reason, count] : refusedEntities)
    lines.push_back("  refused " + std::to_string(count) + ": " + reason);
  return lines;
}
