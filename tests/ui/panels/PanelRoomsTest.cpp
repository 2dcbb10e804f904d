/*
 * Runs the rooms screen and its popups against a separate rooms server process, and checks single
 * room rows without any network. Guest clients create rooms on the server, the screen lists them
 * after a refresh, and a join ends in the enterGame callback, which the fixture counts in entered.
 * Nothing here advances by itself: Until steps the UI and pumps the guests until a condition
 * holds, so each answer from the server has to be awaited through it. The usual path of a test is
 * ConnectToRooms, then Host, then Listed, and only then clicks on rows or buttons.
 */
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Window.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frame/HexColors.h"
#include "frame/settings/VEStorage.h"
#include "network/NetworkGlobal.h"
#include "network/NetworkLobby.h"
#include "network/NetworkRoom.h"
#include "network/NetworksManager.h"
#include "tests/network/RegionServers.h"
#include "tests/services/rooms/RoomFiller.h"
#include "tests/services/rooms/TestClient.h"
#include "tests/ui/panels/PanelsFixture.h"
#include "ui/panels/PanelBlocking.h"
#include "ui/panels/PanelFilter.h"
#include "ui/panels/PanelPassword.h"
#include "ui/panels/PanelPopupOk.h"
#include "ui/panels/PanelRoom.h"
#include "ui/panels/PanelRooms.h"
#include "ui/panels/PanelServers.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"

using paneltest::PanelsFixture;

namespace {

// The rooms screen reached from the servers screen over a real rooms server; other devices host
// rooms straight on that server.
class PanelRoomsTest : public PanelsFixture {
 protected:
  // The server has to be running before the managers are set up and a region is chosen. The
  // servers panel is shown while the rooms panel and both popups are only looked up, so the tests
  // hold pointers to them before they first appear.
  void SetUp() override {
    PanelsFixture::SetUp();
    NetworksManager::Reset();
    VEStorage::Reset();
    ASSERT_TRUE(servers_.Start());
    NetworksManager::settings.enabledRegions = {"eu", "us"};
    NetworksManager::frontEnd.localIdentify = [] { return std::string("device0identify"); };
    // Entering a room ends in this counter, so no game scene is needed to see that a join
    // succeeded.
    NetworksManager::frontEnd.enterGame = [this] { ++entered; };

    engine::SceneObject* persistent = engine::SceneObject::Create("Persistent");
    engine::SceneObject::DontDestroyOnLoad(persistent);
    NetworksManager::InitNetworksManager(persistent);
    PanelsManager::InitPanelsManager(&persistent->transform());
    PanelsManager::InitOtherPanels([](int layer) {
      if (layer == PanelsManager::PANELS_LAYER_1) {
        PanelsManager::RegisterPanel<PanelServers>(layer);
        PanelsManager::RegisterPanel<PanelRooms>(layer);
      } else if (layer == PanelsManager::PANELS_LAYER_3) {
        PanelsManager::RegisterPanel<PanelFilter>(layer);
        PanelsManager::RegisterPanel<PanelPassword>(layer);
      }
    });
    servers = PanelsManager::ShowUIPanel<PanelServers>();
    rooms = PanelsManager::GetUIPanel<PanelRooms>();
    filter = PanelsManager::GetUIPanel<PanelFilter>();
    password = PanelsManager::GetUIPanel<PanelPassword>();
    ASSERT_TRUE(servers && rooms && filter && password);
  }
  void TearDown() override {
    // A process halted by SIGSTOP does not act on ordinary signals such as SIGTERM until it is
    // continued, so it is woken before the rest of the teardown.
    if (stopped) server->Signal(SIGCONT);
    guests.clear();
    PanelsFixture::TearDown();
    NetworksManager::Reset();
    VEStorage::Reset();
  }

  // Each round steps one UI frame, pumps the guests and then tests the condition, so at least one
  // frame passes before a true result. The limit is wall time but the UI clock gains 1/60 s per
  // round with only about 1 ms of sleep, so UI time can run many times faster than real time.
  // Returns false once the deadline has passed.
  bool Until(const std::function<bool()>& condition, int timeoutMs = 8000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
      Step(1.f / 60.f);
      for (auto& g : guests) g->client.Pump();
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void ConnectToRooms() {
    // Clicking the region only starts the connection; the rooms screen replaces the servers screen
    // once it is up.
    servers->OnRegionClicked(NetworkGlobal::FindRegion(CloudRegionCode::eu));
    ASSERT_TRUE(Until([&] { return rooms->isShown(); }));
    EXPECT_FALSE(servers->isShown());
  }
  // Another device hosts an open, visible room with the game's properties.
  std::string Host(const std::string& name, const std::string& pass = {},
                   const std::string& creator = "Nick") {
    // Guests are held by pointer, so the reference taken below stays valid when the vector grows.
    // Names follow the index: guest0, guest1 and so on.
    guests.push_back(std::make_unique<TestClient>("guest" + std::to_string(guests.size())));
    TestClient& g = *guests.back();
    // Guests go straight to the server's port with the same network version as the screen's
    // client.
    EXPECT_TRUE(g.client.Connect("127.0.0.1", server->tcpPort, NetworksManager::NETWORK_VERSION, g.name));
    EXPECT_TRUE(Until([&] { return g.client.IsConnected(); }));
    NetworkRoomSettings s;
    s.roomName = name;
    s.roomCapacity = 6;
    s.roomTime = 20;
    s.roomMode = GameMode::Knife;
    s.roomMap = "SandStorm";
    s.roomPassword = pass;
    s.nickName = creator;
    EXPECT_TRUE(g.client.CreateRoom(NetworkRoom::RoomOptionsOf(s)));
    EXPECT_TRUE(Until([&] { return g.client.CurrentRoom() != nullptr; }));
    // The EXPECT above does not stop the function, so a failed creation returns an empty id here
    // instead of dereferencing null.
    if (!g.client.CurrentRoom()) return {};
    g.client.SetRoomFlags(true, true);
    // The flags take effect only after a round trip, and the room should be visible before a test
    // looks for it in the list.
    EXPECT_TRUE(Until([&] { return g.client.CurrentRoom()->isVisible; }));
    return g.client.CurrentRoom()->id;
  }
  // Refreshes and waits until the screen lists `count` rows.
  bool Listed(int count) {
    // While a load is running it just waits. A finished list that is too short is requested again:
    // with count 3 and two rows, another refresh follows. A list longer than count triggers no
    // refresh and does not match.
    return Until([&] {
      if (rooms->isLoading() || int(rooms->roomDatas().size()) < count) {
        if (!rooms->isLoading()) rooms->OnRefreshClicked();
        return false;
      }
      return int(rooms->roomDatas().size()) == count;
    });
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // Row widgets stay around when unused, so inactive ones are skipped. The result keeps the
    // order on the screen, without markup.
    for (PanelRoom* row : rooms->rooms())
      if (row->sceneObject()->activeSelf()) names.push_back(HexColors::VisibleText(row->labelName()->text()));
    return names;
  }
  // A panel that was not found and one that is hidden both count as not up.
  static bool IsUp(const char* panel) {
    PanelBase* found = PanelsManager::GetUIPanel(panel);
    return found && found->isShown();
  }
  // Needs the popup to exist, so callers first assert IsUp. The label texts are joined without
  // separators and keep their markup.
  static std::string PopupText() {
    std::string all;
    for (auto* label :
         PanelsManager::GetUIPanel("PanelPopupOk")->sceneObject()->GetComponentsInChildren<engine::UILabel>())
      all += label->text();
    return all;
  }
  static std::string CaptionOf(engine::UIButton* b) { return PanelRooms::Caption(b)->text(); }

  RegionServers servers_;
  // Refers to the pointer inside servers_ and not to the process, so it can be bound before Start.
  // It has to stay declared after servers_.
  std::unique_ptr<RoomsServerProcess>& server = servers_.server;
  std::vector<std::unique_ptr<TestClient>> guests;
  PanelServers* servers = nullptr;
  PanelRooms* rooms = nullptr;
  PanelFilter* filter = nullptr;
  PanelPassword* password = nullptr;
  int entered = 0;
  // Set by the test that halts the server, so that TearDown knows to continue it.
  bool stopped = false;
};

}  // namespace

TEST_F(PanelRoomsTest, ARoomWithAPasswordShowsOnlyItsMarkerAndTheServerDecidesTheJoin) {
  ConnectToRooms();
  // Nothing listed: the spinner stays, only create and back react.
  EXPECT_TRUE(rooms->isLoading());
  for (engine::UIButton* b : {rooms->buttonNext(), rooms->buttonFilter(), rooms->buttonRandom(),
                              rooms->buttonPrevPage(), rooms->buttonNextPage()})
    EXPECT_FALSE(b->isEnabled());
  EXPECT_TRUE(rooms->buttonCreate()->isEnabled());
  EXPECT_TRUE(rooms->buttonPrev()->isEnabled());
  EXPECT_EQ(CaptionOf(rooms->buttonPrevPage()), "N/A");

  // The name mixes a colour tag, a closing tag and angle brackets, to show that none of it is
  // taken as markup.
  const std::string name = "[FF0000]Fake[-] <vault>";
  const std::string id = Host(name, "Secret", "[b]Boss");
  ASSERT_TRUE(Listed(1));
  EXPECT_FALSE(rooms->isLoading());
  EXPECT_TRUE(rooms->buttonFilter()->isEnabled());
  const NetworkRoomData& listed = rooms->roomDatas()[0];
  EXPECT_TRUE(listed.hasPassword());
  EXPECT_EQ(listed.password.find("Secret"), std::string::npos) << "only a marker is listed";
  PanelRoom* row = rooms->rooms()[0];
  // Outside text shows exactly as typed, in yellow, and opens no colour of its own.
  EXPECT_EQ(HexColors::VisibleText(row->labelName()->text()), name);
  EXPECT_EQ(HexColors::VisibleText(row->labelCreator()->text()), "[b]Boss");
  EXPECT_EQ(row->spriteStatus()->spriteName(), "IconLock");
  EXPECT_EQ(row->spriteMode()->spriteName(), "IconMode2Small");
  EXPECT_EQ(row->labelTime()->text(), "20 mins");
  // The host is the only player, so the count is 1 of the 6 places set in Host.
  EXPECT_EQ(row->labelStatus()->text(), "[FFFF55]1 / 6");
  ExpectVisibleWidgetsSized(rooms->root());

  // A touch on the row away from its centre opens the password popup.
  StepSeconds(0.4f);
  Tap(OffCentre(rooms->rooms()[0]->sceneObject()->GetComponent<engine::Widget>()));
  ASSERT_TRUE(password->isShown());
  EXPECT_EQ(password->labelInfo()->text(), PanelPassword::PROMPT);
  EXPECT_EQ(password->input()->inputType(), engine::UIInput::InputType::Password);
  EXPECT_FALSE(password->input()->label()->supportEncoding());

  // Wrong letter case: the server refuses, the popup stays with the red prompt and an empty input.
  password->input()->Insert("secret");
  password->buttonYes()->onClick();
  // The overlay covers the wait and is up right after the click, before the server has answered.
  EXPECT_TRUE(IsUp("PanelBlocking"));
  ASSERT_TRUE(Until([&] { return password->labelInfo()->text() == PanelPassword::RETRY; }));
  EXPECT_FALSE(IsUp("PanelBlocking"));
  // A refused password is reported inside the password popup and must not also raise the general
  // failure popup.
  EXPECT_FALSE(IsUp("PanelPopupOk"));
  EXPECT_TRUE(password->isShown());
  EXPECT_EQ(password->input()->value(), "");
  EXPECT_FALSE(password->input()->label()->supportEncoding());
  EXPECT_GE(Played("UIError"), 1);
  EXPECT_EQ(entered, 0);

  // The right one enters the room.
  password->input()->Insert("Secret");
  password->buttonYes()->onClick();
  ASSERT_TRUE(Until([&] { return entered == 1; }));
  ASSERT_NE(NetworksManager::service().CurrentRoom(), nullptr);
  EXPECT_EQ(NetworksManager::service().CurrentRoom()->id, id);
}

TEST_F(PanelRoomsTest, AFailedJoinNamesTheRoomEscaped) {
  ConnectToRooms();
  Host("Gone [FF0000]x");
  ASSERT_TRUE(Listed(1));
  guests.clear();  // its host leaves: the room goes, the list still shows it
  StepSeconds(0.3f);
  rooms->OnRoomClicked(0);
  ASSERT_TRUE(Until([] { return IsUp("PanelPopupOk"); }));
  // The bracketed part of the name has to survive as typed inside the message, which has markup of
  // its own.
  EXPECT_NE(HexColors::VisibleText(PopupText()).find("Join room <Gone [FF0000]x> failed."), std::string::npos)
      << PopupText();
  EXPECT_TRUE(rooms->isShown());
  // Hidden rows do not react.
  rooms->OnRoomClicked(5);
  // One room is listed, so index 5 has no record behind it and the click must not start a join.
  EXPECT_FALSE(IsUp("PanelBlocking"));
}

TEST_F(PanelRoomsTest, TheFilterMatchesAPartOfTheNameWithItsLetterCase) {
  ConnectToRooms();
  Host("Alpha Room");
  Host("beta room");
  Host("Gamma");
  ASSERT_TRUE(Listed(3));

  struct Case {
    std::string text;
    std::vector<std::string> names;
  };
  // Room finds only Alpha Room because beta room has a small r, and room finds only the other one.
  // The text mm sits in the middle of Gamma, so a match is not tied to the start of a name.
  const std::vector<Case> cases = {{"Room", {"Alpha Room"}}, {"room", {"beta room"}}, {"mm", {"Gamma"}}};
  for (const Case& c : cases) {
    rooms->buttonFilter()->onClick();
    ASSERT_TRUE(filter->isShown());
    filter->input()->SetValue(c.text);
    filter->buttonYes()->onClick();
    // The popup closes at once, while the filtered list still has to load.
    EXPECT_FALSE(filter->isShown());
    ASSERT_TRUE(Until([&] { return !rooms->isLoading(); })) << c.text;
    EXPECT_EQ(Names(), c.names) << c.text;
    // Opened again, the popup shows the filter applied.
    PanelsManager::ShowUIPanel<PanelFilter>();
    EXPECT_EQ(filter->input()->value(), c.text);
    filter->buttonNo()->onClick();
  }
  // Refresh lists every room again and forgets the filter.
  rooms->buttonNext()->onClick();
  ASSERT_TRUE(Until([&] { return !rooms->isLoading(); }));
  EXPECT_EQ(Names().size(), 3u);
  EXPECT_EQ(filter->filter, "");
  PanelsManager::ShowUIPanel<PanelFilter>();
  EXPECT_EQ(filter->input()->value(), "");
}

TEST_F(PanelRoomsTest, RandomJoinSkipsRoomsWithAPassword) {
  ConnectToRooms();
  Host("Locked", "pw");
  // The locked room must be listed first, as the random button is disabled while there is nothing
  // to show. The failure below then comes from the password and not from an empty list.
  ASSERT_TRUE(Listed(1));
  rooms->buttonRandom()->onClick();
  EXPECT_TRUE(IsUp("PanelBlocking"));
  ASSERT_TRUE(Until([] { return IsUp("PanelPopupOk"); }));
  EXPECT_NE(PopupText().find("Join random game room failed."), std::string::npos);
  EXPECT_EQ(entered, 0);
  PanelsManager::HideUIPanel<PanelPopupOk>();

  const std::string open = Host("Open");
  ASSERT_TRUE(Listed(2));
  // The outcome does not depend on luck: of the two rooms, only the one without a password may be
  // picked.
  rooms->buttonRandom()->onClick();
  ASSERT_TRUE(Until([&] { return entered == 1; }));
  EXPECT_EQ(NetworksManager::service().CurrentRoom()->id, open);
}

TEST_F(PanelRoomsTest, AJoinWithoutAnswerGivesUpAtTheOverlayTimeout) {
  ConnectToRooms();
  Host("Quiet");
  ASSERT_TRUE(Listed(1));
  // Halting the process leaves its sockets open, so the client sees silence and not a disconnect.
  // That leaves the overlay's own timeout to end the wait.
  server->Signal(SIGSTOP);
  stopped = true;
  rooms->OnRoomClicked(0);
  EXPECT_TRUE(IsUp("PanelBlocking"));
  // Half a second past the limit, so the timeout has fired whatever the rounding of the frame
  // steps.
  StepSeconds(PanelBlocking::TIMEOUT + 0.5f);
  EXPECT_FALSE(IsUp("PanelBlocking"));
  ASSERT_TRUE(IsUp("PanelPopupOk"));
  EXPECT_NE(PopupText().find(PanelBlocking::TIMEOUT_TEXT), std::string::npos);
  EXPECT_GE(Played("UIError"), 1);
  EXPECT_EQ(entered, 0);
}

TEST_F(PanelRoomsTest, MoreRoomsThanAPageArePagedThroughTheService) {
  ConnectToRooms();
  RoomFiller filler(server->tcpPort, NetworksManager::NETWORK_VERSION);
  // 45 rooms give two full pages of 20 and a last page of 5, which covers a first, a middle and a
  // last page.
  ASSERT_TRUE(filler.Fill(
      45,
      [](int n) {
        char name[32];
        std::snprintf(name, sizeof name, "Room %02d", n);
        return engine::rooms::RoomProperties{{"RoomName", name},  {"CreatedBy", "Nick"}, {"MapName", "Hall"},
                                             {"RoundTime", "15"}, {"GameMode", "0"},     {"Password", ""}};
      },
      std::chrono::seconds(20)));
  // Waits until the lobby counts every room before refreshing, so the page captions are built from
  // the full total.
  ASSERT_TRUE(Until([&] { return NetworkLobby::RoomsCount() == 45; }));
  rooms->OnRefreshClicked();

  struct Page {
    size_t rows;
    std::string prev, next;
  };
  // Captions count from one and roomsPageIndex from zero: at index 1 the buttons read Page 1 and
  // Page 3. N/A marks an end of the list, where the button is also disabled.
  const std::vector<Page> pages = {{20, "N/A", "[FFFF55]Page 2 >>[-]"},
                                   {20, "[FFFF55]<< Page 1[-]", "[FFFF55]Page 3 >>[-]"},
                                   {5, "[FFFF55]<< Page 2[-]", "N/A"}};
  // Collects the ids over all pages. Reaching 45 distinct ones from 20 + 20 + 5 rows proves that
  // no room is repeated or left out.
  std::set<std::string> ids;
  for (size_t p = 0; p < pages.size(); ++p) {
    // The first page is already loading from the refresh above, so only later pages need a click.
    if (p > 0) {
      rooms->buttonNextPage()->onClick();
      EXPECT_TRUE(rooms->isLoading());
    }
    ASSERT_TRUE(Until([&] { return !rooms->isLoading(); })) << p;
    EXPECT_EQ(rooms->roomsPageIndex(), int(p));
    EXPECT_EQ(Names().size(), pages[p].rows) << p;
    EXPECT_EQ(CaptionOf(rooms->buttonPrevPage()), pages[p].prev) << p;
    EXPECT_EQ(CaptionOf(rooms->buttonNextPage()), pages[p].next) << p;
    EXPECT_EQ(rooms->buttonPrevPage()->isEnabled(), p > 0);
    EXPECT_EQ(rooms->buttonNextPage()->isEnabled(), p + 1 < pages.size());
    for (const auto& r : rooms->roomDatas()) ids.insert(r.id);
  }
  EXPECT_EQ(ids.size(), 45u);
  // And back a page.
  rooms->buttonPrevPage()->onClick();
  ASSERT_TRUE(Until([&] { return !rooms->isLoading(); }));
  EXPECT_EQ(rooms->roomsPageIndex(), 1);
  EXPECT_EQ(Names().size(), 20u);
}

TEST_F(PanelRoomsTest, BackDisconnectsAndReturnsToTheServers) {
  ConnectToRooms();
  rooms->buttonPrev()->onClick();
  EXPECT_FALSE(rooms->isShown());
  EXPECT_TRUE(servers->isShown());
  // The flag marks a disconnect the player asked for. It is set right after the click, while the
  // connection itself may take a few frames to close.
  EXPECT_TRUE(NetworkLobby::disconnectByPlayer());
  ASSERT_TRUE(Until([] { return !NetworkLobby::isConnected(); }));
}

TEST_F(PanelRoomsTest, RenderTheRoomsScreenAndItsPopups) {
  // Opened once, on the first run, and released from its smart pointer so that it is not destroyed
  // at exit. The device is made anew for the test. Without a window the test is skipped, so it can
  // run on machines that have no display.
  static engine::Window* window =
      engine::Window::Open("rooms", 64, 64, true).release();  // kept for the process
  if (!window) GTEST_SKIP() << "no OpenGL context";
  std::unique_ptr<engine::GraphicsDevice> device = engine::CreateGLDevice(*window);
  ASSERT_TRUE(device);
  ConnectToRooms();
  Host("Castle [siege]", "pw", "Harbrook");
  Host("Open field");
  Host("Knife fight", {}, "[FF0000]Nobody");
  ASSERT_TRUE(Listed(3));
  root->sceneObject()->SetActive(false);
  StepSeconds(0.4f);
  // Only the success of the rendering is asserted; no pixels are compared, so the pictures are for
  // looking at.
  ASSERT_TRUE(RenderToFile(*device, "screens_PanelRooms.png"));

  PanelsManager::ShowUIPanel<PanelFilter>();
  filter->input()->SetValue("Castle");
  StepSeconds(0.4f);
  ASSERT_TRUE(RenderToFile(*device, "screens_PanelFilter.png"));
  filter->buttonNo()->onClick();

  // The order of the listed rooms is not assumed, so the locked one is found by its marker.
  for (int i = 0; i < 3; ++i)
    if (rooms->roomDatas()[i].hasPassword()) rooms->OnRoomClicked(i);
  ASSERT_TRUE(password->isShown());
  password->input()->Insert("abc");
  // Puts the popup into its retry state directly, without asking the server. Text is typed again
  // afterwards so that the picture shows a red prompt above a filled input.
  password->Refuse(PanelPassword::RETRY);
  password->input()->Insert("abcd");
  StepSeconds(0.4f);
  ASSERT_TRUE(RenderToFile(*device, "screens_PanelPassword.png"));
}

namespace {

// An empty subclass gives the row tests a suite of their own, without the server and managers that
// PanelRoomsTest starts.
class PanelRoomRow : public PanelsFixture {};

}  // namespace

TEST_F(PanelRoomRow, StatusModeAndCountFollowTheRecord) {
  // The row is built by hand under the fixture's top widget. InitPanelRoom comes before any record
  // is attached, and the sizes are checked while the row is still empty.
  engine::Widget* widget = WidgetEx::CreateWidget(top(), 10, {-512.f, -62.f, 1024.f, PanelRoom::ROW_HEIGHT});
  auto* row = widget->sceneObject()->AddComponent<PanelRoom>();
  row->InitPanelRoom();
  ExpectVisibleWidgetsSized(widget->transform());

  struct Case {
    int players, capacity;
    bool password, isOpen;
    GameMode mode;
    std::string sprite, status, modeSprite;
  };
  // A password decides the icon before fullness does: 16 of 16 shows the lock when there is one
  // and IconDisabled otherwise. The colour of the count depends on fullness alone, so the locked
  // full room is still grey, while 0 of 8 is yellow.
  const std::vector<Case> cases = {
      {3, 16, false, true, GameMode::Team, "IconEnabled", "[FFFF55]3 / 16", "IconMode1Small"},
      {16, 16, false, true, GameMode::Flag, "IconDisabled", "[AAAAAA]16 / 16", "IconMode3Small"},
      {16, 16, true, true, GameMode::Knife, "IconLock", "[AAAAAA]16 / 16", "IconMode2Small"},
      {0, 8, true, false, GameMode::Team, "IconLock", "[FFFF55]0 / 8", "IconMode1Small"},
      // The open flag is not shown: a closed room looks like an open one.
      {3, 16, false, false, GameMode::Team, "IconEnabled", "[FFFF55]3 / 16", "IconMode1Small"},
  };
  // One row serves all cases in turn, as it does on the screen after a refresh, so each record
  // must overwrite what the last one left, such as the lock icon before the final case.
  for (const Case& c : cases) {
    NetworkRoomData room;
    room.name = "Room [-]x";
    room.creator = "[FF0000]Red";
    room.playersCount = c.players;
    room.capacity = c.capacity;
    // Any non-empty text works as the marker, since the row shows only whether there is a
    // password.
    room.password = c.password ? "*" : "";
    room.isOpen = c.isOpen;
    room.mode = c.mode;
    room.time = 25;
    row->SetAttachedRoomData(room);
    EXPECT_EQ(row->spriteStatus()->spriteName(), c.sprite) << c.status;
    EXPECT_EQ(row->labelStatus()->text(), c.status);
    EXPECT_EQ(row->spriteMode()->spriteName(), c.modeSprite) << c.status;
    EXPECT_EQ(HexColors::VisibleText(row->labelName()->text()), "Room [-]x");
    EXPECT_EQ(HexColors::VisibleText(row->labelCreator()->text()), "[FF0000]Red");
    EXPECT_EQ(row->labelTime()->text(), "25 mins");
  }
}
