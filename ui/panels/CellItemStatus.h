#pragma once

// What an item cell says about its item: not owned, owned but not in use, in use.
enum class CellItemStatus { UnAvailable = 0, Available = 1, Equiped = 2 };
