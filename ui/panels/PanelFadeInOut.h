#pragma once

#include "engine/core/Routine.h"
#include "ui/panels/PanelBase.h"

// The white cover of the top layer: every scene change and every flow that replaces all panels runs
// between DoFadeOut (cover the screen) and DoFadeIn (uncover it). Callers get it with
// PanelsManager::GetUIPanel and await the routines; it is never shown through ShowUIPanel.
class PanelFadeInOut : public PanelBase {
 public:
  void DoInitPanel() override;
  void DoBeforeShown() override;
  void DoWhenDisable() override;

  // Waits for a running fade, then fades the cover in to opaque unless it already covers.
  engine::Routine DoFadeOut();
  // Waits for a running fade, then fades an opaque cover out and hides it.
  engine::Routine DoFadeIn();

  bool isFading() const { return _isFading; }

 private:
  engine::Routine DoFade(float to);

  bool _isFading = false;
};
