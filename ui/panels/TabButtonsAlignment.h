#pragma once

// Where the strip of tab buttons sits in a tab container.
enum class TabButtonsAlignment { Left = 0, Right = 1, Top = 2, Bottom = 3 };
