#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneObject.h"
#include "ui/panels/PanelBase.h"

namespace engine {
class Transform;
}

// The registry of every screen, popup and overlay, on five interface layers: 20 screens, 21 account
// popups, 22 popups and the death banner, 23 the blocking wait overlay, 24 the fade cover. Panels are
// created once, registered under their type name and afterwards only shown and hidden.
class PanelsManager {
 public:
  static constexpr int PANELS_LAYER_1 = 20;
  static constexpr int PANELS_LAYER_2 = 21;
  static constexpr int PANELS_LAYER_3 = 22;
  static constexpr int PANELS_LAYER_4 = 23;
  static constexpr int PANELS_LAYER_5 = 24;

  // Creates "UIPanels" under the persistent root with the five layer roots "Panels_Layer{0}", then
  // registers the loading screen. Forgets whatever an earlier call registered.
  static void InitPanelsManager(engine::Transform* persistent);
  // Registers the other panels layer by layer: on each of the layers 20 to 23 the overlays and popups of
  // this library first, then those `registerScreens` (layer) registers through RegisterPanel (the front
  // end's and the match's screens); the fade cover last.
  static void InitOtherPanels(const std::function<void(int layer)>& registerScreens = {});

  // Creates a child of the layer's root named after T, adds a T, builds it and hides it. Nothing when
  // the layer has no root or the name is already registered.
  template <class T>
  static T* RegisterPanel(int layer) {
    return static_cast<T*>(RegisterPanel(layer, TypeName<T>(), [](engine::SceneObject* object) -> PanelBase* {
      return object->AddComponent<T>();
    }));
  }

  static PanelBase* GetUIPanel(std::string_view name);
  template <class T>
  static T* GetUIPanel() {
    return dynamic_cast<T*>(GetUIPanel(TypeName<T>()));
  }

  // Stores non-empty prevs and parameters, then shows with the fade. Null for a name not registered.
  static PanelBase* ShowUIPanel(std::string_view name, const std::vector<PanelBase*>& prevs = {},
                                const std::vector<std::string>& parameters = {});
  static PanelBase* ShowUIPanel(std::string_view name, const std::vector<std::string>& parameters);
  template <class T>
  static T* ShowUIPanel(const std::vector<PanelBase*>& prevs = {},
                        const std::vector<std::string>& parameters = {}) {
    if (!GetUIPanel<T>()) return nullptr;
    return dynamic_cast<T*>(ShowUIPanel(TypeName<T>(), prevs, parameters));
  }
  template <class T>
  static T* ShowUIPanel(const std::vector<std::string>& parameters) {
    return ShowUIPanel<T>({}, parameters);
  }

  static void HideUIPanel(std::string_view name);
  template <class T>
  static void HideUIPanel() {
    HideUIPanel(TypeName<T>());
  }
  // Hides every panel but the fade cover, in registration order.
  static void HideAllUIPanels();
  // Whether a panel off layer 20 (a popup, an overlay, the cover) is active.
  static bool HasUpLayerPanelVisible();
  // Whether a panel on one of the layers first..last is shown, leaving out the one named `except`.
  static bool HasPanelShownOn(int firstLayer, int lastLayer, std::string_view except = {});

  // The transform of a layer's root, or null.
  static engine::Transform* GetContainer(int layer);
  // Registered panel names in registration order.
  static std::vector<std::string> PanelNames();

  // The name a panel type registers under: its class name.
  template <class T>
  static std::string TypeName() {
    return Demangle(typeid(T).name());
  }

 private:
  struct Entry {
    std::string name;
    engine::ObjectHandle object;
    PanelBase* panel = nullptr;
    int layer = 0;
  };
  static PanelBase* RegisterPanel(int layer, const std::string& name,
                                  PanelBase* (*make)(engine::SceneObject*));
  static const Entry* Find(std::string_view name);
  static PanelBase* Alive(const Entry& entry);
  static std::string Demangle(const char* mangled);

  static inline std::vector<Entry> _panels;
  static inline std::map<int, engine::ObjectHandle> _containers;
};
