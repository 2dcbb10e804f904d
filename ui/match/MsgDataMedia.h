#pragma once

#include "ui/match/MsgData.h"

// A line of text pieces, atlas sprites and images, left to right (such as a kill line).
class MsgDataMedia : public MsgData {
 public:
  MsgDataMedia(MsgRow::Medias medias, MsgFilter filter_) : MsgData(filter_), _medias(std::move(medias)) {}

  void Renderer(MsgRow& row) const override { row.SetMediaMessage(_medias); }

  MsgRow::Medias _medias;  // null entries are skipped when drawn
};
