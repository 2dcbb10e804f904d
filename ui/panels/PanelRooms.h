#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/geometry/Rect.h"
#include "network/NetworkRoomData.h"
#include "ui/panels/PanelWithHeader.h"

namespace engine {
class Transform;
class UIButton;
class UILabel;
class UISprite;
class Widget;
}  // namespace engine

class PanelRoom;

// The rooms of the connected region, a page of the service's list at a time, with paging, a name
// filter, joining a room (through the password popup when it has one), a random join and the way to
// room creation. Back disconnects and returns to the server list. Every join waits behind the blocking
// overlay, whose time-out gives the join up.
class PanelRooms : public PanelWithHeader {
 public:
  static constexpr int _PAGE_SIZE = 20;
  static constexpr int _BOTTOM_HEIGHT = 120;
  static constexpr const char* NO_PAGE = "N/A";

  ~PanelRooms() override;

  void DoInitPanel() override;
  void DoBeforeShown() override;

  // Lists the first page of the rooms whose name holds `filter` (all for an empty one); while there
  // is none, the spinner stays up and the list is asked for again every 0.1 s.
  engine::Routine DoRefreshRooms(std::string filter);

  int roomsPageIndex() const { return _roomsPageIndex; }
  // Asks the service for that page and shows it once it comes.
  void roomsPageIndex(int page);

  void DoCreateBottomButtons();
  engine::UIButton* DoCreateBottomButton(engine::Transform* parent, const engine::Rect& rect,
                                         const std::string& icon, const std::string& caption,
                                         std::function<void()> action);

  // Touch handlers.
  void OnRefreshClicked();
  void OnRoomClicked(int row);
  void OnRandomClicked();
  void OnCreateClicked();

  // Plugs the screen into the network side: the password refusal reaches the password popup, and the
  // join routines reach the overlay, the popup and the error sound. Hooks set by others are kept.
  void DoPlugNetworkHooks();

  const std::vector<NetworkRoomData>& roomDatas() const { return _roomDatas; }
  const std::vector<PanelRoom*>& rooms() const { return _rooms; }
  const std::string& shownFilter() const { return _filter; }
  bool isLoading() const;
  engine::UIButton* buttonPrevPage() const { return _buttonPrevPage; }
  engine::UIButton* buttonNextPage() const { return _buttonNextPage; }
  engine::UIButton* buttonFilter() const { return _buttonFilter; }
  engine::UIButton* buttonRandom() const { return _buttonRandom; }
  engine::UIButton* buttonCreate() const { return _buttonCreate; }
  static engine::UILabel* Caption(const engine::UIButton* button);

 private:
  engine::Routine DoShowPage(int page, int generation);
  void ShowLoading();
  void ShowRooms(int page);
  void SetButtonsEnabled(bool enabled);
  // Behind the blocking overlay; its time-out stops the join and leaves a room joined too late.
  void StartJoin(engine::Routine join);

  static inline PanelRooms* _current = nullptr;

  engine::UIButton* _buttonPrevPage = nullptr;
  engine::UIButton* _buttonNextPage = nullptr;
  engine::UIButton* _buttonFilter = nullptr;
  engine::UIButton* _buttonRandom = nullptr;
  engine::UIButton* _buttonCreate = nullptr;
  engine::Widget* _widgetLoading = nullptr;
  engine::Widget* _widgetRooms = nullptr;
  engine::Transform* _scrollView = nullptr;
  std::vector<NetworkRoomData> _roomDatas;
  std::vector<PanelRoom*> _rooms;
  int _roomsPageIndex = 0;
  std::string _filter;
  int _generation = 0;  // each page request; an older one stops waiting
  engine::RoutineHandle _join{};
};
