#pragma once

#include <cstdint>

#include "blocks/ImportRule.h"
#include "world/DataBlock.h"

// The import rules: each starts from the plain cell of the type and sets its fields through the cell
// setters, each of which keeps the other bits and reduces the value to the field's width.
class ImportRules {
 public:
  static DataBlock Apply(ImportRule rule, uint8_t id, uint8_t data);
};
