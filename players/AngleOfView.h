#pragma once

// The local player's view: from its eyes, or from behind or in front of its head.
enum class AngleOfView { FirstPerson = 0, FromBack = 1, FromFront = 2 };
